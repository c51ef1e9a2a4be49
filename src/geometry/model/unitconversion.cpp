// Rewriting geometry.dat in the other unit.
#include "geometry/model/unitconversion.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <vector>

namespace mx::geometry {

namespace {

// The markers of the positions a tangent circle's tail holds: the meeting
// point of its lines ("/" X, "\" Y) and its tangent points ("#" X, "$" Y on
// the first line; "^" X, "&" Y on the second).
const QString kPositionMarkers = QStringLiteral("/\\#$^&");
// A position as number text writes it, with any blanks before it.
const QRegularExpression kPositionText(QStringLiteral("^ *[-+]?(\\d+\\.?\\d*|\\.\\d+)([Ee][-+]?\\d+)?$"));

// A "Circle Tangent" tail with its positions in the target unit. A position
// is the text after the first of each marker past the tail's comma, up to the
// next marker, when it is a number; the blanks after it, the entity numbers
// and anything that is no number stay as they are, and a cut tail (no comma)
// holds no position.
QString convertTangentTail(const QString& tail, LengthUnit target, bool& finite)
{
    const qsizetype comma = tail.indexOf(QLatin1Char(','));
    if (!tail.startsWith(kCircleTangentWord) || comma < 0)
        return tail;
    struct Position {
        qsizetype start = 0;
        qsizetype length = 0;
        QString text;
    };
    std::vector<Position> positions;
    for (const QChar marker : kPositionMarkers) {
        const qsizetype at = tail.indexOf(marker, comma);
        if (at < 0)
            continue;
        qsizetype end = at + 1;
        while (end < tail.size() && !kPositionMarkers.contains(tail[end]))
            ++end;
        QStringView field = QStringView(tail).mid(at + 1, end - at - 1);
        while (field.endsWith(QLatin1Char(' ')))
            field.chop(1);
        if (!kPositionText.match(field.toString()).hasMatch())
            continue;
        const double value = convertLength(numericValue(field), target);
        finite = finite && std::isfinite(value);
        positions.push_back({at + 1, field.size(), numberText(value)});
    }
    std::sort(positions.begin(), positions.end(), [](const Position& a, const Position& b) { return a.start < b.start; });
    QString out;
    qsizetype copied = 0;
    for (const Position& p : positions) {
        out += QStringView(tail).mid(copied, p.start - copied);
        out += p.text;
        copied = p.start + p.length;
    }
    out += QStringView(tail).mid(copied);
    return out;
}

}  // namespace

bool unitChangeAllowed(const QStringList& records) { return records.isEmpty() || !records.first().isEmpty(); }

std::optional<QStringList> convertRecords(const QStringList& records, LengthUnit target)
{
    QStringList out;
    bool finite = true;
    for (const QString& record : records) {
        const auto number = recordNumber(record);
        const QString numberField = number ? numberText(*number) : numberText(recordNumberValue(record));
        auto write = [&](const QString& word, int valueCount) {
            const int column = kindColumn(record, word);
            if (column == 0)
                return;
            QStringList values;
            for (int k = 1; k <= valueCount; ++k) {
                const double value = convertLength(recordValue(record, k), target);
                finite = finite && std::isfinite(value);
                values << numberText(value);
            }
            const QString tail = record.mid(column - 1);
            out << recordFront(numberField, values)
                       .item(word == kCircleWord ? convertTangentTail(tail, target, finite) : tail)
                       .text();
            // A circle shrunk under the smallest diameter, or grown past the
            // range of its area, could not be opened again.
            finite = finite && recordFault(out.last()) == RecordFault::None;
        };
        write(kCircleWord, 3);
        write(kLineWord, 4);
        write(kPointWord, 2);
    }
    if (!finite)
        return std::nullopt;
    return out;
}

StoreResult convertWorkFile(GeometryStore& store, LengthUnit target, PictureOffset offset)
{
    QString error;
    const auto records = store.readRecords(&error);
    if (!records)
        return StoreResult::unread(error);
    const auto converted = convertRecords(*records, target);
    if (!converted)
        return StoreResult::outOfRange(kWorkFileName + QStringLiteral(": a converted value beyond the range of numbers"));
    if (StoreResult written = store.replaceContent(*converted); !written)
        return written;
    return store.load(offset, LastNumberStart::Kept);
}

}  // namespace mx::geometry
