// Which boxes of the input page a validation message is about.
#include "ui/message_fields.h"

#include <QLineEdit>

#include "ui/input_form.h"
#include "ui/load_grid.h"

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

TMarked MarkNamedFields(const QStringList& lines, const TVornakInput& in, TInputForm& form, TLoadGrid& grid) {
    TMarked marked;
    for (const QString& line : lines) {
        for (const QString& key : KeysNamedBy(line)) {
            if (key.startsWith("LC:")) {
                const std::string name = key.mid(3).toStdString();
                for (int k = 0; k < in.NumLC && k < kMaxLoadCases; ++k) {
                    if (!name.empty() && in.LC[static_cast<std::size_t>(k)].Naziv != name) continue;
                    const int row = grid.RowOfCombination(k);
                    if (row < 0) continue;
                    grid.HighlightRow(row, line);
                    if (marked.First == nullptr) {
                        marked.First = &grid;
                        grid.setCurrentCell(row, 2);
                    }
                }
                if (marked.First == nullptr && name.empty()) marked.First = &grid;
                continue;
            }
            if (!form.HasField(key)) continue;
            QLineEdit* edit = form.FieldByKey(key);
            if (!edit->isEnabled()) continue;
            form.HighlightField(key, line);
            if (marked.First == nullptr) marked.First = edit;
        }
    }
    return marked;
}

}  // namespace vornak
