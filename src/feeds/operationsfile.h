// The operations data base of the speeds-and-feeds window: one text file per
// machine, one delimited record per operation (tool, tool material, material
// being cut, the speed and feed ranges and a power constant, each in the units
// of the record's letter). The lists the window offers, the look-up of one
// operation, the save and the delete, and the conversion of the values on
// screen between inch and metric units. QtCore only.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "base/injectedstep.h"

namespace mx::feeds {

// The machines of the machine list and the data file of each, in the current
// directory. The file name comes from this table, never from a list's text.
struct Machine {
    QString name;
    QString dataFile;
};
const QList<Machine>& machines();
std::optional<Machine> findMachine(const QString& name);

// One stored operation. A line is the seven fields, each followed by its own
// delimiter: unit letter "_", tool "!", tool material "@", material "#",
// speed range "$", feed range "%", power constant "^".
struct OperationRecord {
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
    static std::optional<OperationRecord> parse(const QString& line);
    bool operator==(const OperationRecord&) const = default;
};

// What a full match loads: the ranges of the last matching line, and the last
// power constant whose number is not 0 (nullopt: none, the box stays).
struct OperationData {
    QString speedRange;
    QString feedRange;
    std::optional<QString> powerConstant;
};

// The lines of a data file and, read from them once, its operations by unit
// letter, tool, tool material and material, each name in the order it first
// appears, so that a list or a look-up costs what it returns, not the file.
// Names are compared exactly; a line that is no readable record is kept
// among the lines and lists nothing.
class OperationsIndex {
public:
    OperationsIndex();
    explicit OperationsIndex(QStringList lines);

    const QStringList& lines() const { return lines_; }

    // The names a list offers, in file order, each once, no empty one: the
    // tools of a unit letter, the tool materials of a tool, the materials of
    // a tool and tool material.
    QStringList tools(const QString& unitLetter) const;
    QStringList toolMaterials(const QString& unitLetter, const QString& tool) const;
    QStringList materials(const QString& unitLetter, const QString& tool, const QString& toolMaterial) const;
    std::optional<OperationData> find(const QString& unitLetter, const QString& tool, const QString& toolMaterial,
                                      const QString& material) const;

private:
    // A name under its parent (the unit letters under the root, node 0), its
    // children and, for a material, its lines, each chained in file order.
    struct Node {
        QStringView name;
        int firstChild = -1, lastChild = -1, nextSibling = -1;
        int firstLine = -1, lastLine = -1;
    };
    struct Key {
        int parent;
        QStringView name;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& key, size_t seed) noexcept { return qHashMulti(seed, key.parent, key.name); }
    };

    int child(int parent, QStringView name) const;
    // The node at the end of a path of names from the root; -1 when none.
    int nodeAt(std::initializer_list<QStringView> path) const;
    QStringList names(int node) const;

    // The views point into the strings of lines_, which are never changed;
    // a copy shares them, so its views stay good.
    QStringList lines_;
    std::vector<Node> nodes_;
    std::vector<int> nextLine_;
    QHash<Key, int> children_;
};

// The same on lines read from a file.
QStringList tools(const QStringList& lines, const QString& unitLetter);
QStringList toolMaterials(const QStringList& lines, const QString& unitLetter, const QString& tool);
QStringList materials(const QStringList& lines, const QString& unitLetter, const QString& tool,
                      const QString& toolMaterial);
std::optional<OperationData> findOperation(const QStringList& lines, const QString& unitLetter,
                                           const QString& tool, const QString& toolMaterial,
                                           const QString& material);

// The items of a list kept in order regardless of case, as adding them one
// at a time, each after the items that sort before it or equal to it, leaves
// them: `kept` first (when given), then each of the names (distinct among
// themselves) that is not exactly `kept`. keptIndex is where `kept` stands,
// -1 without it. Made by one sort, not by a search of the list per item.
struct ListItems {
    QStringList items;
    int keptIndex = -1;
};
ListItems sortedListItems(const QStringList& names, const std::optional<QString>& kept);

// Where a name goes in a list kept in order regardless of case: after the
// items that sort before it or equal to it.
int sortedIndex(const QStringList& items, const QString& name);

// The lines after saving a record: empty lines and lines identical to it are
// dropped, and it goes last.
QStringList linesAfterSave(const QStringList& lines, const OperationRecord& record);
// The lines after deleting a record: every readable line whose fields equal
// the record's, the power constant compared by its number (empty counts as 0),
// goes, and so do empty lines; nullopt when no line matches.
std::optional<QStringList> linesAfterDelete(const QStringList& lines, const OperationRecord& record);

// The characters of a text that a record cannot keep (its delimiters, control
// characters, and characters Windows-1252, the file's encoding, has no byte
// for), each once, in the order found; empty when none. A character made of
// two UTF-16 units (an emoji) counts as one.
QString refusedCharacters(const QString& text);
// The message naming them.
QString refusedCharactersMessage(const QString& refused);

// Why a save or a delete left the file as it was.
enum class ChangeFailure {
    None,
    CannotRead,   // the file as it stands could not be read
    TooLarge,     // the new file would hold more than the reader takes
    LineTooLong,  // a line of the new file would be longer than the reader takes
    CannotLock,   // the file's lock could not be had
    CannotWrite,  // the new file could not be written
    NotSynced,    // the new file is in place, but the disk did not confirm it or its group was not kept (made)
    LockLost,     // the new file was put in place, but the lock was removed or replaced meanwhile (the change is made)
    ChangeLost,   // as LockLost, but the file as it stands now lacks the change (another run's file replaced it)
    ChangeUnknown,  // as LockLost, but the file could not be read again: whether the change is in it cannot be told
};

// Whether the change is in the file, though the failure is told.
inline bool changeMade(ChangeFailure failure) {
    return failure == ChangeFailure::NotSynced || failure == ChangeFailure::LockLost;
}

// Why the lines, written as the file, would be refused when read back (more
// than kMaxTextFileBytes in all, or a line of more than kMaxTextLineLength
// characters), with the limit in the reason; nullopt when they would be read.
struct BoundsRefusal {
    ChangeFailure failure;
    QString reason;
};
std::optional<BoundsRefusal> beyondReadBounds(const QStringList& lines);

// Test seam: while one lives, its action runs in every change of an
// operations file between the walk of its path and the taking of its lock,
// where the path may change meanwhile.
using InjectedBeforeOperationsLock = InjectedStep<struct BeforeOperationsLock>;

// One machine's data file.
class OperationsFile {
public:
    explicit OperationsFile(QString path);
    const QString& path() const { return path_; }
    // The lock every run takes while it rewrites the file: a hidden file
    // beside it (".Mill.dat.lock"), beside the file a link leads to for a
    // path that is a link (base/filelock.h).
    QString lockPath() const;

    // Creates the file empty when it is missing.
    bool ensureExists(QString* error = nullptr) const;
    // The lines, read now; a missing file has none. nullopt when it cannot be
    // read.
    std::optional<QStringList> read(QString* error = nullptr) const;

    // The operations the file holds: read once, and again only when the file
    // on disk has changed since (another size, modification or change time,
    // or another file in its place), so that an edit made elsewhere is seen
    // at the next call. A missing file holds none; a file that cannot be read
    // lists none, and *refusal gets the reason the first time the file, as it
    // is on disk, is refused (empty otherwise).
    const OperationsIndex& operations(QString* refusal = nullptr) const;
    // Its lines, for the lists: a file that cannot be read lists nothing.
    QStringList lines() const { return operations().lines(); }

    // Rewrites the file whole with the record saved. Each rewrite, here and in
    // any other run, holds the file's lock from the read of the file as it
    // stands to the new file in its place, so that no run's change is lost.
    // The file stays as it was when this fails, with the reason in *error and
    // its kind in *failure; a rewrite the reader would refuse is not written.
    // The operations above are then the file as written.
    bool save(const OperationRecord& record, QString* error = nullptr, ChangeFailure* failure = nullptr) const;
    enum class DeleteOutcome { Deleted, NotFound, Failed };
    DeleteOutcome remove(const OperationRecord& record, QString* error = nullptr,
                         ChangeFailure* failure = nullptr) const;

    // The writer used for the rewrites; tests put one in that fails.
    using Writer = std::function<bool(const QString& path, const QStringList& lines, QString* error)>;
    static void setWriter(Writer writer);  // an empty one restores the shared writer
    // How long a rewrite waits for another run's lock before it gives up
    // (5 s); tests shorten it. 0 or less restores it.
    static void setLockWaitMs(int milliseconds);
    static int lockWaitMs();

    // What tells one state of a file on disk from another.
    struct DiskState {
        bool known = false;  // false: the state could not be taken; trust nothing
        bool exists = false;
        quint64 device = 0, inode = 0;
        qint64 size = 0, modifiedNs = 0, changedNs = 0;
        bool operator==(const DiskState&) const = default;
    };
    // The state of the file at a path, as the system tells it now.
    static DiskState diskStateOf(const QString& path);
    // Where the index takes the file's state and the time from (the system's
    // by default). Tests give their own, to show what the system cannot, such
    // as a rewrite of the same size within one tick of the file's times; an
    // empty function restores the system's.
    using StateProbe = std::function<DiskState(const QString& path)>;
    using Clock = std::function<qint64()>;  // nanoseconds, on the scale of the file times
    void setStateProbe(StateProbe probe);
    void setClock(Clock clock);

private:
    struct Cache {
        DiskState state;
        qint64 readAtNs = 0;  // the clock when the read began
        std::optional<QString> refusal;
        OperationsIndex index;
    };
    // The cache brought up to date; nullptr, with the reason, when the file
    // cannot be read.
    const OperationsIndex* current(QString* error, QString* newRefusal = nullptr) const;
    // The locked read, change and rewrite that a save and a delete share:
    // edit gives the new lines, or nullopt when it finds nothing to change
    // (*found is then false and the file is left alone). madeIn tells from
    // a file's lines whether the change is in it, for a file read again
    // after its lock was found replaced.
    bool change(const std::function<std::optional<QStringList>(const QStringList&)>& edit,
                const std::function<bool(const QStringList&)>& madeIn, bool* found, QString* error,
                ChangeFailure* failure) const;
    DiskState stateNow() const;
    qint64 nowNs() const;

    QString path_;
    StateProbe probe_;
    Clock clock_;
    mutable std::optional<Cache> cache_;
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
ConvertibleValues convertValues(const ConvertibleValues& values, Conversion direction);

// The two ranges, their ends held in single precision: speed ends as whole
// numbers, feed ends with four decimals. A range without "-" is one value.
// nullopt when any value is 0 (an empty range, an end of 0): neither changes.
struct ConvertedRanges {
    QString speedRange;
    QString feedRange;
};
std::optional<ConvertedRanges> convertRanges(const QString& speedRange, const QString& feedRange,
                                             Conversion direction);

}  // namespace mx::feeds
