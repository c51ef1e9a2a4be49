// One entity of the geometry drawing as a text line of geometry.dat: the print
// layout that writes it (print zones of 14 columns, tabs to fixed columns) and
// the reading rules that every reader of a record applies.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>
#include <vector>

namespace mx::geometry {

// The values a pick or a list names an entity kind by.
enum class EntityKind { None = 0, Circle = 1, Line = 2, Point = 3 };

inline constexpr int kZoneWidth = 14;
// The value fields start in these columns (counted from 1); readers take
// 27 characters from one column before each.
inline constexpr std::array<int, 4> kValueColumns = {15, 43, 71, 99};
// A value longer than this would be cut by readers or push the next field on.
inline constexpr int kMaxValueLength = 26;
// Kind words are searched from this column on (the number field is before it).
inline constexpr int kKindColumn = 14;
// Entity numbers are 16-bit whole numbers: no entity is numbered past this.
inline constexpr int kLargestEntityNumber = 32767;
// Place It refuses a smaller circle diameter, and a drawing file may not hold one.
inline constexpr double kSmallestDiameter = 0.002;

inline const QString kCircleWord = QStringLiteral("Circle");
inline const QString kLineWord = QStringLiteral("Line");
inline const QString kPointWord = QStringLiteral("Point");
inline const QString kLineTangentWord = QStringLiteral("Line Tangent");
inline const QString kCircleTangentWord = QStringLiteral("Circle Tangent");

// Number text as records, list items and captions write it: " 1.5", "-.25", " 2E-05".
QString numberText(double x);
// The number at the start of a text, blanks ignored wherever they stand; 0 when none.
double numericValue(QStringView text);
// A value as its number text writes it (15 significant digits): what a list
// item or caption showing it stands for.
double shownValue(double x);
// A whole 16-bit number from a value, halves to even; nullopt when it does not fit.
std::optional<int> wholeNumber(double x);
// The entity number an entry text names (as typed, or picked with its leading blank).
std::optional<int> entryNumber(QStringView text);

// A line built the way a print list writes it. Columns count from 1; the print
// position is the column after the last character written.
class PrintList {
public:
    explicit PrintList(QString start = {}) : text_(std::move(start)) {}
    // Text joined to what is there, without a separator.
    PrintList& item(const QString& text);
    // A number as a print list writes it: its number text and one blank.
    PrintList& numberItem(int number);
    // A comma between items: on to the next zone start strictly after the print position.
    PrintList& zone();
    // On to column n; a position already past it gets one blank, so the record
    // stays one line (writers keep fields short enough for this never to happen).
    PrintList& tab(int column);
    int position() const { return static_cast<int>(text_.size()) + 1; }
    const QString& text() const { return text_; }

private:
    QString text_;
};

// The front of every record: the number from column 1, the values from
// columns 15, 43, 71 and 99, then a zone advance and an empty item, so that
// the kind word comes next.
PrintList recordFront(int number, const QStringList& values);
PrintList recordFront(const QString& numberField, const QStringList& values);
// A record whose kind word and tail follow the values verbatim.
QString entityRecord(int number, const QStringList& values, const QString& kindAndTail);
// True when a value text fits its field.
bool fitsValueField(const QString& value);

// The reading rules.
double recordNumberValue(const QString& record);         // first 13 characters
std::optional<int> recordNumber(const QString& record);  // the same as a 16-bit whole number
double recordValue(const QString& record, int k);        // k = 1..4

struct RecordKinds {
    bool circle = false;
    bool line = false;
    bool point = false;
    bool any() const { return circle || line || point; }
};
// Three independent, case-sensitive substring tests from column 14 on: a
// "Line Tangent" record is a line, a "Circle Tangent" record a circle.
RecordKinds recordKinds(const QString& record);
// What makes a record one the drawing cannot take: its number no 16-bit whole
// number, a value or a figure the report derives from it (a line's length, a
// circle's area and circumference) beyond the range of numbers, or a circle
// diameter that is no plain number or under kSmallestDiameter. A line with
// no kind word has no fault.
enum class RecordFault { None, Number, DiameterNotNumber, DiameterTooSmall, OutOfRange };
RecordFault recordFault(const QString& record);

// An entity as the Show, Hide, Delete lists offer it: its number as the item
// shows it, and its kind word.
struct ListedEntity {
    double number = 0;
    QString kind;
    bool operator==(const ListedEntity&) const = default;
};
// The entities of the records in file order, those numbered 0 left out. A
// record's kind is the last of Circle, Line, Point its kind words name; a
// record with none takes the kind of the record before.
std::vector<ListedEntity> listedEntities(const QStringList& records);
// The list item: the number text, 15 blanks, "/" and the kind word.
QString listedEntityText(const ListedEntity& entity);

// The column (from 1) of the first occurrence of a word at or after column 14; 0 when absent.
int kindColumn(const QString& record, const QString& word);

}  // namespace mx::geometry
