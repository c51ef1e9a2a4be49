// Writing and reading geometry records column by column.
#include "geometry/model/geometryrecord.h"

#include <QRegularExpression>
#include <cmath>
#include <numbers>

#include "base/numbertext.h"
#include "geometry/model/scaledmath.h"

namespace mx::geometry {

QString numberText(double x) { return QString::fromStdString(mx::signedNumberText(x)); }

double numericValue(QStringView text) { return mx::leadingNumber(text.toString().toStdString()); }

// The value as it reads back once written as text, so a listed number equals what the record
// shows.
double shownValue(double x) { return numericValue(numberText(x)); }

std::optional<int> wholeNumber(double x) { return mx::wholeNumber(x); }

std::optional<int> entryNumber(QStringView text) { return wholeNumber(numericValue(text)); }

PrintList& PrintList::item(const QString& text)
{
    text_ += text;
    return *this;
}

PrintList& PrintList::numberItem(int number)
{
    text_ += numberText(number);
    text_ += QLatin1Char(' ');
    return *this;
}

PrintList& PrintList::zone()
{
    // This always moves forward. With a zone width of 14, position 5 goes to 15, but position 15
    // goes to 29, a whole zone on.
    const int next = ((position() - 1) / kZoneWidth + 1) * kZoneWidth + 1;
    return tab(next);
}

PrintList& PrintList::tab(int column)
{
    // Past the column already, a single blank is added and the column is not reached; otherwise
    // blanks pad up to it.
    if (position() > column)
        text_ += QLatin1Char(' ');
    while (position() < column)
        text_ += QLatin1Char(' ');
    return *this;
}

PrintList recordFront(int number, const QStringList& values) { return recordFront(numberText(number), values); }

PrintList recordFront(const QString& numberField, const QStringList& values)
{
    PrintList list(numberField);
    // Values beyond kValueColumns.size() are dropped. The first goes to the next zone, the rest to
    // fixed columns.
    for (int k = 0; k < values.size() && k < static_cast<int>(kValueColumns.size()); ++k) {
        if (k == 0)
            list.zone();
        else
            list.tab(kValueColumns[k]);
        list.item(values[k]);
    }
    // Two zone steps leave the kind word starting at a zone boundary after the last value.
    list.zone().zone();
    return list;
}

QString entityRecord(int number, const QStringList& values, const QString& kindAndTail)
{
    return recordFront(number, values).item(kindAndTail).text();
}

bool fitsValueField(const QString& value) { return value.size() <= kMaxValueLength; }

// The entity number is read from the first 13 characters only.
double recordNumberValue(const QString& record) { return numericValue(QStringView(record).left(13)); }

std::optional<int> recordNumber(const QString& record) { return wholeNumber(recordNumberValue(record)); }

double recordValue(const QString& record, int k)
{
    // The read starts one column before the field so that a sign there is taken, and covers 27
    // characters. A record shorter than that start reads 0.
    const int start = kValueColumns[k - 1] - 2;  // one column before the field, from 0
    if (start >= record.size())
        return 0;
    return numericValue(QStringView(record).mid(start, 27));
}

int kindColumn(const QString& record, const QString& word)
{
    // The search starts at the kind column so that value text is not taken for a kind word. The
    // result is 1-based, 0 when absent.
    const auto at = record.indexOf(word, kKindColumn - 1);
    return at < 0 ? 0 : static_cast<int>(at) + 1;
}

namespace {

// The diameter window of a circle record holds a number and nothing else
// but blanks around it.
bool diameterIsNumber(const QString& record)
{
    // Besides E, a D or d exponent is also accepted.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([EeDd][+-]?\\d+)?$"));
    const int start = kValueColumns[0] - 2;
    return number.match(record.mid(start, 27).trimmed()).hasMatch();
}

}  // namespace

RecordFault recordFault(const QString& record)
{
    const RecordKinds kinds = recordKinds(record);
    // A line without a kind word is no fault here; the file checks handle such lines.
    if (!kinds.any())
        return RecordFault::None;
    if (kinds.circle && !diameterIsNumber(record))
        return RecordFault::DiameterNotNumber;
    if (!recordNumber(record))
        return RecordFault::Number;
    const double v1 = recordValue(record, 1), v2 = recordValue(record, 2);
    const double v3 = recordValue(record, 3), v4 = recordValue(record, 4);
    // A line needs four values, a circle three (diameter and centre), a point two. The line wins
    // when several kind words stand.
    const int fields = kinds.line ? 4 : kinds.circle ? 3 : 2;
    const double values[] = {v1, v2, v3, v4};
    for (int k = 0; k < fields; ++k)
        if (!std::isfinite(values[k]))
            return RecordFault::OutOfRange;
    if (kinds.circle) {
        if (v1 < kSmallestDiameter)
            return RecordFault::DiameterTooSmall;
        // A finite diameter can still overflow its area or circumference: pi * 1e308 is infinite.
        if (!std::isfinite((v1 / 2) * (v1 / 2) * std::numbers::pi) || !std::isfinite(std::numbers::pi * v1))
            return RecordFault::OutOfRange;
    }
    if (kinds.line && !std::isfinite(lengthOf(v1 - v3, v2 - v4)))
        return RecordFault::OutOfRange;
    return RecordFault::None;
}

RecordKinds recordKinds(const QString& record)
{
    return {kindColumn(record, kCircleWord) > 0, kindColumn(record, kLineWord) > 0,
            kindColumn(record, kPointWord) > 0};
}

std::vector<ListedEntity> listedEntities(const QStringList& records)
{
    std::vector<ListedEntity> entities;
    // The kind carries over between records, so a numbered record without a kind word is listed
    // with the previous kind, empty at first. The point wins over the others.
    QString kind;
    for (const QString& record : records) {
        const RecordKinds kinds = recordKinds(record);
        if (kinds.circle)
            kind = kCircleWord;
        if (kinds.line)
            kind = kLineWord;
        if (kinds.point)
            kind = kPointWord;
        const double number = recordNumberValue(record);
        // Number-0 records, such as empty lines, are not listed.
        if (number != 0)
            entities.push_back({shownValue(number), kind});
    }
    return entities;
}

QString listedEntityText(const ListedEntity& entity)
{
    // The text is the number, fifteen blanks, a slash, then the kind word.
    return numberText(entity.number) + QString(15, QLatin1Char(' ')) + QLatin1Char('/') + entity.kind;
}

}  // namespace mx::geometry
