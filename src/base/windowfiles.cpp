// Splitting the calculator windows' inputs and settings files into values.
#include "base/windowfiles.h"

#include <QRegularExpression>
#include <cmath>

#include "base/numbertext.h"

namespace mx {

// Splits the lines into runs of linesPerGroup, stopping at the first empty line. With 3 per group,
// the lines a,b,c,d followed by an empty line give [a,b,c] and [d]. Without the empty line, [d] is
// dropped and cutShort is set. When linesPerGroup is 0 or less, the size never matches, so every
// line before an empty one collects in a single group that is then reported as cut short.
InputsFileGroups inputsFileGroups(const QStringList& lines, qsizetype linesPerGroup) {
    InputsFileGroups result;
    QStringList group;
    bool endedByEmptyLine = false;
    for (const QString& line : lines) {
        if (line.isEmpty()) {
            endedByEmptyLine = true;
            break;
        }
        group << line;
        if (group.size() == linesPerGroup) {
            result.groups << group;
            group.clear();
        }
    }
    // A leftover group counts only when an empty line ended it; otherwise it stays out of groups.
    if (!group.isEmpty()) {
        if (!endedByEmptyLine || linesPerGroup <= 0)
            result.cutShort = true;
        else
            result.groups << group;
    }
    return result;
}

// One empty value per key, then each line overwrites the slot at its position, wrapping round the
// keys. With keys "A=","B=" and lines "A=1","B=2","A=3", the third line overwrites the first slot,
// giving "3","2".
QStringList settingsValues(const QStringList& lines, const QStringList& keys) {
    QStringList values;
    for (qsizetype i = 0; i < keys.size(); ++i) values << QString();
    // Without this, the modulo below would divide by zero.
    if (keys.isEmpty()) return values;
    qsizetype position = 0;
    for (const QString& line : lines) {
        if (line.isEmpty()) break;
        // Only the key's length is used: "X=1" under the key "A=" still yields "1".
        values[position] = line.mid(keys[position].length());
        position = (position + 1) % keys.size();
    }
    return values;
}

// Leading zeros pass and are dropped by the conversion, so "007" returns "7". Empty text, "16",
// "+5" and "0" all return "4".
QString validRounding(const QString& value) {
    // Four digits at most keep toInt within int range (9999 at most).
    bool digitsOnly = !value.isEmpty() && value.size() <= 4;
    for (QChar ch : value)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) digitsOnly = false;
    if (digitsOnly) {
        const int places = value.toInt();
        if (places >= 1 && places <= 15) return QString::number(places);
    }
    return QStringLiteral("4");
}

// Every part of both patterns is optional, so the empty line, "." and a lone "-" all match.
bool isTypedDecimal(const QString& line, bool signedBox) {
    static const QRegularExpression plain(QStringLiteral("\\A[0-9]*\\.?[0-9]*\\z"));
    static const QRegularExpression withSign(QStringLiteral("\\A-?[0-9]*\\.?[0-9]*\\z"));
    return (signedBox ? withSign : plain).match(line).hasMatch();
}

// Only an upper-case E starts the exponent: "1.5E-05" matches, "1.5e-05" does not.
bool isProgramNumber(const QString& line, bool signedBox) {
    static const QRegularExpression plain(QStringLiteral("\\A ?([0-9]+\\.?[0-9]*|\\.[0-9]+)(E[+-]?[0-9]+)?\\z"));
    static const QRegularExpression withSign(
        QStringLiteral("\\A( |-)?([0-9]+\\.?[0-9]*|\\.[0-9]+)(E[+-]?[0-9]+)?\\z"));
    return (signedBox ? withSign : plain).match(line).hasMatch();
}

// Either pattern may match a line whose number is outside a double's range, so a value that is
// infinite or NaN is refused here.
bool fitsDouble(const QString& line) { return std::isfinite(leadingNumber(line.toStdString())); }

bool isCalculatedText(const QString& line, bool rewritesDegrees) {
    // A control character the calculation reads past, as a spreadsheet
    // cell's tab, is taken as a blank is; any other one is no box's text.
    for (QChar c : line)
        if (c.category() == QChar::Other_Control && !(c.unicode() < 0x80 && isSkippedInNumber(char(c.unicode()))))
            return false;
    const std::string text = line.toStdString();
    if (!startsWithNumber(text)) return false;
    // When the degrees rewrite yields no text, the line is judged by its own leading number below.
    if (rewritesDegrees) {
        // The rewrite writes the sum's text, which holds no number when the
        // sum left the range ("Inf", "NaN").
        if (const auto decimal = dmsToDecimal(text)) return startsWithNumber(*decimal);
    }
    return std::isfinite(leadingNumber(text));
}

// A line matching either pattern still needs its number within range. Calculated text makes its
// own range check, so it stands as the alternative on its own.
bool isDecimalBoxLine(const QString& line, bool signedBox, bool rewritesDegrees) {
    return ((isTypedDecimal(line, signedBox) || isProgramNumber(line, signedBox)) && fitsDouble(line)) ||
           isCalculatedText(line, rewritesDegrees);
}

}  // namespace mx
