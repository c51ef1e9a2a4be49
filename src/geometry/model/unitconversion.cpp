// Rewriting geometry.dat in the other unit.
#include "geometry/model/unitconversion.h"

#include <cmath>

namespace mx::geometry {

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
            out << recordFront(numberField, values).item(record.mid(column - 1)).text();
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
