// Which boxes of the input page a validation message is about.
#include "ui/message_fields.h"

namespace vornak {

namespace {

struct TMessageKeys {
    const char* Start;  // the message begins with this text
    const char* Keys;   // blank-separated
};

// The longer starts come before the shorter ones they begin with.
constexpr TMessageKeys kMessages[] = {
    {"Dimenzije B, L, H", "B L H"},
    {"Dimenzije stupa", "Bc Lc"},
    {"Visina donje stepenice H1", "H1"},
    {"Gornja stepenica", "B1 L1"},
    {"Visina ruba H0", "H0"},
    {"Gornja ploha piramide", "Bt Lt"},
    {"Nije zadana niti jedna kombinacija", "LC:"},
    {"Najviše je moguće zadati 30 kombinacija", "LC:"},
    {"Zaštitni sloj", "Cnom"},
    {"Najmanji razmak šipki", "SMin"},
    {"Najveći razmak šipki ne smije biti manji", "SMax SMin"},
    {"Najveći razmak šipki ne smije biti veći", "SMax"},
    {"Visina temelja na rubu", "H H0 Cnom"},
    {"Broj šipki u jednom smjeru", "SMin B L"},
    {"Najmanji promjer šipke", "MinFi"},
};

}  // namespace

QStringList KeysNamedBy(const QString& message) {
    // "Podatak KEY mora biti konačan broj ...": the key itself.
    static const QString kDatum = QStringLiteral("Podatak ");
    if (message.startsWith(kDatum)) {
        const qsizetype end = message.indexOf(' ', kDatum.size());
        if (end > kDatum.size()) return {message.mid(kDatum.size(), end - kDatum.size())};
    }
    // "Kombinacija NAME: ...": the combination's row.
    static const QString kCombination = QStringLiteral("Kombinacija ");
    if (message.startsWith(kCombination)) {
        const qsizetype colon = message.lastIndexOf(": ");
        if (colon > kCombination.size())
            return {"LC:" + message.mid(kCombination.size(), colon - kCombination.size())};
    }
    for (const TMessageKeys& m : kMessages)
        if (message.startsWith(QString::fromUtf8(m.Start))) return QString::fromUtf8(m.Keys).split(' ');
    return {};
}

}  // namespace vornak
