// Numbers as the engineer types them into a box or a grid cell.
#include "ui/number_entry.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "text/number_text.h"

namespace vornak {

TNumberEntry ReadNumberEntry(const QString& text) {
    TNumberEntry entry;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        entry.Problem = "nije upisan broj.";
        return entry;
    }
    // "2.100" is 2100 to a reader who groups thousands with a point and 2,1 to one who writes a
    // decimal point; the box cannot tell which, so it asks.
    static const QRegularExpression kThousands(QStringLiteral("^([+-]?)(\\d+)\\.(\\d{3})$"));
    if (const QRegularExpressionMatch m = kThousands.match(trimmed); m.hasMatch()) {
        QString decimals = m.captured(3);
        while (decimals.endsWith('0'))
            decimals.chop(1);
        const QString whole = m.captured(1) + m.captured(2);
        const QString asDecimal = decimals.isEmpty() ? whole : whole + "," + decimals;
        entry.Problem = "\"" + trimmed + "\" je dvosmisleno - napišite " + whole + m.captured(3) + " ili " +
                        asDecimal + ".";
        return entry;
    }
    const double value = TextToFloat(trimmed.toStdString(), std::numeric_limits<double>::quiet_NaN());
    if (std::isnan(value)) {
        entry.Problem = "\"" + trimmed + "\" nije broj.";
        return entry;
    }
    entry.Ok = true;
    entry.Value = value;
    return entry;
}

double RoundToDecimals(double value, int decimals) {
    return TextToFloat(FloatToText(decimals, value), value);
}

QString NumberForForm(double value, int formDecimals, int fileDecimals) {
    QString text = QString::fromStdString(FloatToTextComma(fileDecimals, value));
    const qsizetype comma = text.indexOf(',');
    if (comma < 0) return text;
    qsizetype keep = text.size();
    while (keep - comma - 1 > formDecimals && text[keep - 1] == '0')
        --keep;
    if (keep - comma - 1 == 0) --keep;  // no decimals left: no comma either
    text.truncate(keep);
    return text == "-0" ? QStringLiteral("0") : text;
}

}  // namespace vornak
