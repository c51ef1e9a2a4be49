// The operations data base of the speeds-and-feeds window: one text file per
// machine, one delimited record per operation (tool, tool material, material
// being cut, the speed and feed ranges and a power constant, each in the units
// of the record's letter). The lists the window offers, the look-up of one
// operation, the save and the delete, and the conversion of the values on
// screen between inch and metric units. QtCore only.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace mx::feeds {

// The machines of the machine list and the data file of each, in the current
// directory. The file name comes from this table, never from a list's text.
struct Machine {
    QString name;
    QString dataFile;
};
const QList<Machine>& Machines();
std::optional<Machine> FindMachine(const QString& name);

// One stored operation. A line is the seven fields, each followed by its own
// delimiter: unit letter "_", tool "!", tool material "@", material "#",
// speed range "$", feed range "%", power constant "^".
struct OpsRecord {
    QString unitLetter;
    QString tool;
    QString toolMaterial;
    QString material;
    QString speedRange;
    QString feedRange;
    QString powerConstant;

    QString line() const;
    // A line cut at the first occurrence of each delimiter; nullopt for an
    // empty line, one lacking a delimiter or holding them out of order.
    static std::optional<OpsRecord> parse(const QString& line);
    bool operator==(const OpsRecord&) const = default;
};

// The names a list offers, in file order, each once (exact comparison), no
// empty one: the tools of a unit letter, the tool materials of a tool, the
// materials of a tool and tool material.
QStringList Tools(const QStringList& lines, const QString& unitLetter);
QStringList ToolMaterials(const QStringList& lines, const QString& unitLetter, const QString& tool);
QStringList Materials(const QStringList& lines, const QString& unitLetter, const QString& tool,
                      const QString& toolMaterial);

// What a full match loads: the ranges of the last matching line, and the last
// power constant whose number is not 0 (nullopt: none, the box stays).
struct OperationData {
    QString speedRange;
    QString feedRange;
    std::optional<QString> powerConstant;
};
std::optional<OperationData> FindOperation(const QStringList& lines, const QString& unitLetter,
                                           const QString& tool, const QString& toolMaterial,
                                           const QString& material);

// Where a name goes in a list kept in order regardless of case: after the
// items that sort before it or equal to it.
int SortedIndex(const QStringList& items, const QString& name);

// The lines after saving a record: empty lines and lines identical to it are
// dropped, and it goes last.
QStringList LinesAfterSave(const QStringList& lines, const OpsRecord& record);
// The lines after deleting a record: every readable line whose fields equal
// the record's, the power constant compared by its number (empty counts as 0),
// goes, and so do empty lines; nullopt when no line matches.
std::optional<QStringList> LinesAfterDelete(const QStringList& lines, const OpsRecord& record);

// The characters of a text that a record cannot keep (its delimiters and
// control characters), each once, in the order found; empty when none.
QString RefusedCharacters(const QString& text);
// The message naming them.
QString RefusedCharactersMessage(const QString& refused);

// One machine's data file.
class OperationsFile {
public:
    explicit OperationsFile(QString path) : path_(std::move(path)) {}
    const QString& path() const { return path_; }

    // Creates the file empty when it is missing.
    bool ensureExists(QString* error = nullptr) const;
    // The lines; a missing file has none. nullopt when it cannot be read.
    std::optional<QStringList> read(QString* error = nullptr) const;
    // The lines for the lists: a file that cannot be read lists nothing.
    QStringList lines() const;

    // Rewrites the file whole with the record saved; the old file stays as it
    // was when this fails.
    bool save(const OpsRecord& record, QString* error = nullptr) const;
    enum class DeleteOutcome { Deleted, NotFound, Failed };
    DeleteOutcome remove(const OpsRecord& record, QString* error = nullptr) const;

    // The writer used for the rewrites; tests put one in that fails.
    using Writer = std::function<bool(const QString& path, const QStringList& lines, QString* error)>;
    static void setWriter(Writer writer);  // an empty one restores the shared writer

private:
    QString path_;
};

// Converting the values on screen between the unit systems.
enum class Conversion { ToMetric, ToInch };

// The single values: speed x 0.3048, feed, diameter, depth, width and length
// x 25.4, power constant x 2.73 (divided going to inch), each written with
// four decimals. Depth and width only when both are given, the length only
// with a number of cuts, the power constant only when given; the teeth and
// the number of cuts are counts and stay.
struct ConvertibleValues {
    QString surfaceSpeed;
    QString feedPerTooth;
    QString toolDiameter;
    QString depthOfCut;
    QString widthOfCut;
    QString powerConstant;
    QString lengthOfCut;
    QString numberOfCuts;
};
ConvertibleValues ConvertValues(const ConvertibleValues& values, Conversion direction);

// The two ranges, their ends held in single precision: speed ends as whole
// numbers, feed ends with four decimals. A range without "-" is one value.
// nullopt when any value is 0 (an empty range, an end of 0): neither changes.
struct ConvertedRanges {
    QString speedRange;
    QString feedRange;
};
std::optional<ConvertedRanges> ConvertRanges(const QString& speedRange, const QString& feedRange,
                                             Conversion direction);

}  // namespace mx::feeds
