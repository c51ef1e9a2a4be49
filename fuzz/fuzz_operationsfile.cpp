// Fuzz target for the operations file (Mill.dat): any bytes as the file's
// contents, split into lines within the read bounds and read into the index
// the speeds-and-feeds window lists from. The three lists and the look-up are
// checked against a plain scan of the records; a record of the file is
// deleted and one is added as the window would (refused when a field holds a
// character a record cannot keep), and what is then written reads back the
// same; the writer's refusal of lines beyond the read bounds agrees with the
// reader, and a field the window accepts is written without loss. The ranges
// a look-up loads, carried into the other units, never show a value beyond
// the range of numbers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <QByteArray>
#include <QSet>

#include "base/numbertext.h"
#include "base/cp1252text.h"
#include "base/boundedread.h"
#include "feeds/operationsfile.h"

namespace {

using namespace mx::feeds;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void requirePlainNumberText(const QString& text)
{
    for (const char* bad : {"inf", "nan"})
        require(!text.contains(QLatin1String(bad), Qt::CaseInsensitive));
}

double number(const QString& text)
{
    return mx::leadingNumber(text.toStdString());
}

// The records of the lines, each once per line, in file order.
QList<OperationRecord> recordsOf(const QStringList& lines)
{
    QList<OperationRecord> records;
    for (const QString& line : lines)
        if (const auto r = OperationRecord::parse(line))
            records << *r;
    return records;
}

// A list the plain way: each non-empty name once, in the order found.
template <typename Match, typename Name>
QStringList scan(const QList<OperationRecord>& records, Match match, Name name)
{
    QStringList out;
    for (const OperationRecord& r : records)
        if (match(r) && !name(r).isEmpty() && !out.contains(name(r)))
            out << name(r);
    return out;
}

void checkLookUp(const OperationsIndex& index, const QList<OperationRecord>& records, const OperationRecord& r)
{
    auto sameNames = [&](const OperationRecord& x) {
        return x.unitLetter == r.unitLetter && x.tool == r.tool && x.toolMaterial == r.toolMaterial &&
               x.material == r.material;
    };
    require(index.tools(r.unitLetter) ==
            scan(records, [&](const OperationRecord& x) { return x.unitLetter == r.unitLetter; },
                 [](const OperationRecord& x) { return x.tool; }));
    require(index.toolMaterials(r.unitLetter, r.tool) ==
            scan(records, [&](const OperationRecord& x) { return x.unitLetter == r.unitLetter && x.tool == r.tool; },
                 [](const OperationRecord& x) { return x.toolMaterial; }));
    require(index.materials(r.unitLetter, r.tool, r.toolMaterial) ==
            scan(records,
                 [&](const OperationRecord& x) {
                     return x.unitLetter == r.unitLetter && x.tool == r.tool && x.toolMaterial == r.toolMaterial;
                 },
                 [](const OperationRecord& x) { return x.material; }));

    // The last match's ranges; the last power constant whose number is not 0.
    const auto found = index.find(r.unitLetter, r.tool, r.toolMaterial, r.material);
    require(found.has_value());
    const OperationRecord* last = nullptr;
    std::optional<QString> power;
    for (const OperationRecord& x : records) {
        if (!sameNames(x))
            continue;
        last = &x;
        if (number(x.powerConstant) != 0)
            power = x.powerConstant;
    }
    require(last && found->speedRange == last->speedRange && found->feedRange == last->feedRange &&
            found->powerConstant == power);

    // The loaded ranges carried into the other units: both finite, or neither changed.
    for (Conversion direction : {Conversion::ToMetric, Conversion::ToInch}) {
        if (const auto converted = convertRanges(found->speedRange, found->feedRange, direction)) {
            requirePlainNumberText(converted->speedRange);
            requirePlainNumberText(converted->feedRange);
        }
        ConvertibleValues values;
        values.powerConstant = found->powerConstant.value_or(QString());
        values.surfaceSpeed = found->speedRange;
        values.feedPerTooth = found->feedRange;
        const ConvertibleValues out = convertValues(values, direction);
        for (const QString* text : {&out.powerConstant, &out.surfaceSpeed, &out.feedPerTooth})
            requirePlainNumberText(*text);
    }
}

// The writer refuses the lines exactly when the reader would refuse the file
// they make: more than its bytes, or a line longer than it takes.
void checkReadBounds(const QStringList& lines)
{
    const auto refused = beyondReadBounds(lines);
    const QByteArray bytes = mx::textFileBytes(lines);
    const bool readable = bytes.size() <= mx::kMaxTextFileBytes && mx::textLinesFromBytes(bytes).has_value();
    require(refused.has_value() == !readable);
    if (refused)
        require(refused->failure == ChangeFailure::TooLarge || refused->failure == ChangeFailure::LineTooLong);
}

// Windows-1252 as its code chart gives it: bytes 0x00 to 0x7F and 0xA0 to 0xFF
// are the characters of the same number, bytes 0x80 to 0x9F these, 0 where
// the chart defines none. The program keeps an undefined byte as the control
// character of its own number, so that a file holding one is written back as
// it was read.
constexpr char32_t kChart80To9F[32] = {
    U'€', 0,    U'‚', U'ƒ', U'„', U'…', U'†', U'‡', U'ˆ', U'‰', U'Š', U'‹', U'Œ', 0,    U'Ž', 0,
    0,    U'‘', U'’', U'“', U'”', U'•', U'–', U'—', U'˜', U'™', U'š', U'›', U'œ', 0,    U'ž', U'Ÿ'};

// The character a byte of the file stands for.
char32_t chartCharacter(unsigned char byte)
{
    if (byte < 0x80 || byte >= 0xA0)
        return byte;
    const char32_t defined = kChart80To9F[byte - 0x80];
    return defined ? defined : byte;
}

// Whether some byte of the file stands for the character.
bool inChart(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return true;
    for (int byte = 0x80; byte < 0xA0; ++byte)
        if (chartCharacter(static_cast<unsigned char>(byte)) == c)
            return true;
    return false;
}

// What a record cannot keep, worked out a character at a time from the chart:
// its delimiters, control characters, and characters the chart has no byte
// for; a pair of UTF-16 units is one character, a lone half one of its own.
// Each once, in the order found.
QString refusedByTheRule(const QString& field)
{
    QString refused;
    for (qsizetype i = 0; i < field.size(); ++i) {
        qsizetype units = 1;
        char32_t c = field[i].unicode();
        if (field[i].isHighSurrogate() && i + 1 < field.size() && field[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(field[i], field[i + 1]);
            units = 2;
        }
        const QStringView ch = QStringView(field).sliced(i, units);
        i += units - 1;
        const bool delimiter = std::u32string_view(U"_!@#$%^").find(c) != std::u32string_view::npos;
        const bool control = QChar::category(c) == QChar::Other_Control;
        if ((delimiter || control || !inChart(c)) && !refused.contains(ch))
            refused += ch;
    }
    return refused;
}

// A field is refused exactly as the rule above says; one the window accepts
// is written a byte per character, each byte standing in the chart for the
// character it was written for: no character turns into "?", nor a line end
// into two lines.
void checkField(const QString& field)
{
    const QString refused = refusedCharacters(field);
    require(refused == refusedByTheRule(field));
    if (refused.isEmpty()) {
        const QByteArray bytes = mx::toCp1252(field);
        require(bytes.size() == field.size());
        for (qsizetype i = 0; i < field.size(); ++i)
            require(chartCharacter(static_cast<unsigned char>(bytes[i])) == field[i].unicode());
        require(!field.contains(QLatin1Char('\r')) && !field.contains(QLatin1Char('\n')));
    }
}

// The lines written as the program writes them read back the same.
void requireRoundTrip(const QStringList& lines)
{
    const auto back = mx::textLinesFromBytes(mx::textFileBytes(lines));
    require(back && *back == lines);
}

void checkDelete(const QStringList& lines, const OperationRecord& r)
{
    auto same = [&](const OperationRecord& x) {
        return x.unitLetter == r.unitLetter && x.tool == r.tool && x.toolMaterial == r.toolMaterial &&
               x.material == r.material && x.speedRange == r.speedRange && x.feedRange == r.feedRange &&
               number(x.powerConstant) == number(r.powerConstant);
    };
    const auto kept = linesAfterDelete(lines, r);
    QStringList expected;
    bool any = false;
    for (const QString& line : lines) {
        const auto x = OperationRecord::parse(line);
        if (x && same(*x))
            any = true;
        else if (!line.isEmpty())
            expected << line;
    }
    require(kept.has_value() == any);
    if (!kept)
        return;
    require(*kept == expected);
    checkReadBounds(*kept);
    requireRoundTrip(*kept);
}

void checkSave(const QStringList& lines, const OperationRecord& r)
{
    // The window stores no field holding a delimiter, a control character or
    // a character the file cannot hold.
    for (const QString* field : {&r.tool, &r.toolMaterial, &r.material, &r.speedRange, &r.feedRange,
                                 &r.powerConstant}) {
        checkField(*field);
        if (!refusedCharacters(*field).isEmpty())
            return;
    }
    const QStringList after = linesAfterSave(lines, r);
    checkReadBounds(after);
    require(!after.isEmpty() && after.last() == r.line());
    require(after.count(r.line()) == 1 && !after.contains(QString()));
    require(OperationRecord::parse(r.line()) == r);
    requireRoundTrip(after);
    const OperationsIndex index(after);
    const auto found = index.find(r.unitLetter, r.tool, r.toolMaterial, r.material);
    require(found && found->speedRange == r.speedRange && found->feedRange == r.feedRange);
    if (!r.tool.isEmpty())
        require(index.tools(r.unitLetter).contains(r.tool));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto lines = mx::textLinesFromBytes(bytes);
    if (!lines)
        return 0;  // a line longer than a box holds: the file is refused whole
    requireRoundTrip(*lines);
    checkReadBounds(*lines);
    // The same bytes read as UTF-8, as text pasted from elsewhere might come.
    checkField(QString::fromUtf8(bytes.left(256)));

    const OperationsIndex index(*lines);
    require(index.lines() == *lines);
    const QList<OperationRecord> records = recordsOf(*lines);
    for (const OperationRecord& r : records)
        require(OperationRecord::parse(r.line()).has_value());

    // Every distinct name path of the file; a look-up of names it does not hold finds nothing.
    QSet<QString> seen;
    for (const OperationRecord& r : records) {
        const QString key = r.unitLetter + QChar(0) + r.tool + QChar(0) + r.toolMaterial + QChar(0) + r.material;
        if (seen.contains(key))
            continue;
        seen.insert(key);
        checkLookUp(index, records, r);
        if (seen.size() > 64)
            break;
    }
    require(!index.find(QStringLiteral("I"), QStringLiteral("\x01"), QString(), QString()).has_value());

    // The tool list as the window fills it, against one name added at a time.
    for (const QString& letter : {QStringLiteral("I"), QStringLiteral("M")}) {
        const QStringList tools = index.tools(letter);
        const ListItems items = sortedListItems(tools, QString());
        QStringList byOne{QString()};
        for (const QString& tool : tools)
            byOne.insert(sortedIndex(byOne, tool), tool);
        require(items.items == byOne && items.keptIndex == 0);
    }

    // A delete of a stored record, and a save of one stored and of one typed
    // from the first lines.
    if (!records.isEmpty()) {
        const OperationRecord& middle = records[records.size() / 2];
        checkDelete(*lines, middle);
        OperationRecord again = middle;
        again.unitLetter = middle.unitLetter == QStringLiteral("M") ? QStringLiteral("M") : QStringLiteral("I");
        checkSave(*lines, again);
    }
    if (lines->size() >= 6) {
        const OperationRecord typed{QStringLiteral("M"), (*lines)[0], (*lines)[1], (*lines)[2],
                              (*lines)[3],         (*lines)[4], (*lines)[5]};
        checkSave(*lines, typed);
        checkDelete(*lines, typed);
    }
    return 0;
}
