// The operations data base and the unit conversion, against values and lines
// worked out by hand.
#include <QtTest>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <QTemporaryDir>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "base/cp1252text.h"
#include "base/boundedread.h"
#include "base/atomicreplace.h"
#include "base/localusers.h"
#include "feeds/operationsfile.h"
#include "support/cappedchild.h"
#include "support/otherrun.h"
#include "support/sanitizers.h"
#include "support/testfiles.h"
#include "support/testusers.h"

using namespace mx::feeds;
using mx::test::fileBytes;
using mx::test::writeBytes;

namespace {

// Lines of a mill's data file used by the list and look-up tables.
const QStringList kLines{
    "I_Drill!HSS@Steel#80-100$.001-.003%^",
    "I_end mill!Carbide@6061#500-800$.002-.004%^",
    "M_Drill!HSS@Steel#25-30$.03-.08%^",
    "I_Drill!Carbide@Steel#200-300$.002-.004%1^",
    "",
    "I_Tap!HSS@Brass#50-60$.001-.002%^",
    "I_Drill!HSS@Brass#100-150$.002-.005%0^",
    "I_drill!HSS@Steel#1-2$3-4%^",
    "I_!HSS@Steel#1-2$3-4%^",
    "I_Ream!HSS@Steel",
    "I_Bore@Carbide!Steel#1-2$3-4%^",
    "I_Drill!HSS@Steel#90-120$.002-.004%1.5^",
    "I_Drill!HSS@Steel#95-125$.002-.005%0^",
    "I_Drill!HSS@^#1-2$3-4%^",
};

OperationRecord record(const QString& line) {
    const auto r = OperationRecord::parse(line);
    return r.value_or(OperationRecord{});
}

// The operations one writer run adds, and the ones it deletes, each its own.
OperationRecord addedBy(int writer, int i) {
    return {"I", QStringLiteral("Writer %1 tool %2").arg(writer).arg(i), "HSS", "Steel", "80-100", ".001-.003", ""};
}
OperationRecord deletedBy(int writer, int i) {
    return {"I", QStringLiteral("Gone %1-%2").arg(writer).arg(i), "HSS", "Steel", "1-2", "3-4", ""};
}

// Another run of this program as the window saves and deletes: it waits
// for the start file, then adds its operations, deleting one of its own
// after every fourth, through the same calls the window makes.
int runWriter(const QString& path, const QString& start, int writer, int adds, int deletes) {
    OperationsFile::setLockWaitMs(120'000);  // the test is about lost changes, not about waiting
    const OperationsFile file(path);
    while (!QFile::exists(start)) QThread::msleep(1);
    int deleted = 0;
    for (int i = 0; i < adds; ++i) {
        QString error;
        if (!file.save(addedBy(writer, i), &error)) {
            std::fprintf(stderr, "writer %d, save %d: %s\n", writer, i, qPrintable(error));
            return 1;
        }
        if (i % 4 == 3 && deleted < deletes &&
            file.remove(deletedBy(writer, deleted++), &error) != OperationsFile::DeleteOutcome::Deleted) {
            std::fprintf(stderr, "writer %d, delete %d: %s\n", writer, deleted - 1, qPrintable(error));
            return 2;
        }
    }
    return 0;
}

// Plain text as UTF-16 or UTF-32 writes it, each character in two or four
// bytes, after the byte-order mark an editor puts first.
QByteArray wideText(const QByteArray& mark, const QByteArray& text, int width, bool bigEndian) {
    QByteArray out = mark;
    for (char c : text) {
        QByteArray unit(width, '\0');
        unit[bigEndian ? width - 1 : 0] = c;
        out += unit;
    }
    return out;
}

// Nested folders made one name at a time below folder: levels of them, each
// named by a long name, so that their path soon passes what the system takes
// as text. The descriptor of the deepest; -1 when one could not be made.
int nestedFolders(int folder, const QByteArray& name, int levels) {
    int at = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    for (int i = 0; i < levels && at >= 0; ++i) {
        const int next = ::mkdirat(at, name.constData(), 0755) == 0
                             ? ::openat(at, name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                             : -1;
        ::close(at);
        at = next;
    }
    return at;
}

// Removes what stands at name in folder, a folder with all it holds, one
// name at a time: a tree deeper than a path can name is removed too.
void removeTree(int folder, const char* name) {
    const int inner = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inner < 0) {
        ::unlinkat(folder, name, 0);
        return;
    }
    if (DIR* dir = ::fdopendir(::fcntl(inner, F_DUPFD_CLOEXEC, 0))) {
        QList<QByteArray> names;
        while (const dirent* entry = ::readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names << QByteArray(entry->d_name);
        ::closedir(dir);
        for (const QByteArray& entry : names) removeTree(inner, entry.constData());
    }
    ::close(inner);
    ::unlinkat(folder, name, AT_REMOVEDIR);
}

// Every name in a folder, hidden ones too.
QStringList entriesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

class TestOperationsFile : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        OperationsFile::setWriter({});
        OperationsFile::setLockWaitMs(0);
    }

    void parse_data();
    void parse();
    void lineOfRecord();
    void machines();
    void lists();
    void findOperation_data();
    void findOperation();
    void sortedIndex_data();
    void sortedIndex();
    void sortedListItems_data();
    void sortedListItems();
    void sortedListItemsAsAddedOneAtATime();
    void linesAfterSave_data();
    void linesAfterSave();
    void linesAfterDelete_data();
    void linesAfterDelete();
    void refusedCharacters_data();
    void refusedCharacters();
    void fileCreatedAndRead();
    void saveRewritesTheFile();
    void deleteRewritesTheFile();
    void failedWriteLeavesTheFile();
    void unreadableFileIsNotReplaced();
    void oldTemporaryFileIgnored();
    void editElsewhereSeenAtOnce();
    void unchangedFileNotReadAgain();
    void refusedFileSaidOnce();
    void otherEncodingLeftAlone_data();
    void otherEncodingLeftAlone();
    void lineEnds_data();
    void lineEnds();
    void sameSizeRewriteWithinOneTick_data();
    void sameSizeRewriteWithinOneTick();
    void beyondReadBounds_data();
    void beyondReadBounds();
    void saveRefusedBeyondReadBounds_data();
    void saveRefusedBeyondReadBounds();
    void diskThatDoesNotConfirmTheSave_data();
    void diskThatDoesNotConfirmTheSave();
    void lockHeldByAnotherRun();
    void lockOfAnEndedRunTakenOver();
    void concurrentRunsLoseNothing_data();
    void concurrentRunsLoseNothing();
    void firstOperationsOfAFileNotMadeYet_data();
    void firstOperationsOfAFileNotMadeYet();
    void listsAfterAFirstSave_data();
    void listsAfterAFirstSave();
    void storeThroughLinks_data();
    void storeThroughLinks();
    void storeThroughALinkInAGroupFolder_data();
    void storeThroughALinkInAGroupFolder();
    void setIdBitsNotKept_data();
    void setIdBitsNotKept();
    void lockReplacedWhileHeld_data();
    void lockReplacedWhileHeld();
    void lockInTheFolderTheWalkReached_data();
    void lockInTheFolderTheWalkReached();
    void pathLongerThanTheSystemTakes_data();
    void pathLongerThanTheSystemTakes();
    void lockOwnersInASharedFolder_data();
    void lockOwnersInASharedFolder();
    void changeRemovesLeftovers_data();
    void changeRemovesLeftovers();
    void convertValues_data();
    void convertValues();
    void convertRanges_data();
    void convertRanges();
};

void TestOperationsFile::parse_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");  // empty: unreadable
    QTest::newRow("plain") << "I_End Mill!Carbide@6061#500-800$.002-.004%^"
                           << QStringList{"I", "End Mill", "Carbide", "6061", "500-800", ".002-.004", ""};
    QTest::newRow("power constant") << "M_Drill!HSS@Steel#25-30$.03-.08%1.2500^"
                                    << QStringList{"M", "Drill", "HSS", "Steel", "25-30", ".03-.08", "1.2500"};
    QTest::newRow("all fields empty") << "I_!@#$%^" << QStringList{"I", "", "", "", "", "", ""};
    QTest::newRow("text after the last delimiter ignored")
        << "I_a!b@c#1$2%3^xyz" << QStringList{"I", "a", "b", "c", "1", "2", "3"};
    QTest::newRow("unit letter is the first character")
        << "Ix_a!b@c#1$2%3^" << QStringList{"I", "a", "b", "c", "1", "2", "3"};
    QTest::newRow("a delimiter inside a later field")
        << "I_En!d Mill!Carbide@6061#1-2$3%^" << QStringList{"I", "En", "d Mill!Carbide", "6061", "1-2", "3", ""};
    QTest::newRow("blanks kept") << "I_ Drill !HSS@Steel#1-2$3% 1 ^"
                                 << QStringList{"I", " Drill ", "HSS", "Steel", "1-2", "3", " 1 "};
    QTest::newRow("empty line") << "" << QStringList{};
    QTest::newRow("no power delimiter") << "I_Drill!HSS@Steel#80-100$.001%1.25" << QStringList{};
    QTest::newRow("no unit delimiter") << "IDrill!HSS@Steel#80-100$.001%^" << QStringList{};
    QTest::newRow("a delimiter inside an earlier field") << "I_Dr@ill!HSS@Steel#1$2%^" << QStringList{};
    QTest::newRow("delimiters out of order") << "I_a!b#c@1$2%^" << QStringList{};
    QTest::newRow("text") << "some text" << QStringList{};
}

void TestOperationsFile::parse() {
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    const auto r = OperationRecord::parse(line);
    QCOMPARE(r.has_value(), !fields.isEmpty());
    if (!r) return;
    QCOMPARE((QStringList{r->unitLetter, r->tool, r->toolMaterial, r->material, r->speedRange, r->feedRange,
                          r->powerConstant}),
             fields);
}

void TestOperationsFile::lineOfRecord() {
    const OperationRecord r{"I", "End Mill", "Carbide", "6061", "500-800", ".002-.004", ""};
    QCOMPARE(r.line(), QStringLiteral("I_End Mill!Carbide@6061#500-800$.002-.004%^"));
    const OperationRecord m{"M", "Drill", "HSS", "Steel", "25-30", ".03-.08", "1.2500"};
    QCOMPARE(m.line(), QStringLiteral("M_Drill!HSS@Steel#25-30$.03-.08%1.2500^"));
    QCOMPARE(OperationRecord::parse(m.line()), std::optional<OperationRecord>(m));
}

void TestOperationsFile::machines() {
    QCOMPARE(mx::feeds::machines().size(), 1);
    QCOMPARE(mx::feeds::findMachine("Mill")->dataFile, QStringLiteral("Mill.dat"));
    QVERIFY(!mx::feeds::findMachine("../Mill").has_value());
    QVERIFY(!mx::feeds::findMachine("mill").has_value());
}

void TestOperationsFile::lists() {
    // Each name once, in file order, exact comparison, no empty name, only
    // readable lines of the unit letter.
    QCOMPARE(mx::feeds::tools(kLines, "I"), (QStringList{"Drill", "end mill", "Tap", "drill"}));
    QCOMPARE(mx::feeds::tools(kLines, "M"), (QStringList{"Drill"}));
    QCOMPARE(mx::feeds::tools(kLines, "X"), QStringList{});
    QCOMPARE(mx::feeds::toolMaterials(kLines, "I", "Drill"), (QStringList{"HSS", "Carbide"}));
    QCOMPARE(mx::feeds::toolMaterials(kLines, "M", "Drill"), (QStringList{"HSS"}));
    QCOMPARE(mx::feeds::toolMaterials(kLines, "I", "DRILL"), QStringList{});
    QCOMPARE(mx::feeds::toolMaterials(kLines, "I", ""), (QStringList{"HSS"}));
    QCOMPARE(mx::feeds::materials(kLines, "I", "Drill", "HSS"), (QStringList{"Steel", "Brass"}));
    QCOMPARE(mx::feeds::materials(kLines, "I", "Drill", "Carbide"), (QStringList{"Steel"}));
    QCOMPARE(mx::feeds::materials(kLines, "I", "Tap", "Carbide"), QStringList{});
}

void TestOperationsFile::findOperation_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("loaded");  // speed, feed, power ("-": not loaded); empty: no match
    // Three lines match: the last one's ranges, the last non-zero constant.
    QTest::newRow("last match wins, zero constant skipped")
        << "I" << QStringList{"Drill", "HSS", "Steel"} << QStringList{"95-125", ".002-.005", "1.5"};
    QTest::newRow("constant 0 not loaded") << "I" << QStringList{"Drill", "HSS", "Brass"}
                                           << QStringList{"100-150", ".002-.005", "-"};
    QTest::newRow("empty constant not loaded") << "M" << QStringList{"Drill", "HSS", "Steel"}
                                               << QStringList{"25-30", ".03-.08", "-"};
    QTest::newRow("constant loaded") << "I" << QStringList{"Drill", "Carbide", "Steel"}
                                     << QStringList{"200-300", ".002-.004", "1"};
    QTest::newRow("case counts") << "I" << QStringList{"drill", "HSS", "Steel"} << QStringList{"1-2", "3-4", "-"};
    QTest::newRow("other units") << "M" << QStringList{"Tap", "HSS", "Brass"} << QStringList{};
    QTest::newRow("no such material") << "I" << QStringList{"Drill", "HSS", "Iron"} << QStringList{};
}

void TestOperationsFile::findOperation() {
    QFETCH(QString, unit);
    QFETCH(QStringList, names);
    QFETCH(QStringList, loaded);
    const auto found = mx::feeds::findOperation(kLines, unit, names[0], names[1], names[2]);
    QCOMPARE(found.has_value(), !loaded.isEmpty());
    if (!found) return;
    QCOMPARE(found->speedRange, loaded[0]);
    QCOMPARE(found->feedRange, loaded[1]);
    QCOMPARE(found->powerConstant.value_or("-"), loaded[2]);
}

void TestOperationsFile::sortedIndex_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    const QStringList list{"", "Drill", "end mill", "Tap"};
    QTest::newRow("empty list") << QStringList{} << "Drill" << 0;
    QTest::newRow("at the end") << list << "tool" << 4;
    QTest::newRow("after the empty item") << list << "apple" << 1;
    QTest::newRow("case ignored") << list << "EXTRA" << 3;
    QTest::newRow("same letters after the one listed") << list << "DRILL" << 2;
    QTest::newRow("empty name after the empty item") << list << "" << 1;
}

void TestOperationsFile::sortedIndex() {
    QFETCH(QStringList, items);
    QFETCH(QString, name);
    QFETCH(int, index);
    QCOMPARE(mx::feeds::sortedIndex(items, name), index);
}

void TestOperationsFile::sortedListItems_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("kept");  // "-": none
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("keptIndex");
    QTest::newRow("no names, no name in use") << QStringList{} << "-" << QStringList{} << -1;
    QTest::newRow("case ignored, equals in their order")
        << QStringList{"Tap", "drill", "end mill", "Drill"} << "-" << QStringList{"drill", "Drill", "end mill", "Tap"}
        << -1;
    QTest::newRow("empty name in use first") << QStringList{"Tap", "Drill"} << "" << QStringList{"", "Drill", "Tap"}
                                             << 0;
    QTest::newRow("name in use ahead of its equals")
        << QStringList{"drill", "Bore", "Drill"} << "DRILL" << QStringList{"Bore", "DRILL", "drill", "Drill"} << 1;
    QTest::newRow("name in use listed once") << QStringList{"Tap", "Bore", "Reamer"} << "Reamer"
                                             << QStringList{"Bore", "Reamer", "Tap"} << 1;
    QTest::newRow("name in use last") << QStringList{"Bore", "Drill"} << "tap" << QStringList{"Bore", "Drill", "tap"}
                                      << 2;
    QTest::newRow("digits and blanks before letters")
        << QStringList{"b", "1 Drill", " Tap", "A"} << "-" << QStringList{" Tap", "1 Drill", "A", "b"} << -1;
}

void TestOperationsFile::sortedListItems() {
    QFETCH(QStringList, names);
    QFETCH(QString, kept);
    QFETCH(QStringList, items);
    QFETCH(int, keptIndex);
    const ListItems out = mx::feeds::sortedListItems(names, kept == "-" ? std::nullopt : std::optional<QString>(kept));
    QCOMPARE(out.items, items);
    QCOMPARE(out.keptIndex, keptIndex);
}

// Against the list filled one name at a time, each put in after the items
// that sort before it or equal to it, skipping a name already listed.
void TestOperationsFile::sortedListItemsAsAddedOneAtATime() {
    const QStringList pool{"drill", "Drill", "DRILL", "tap", "Tap", "end mill", "End Mill", "",
                           "\u00c4rger", "\u00e4rger", "z", "Z", "1", "a b", "ab", "_"};
    quint32 seed = 7;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int round = 0; round < 300; ++round) {
        QStringList names;
        for (int n = int(next() % 12); n > 0; --n) {
            const QString name = pool[int(next() % pool.size())];
            if (!name.isEmpty() && !names.contains(name)) names << name;
        }
        const bool haveKept = next() % 3 != 0;
        const QString kept = pool[int(next() % pool.size())];
        QStringList byOne;
        int keptAt = -1;
        if (haveKept) {
            byOne << kept;
            keptAt = 0;
        }
        for (const QString& name : names) {
            if (byOne.contains(name)) continue;
            const int at = mx::feeds::sortedIndex(byOne, name);
            byOne.insert(at, name);
            if (keptAt >= at) ++keptAt;
        }
        const ListItems out = mx::feeds::sortedListItems(names, haveKept ? std::optional<QString>(kept) : std::nullopt);
        QCOMPARE(out.items, byOne);
        QCOMPARE(out.keptIndex, keptAt);
    }
}

void TestOperationsFile::linesAfterSave_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QStringList>("after");
    const QString a = "I_Drill!HSS@Steel#80-100$.001-.003%^";
    const QString b = "I_Tap!HSS@Brass#50-60$.001-.002%^";
    const QString r = "I_End Mill!Carbide@6061#500-800$.002-.004%^";
    QTest::newRow("first save") << QStringList{} << r << QStringList{r};
    QTest::newRow("added last") << QStringList{a, b} << r << QStringList{a, b, r};
    QTest::newRow("identical line moves to the end") << QStringList{a, r, b} << r << QStringList{a, b, r};
    QTest::newRow("every identical line goes") << QStringList{r, a, r} << r << QStringList{a, r};
    QTest::newRow("empty lines dropped") << QStringList{"", a, "", b} << r << QStringList{a, b, r};
    QTest::newRow("other ranges for the same names stay")
        << QStringList{r} << "I_End Mill!Carbide@6061#600-900$.002-.004%^"
        << QStringList{r, "I_End Mill!Carbide@6061#600-900$.002-.004%^"};
    QTest::newRow("constant compared as text")
        << QStringList{"I_Drill!HSS@Steel#80-100$.001-.003%1^"} << "I_Drill!HSS@Steel#80-100$.001-.003%1.0000^"
        << QStringList{"I_Drill!HSS@Steel#80-100$.001-.003%1^", "I_Drill!HSS@Steel#80-100$.001-.003%1.0000^"};
    QTest::newRow("unreadable lines kept") << QStringList{"junk", a} << r << QStringList{"junk", a, r};
}

void TestOperationsFile::linesAfterSave() {
    QFETCH(QStringList, lines);
    QFETCH(QString, saved);
    QFETCH(QStringList, after);
    QCOMPARE(mx::feeds::linesAfterSave(lines, record(saved)), after);
}

void TestOperationsFile::linesAfterDelete_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QStringList>("after");  // {"<none>"}: no line matches
    const QString a = "I_Drill!HSS@Steel#80-100$.001-.003%^";
    const QString b = "I_Tap!HSS@Brass#50-60$.001-.002%^";
    const QString r = "I_End Mill!Carbide@6061#500-800$.002-.004%1^";
    const QStringList none{"<none>"};
    QTest::newRow("deleted") << QStringList{a, r, "", b} << r << QStringList{a, b};
    QTest::newRow("every copy") << QStringList{r, a, r} << r << QStringList{a};
    QTest::newRow("the only line") << QStringList{r} << r << QStringList{};
    QTest::newRow("constant by its number")
        << QStringList{a, r} << "I_End Mill!Carbide@6061#500-800$.002-.004%1.0000^" << QStringList{a};
    QTest::newRow("empty constant counts as 0")
        << QStringList{"I_Drill!HSS@Steel#80-100$.001-.003%0^", b} << a << QStringList{b};
    QTest::newRow("0 matches an empty constant") << QStringList{a, b} << "I_Drill!HSS@Steel#80-100$.001-.003%0^"
                                                 << QStringList{b};
    QTest::newRow("other constant") << QStringList{a, r} << "I_End Mill!Carbide@6061#500-800$.002-.004%2^" << none;
    QTest::newRow("case counts") << QStringList{a, r} << "I_end mill!Carbide@6061#500-800$.002-.004%1^" << none;
    QTest::newRow("other units") << QStringList{a, r} << "M_End Mill!Carbide@6061#500-800$.002-.004%1^" << none;
    QTest::newRow("range as text") << QStringList{a} << "I_Drill!HSS@Steel#080-100$.001-.003%^" << none;
    QTest::newRow("empty boxes match nothing") << QStringList{a, "", b} << "I_!@#$%^" << none;
    QTest::newRow("unreadable lines kept") << QStringList{"junk", a} << a << QStringList{"junk"};
}

void TestOperationsFile::linesAfterDelete() {
    QFETCH(QStringList, lines);
    QFETCH(QString, deleted);
    QFETCH(QStringList, after);
    const auto kept = mx::feeds::linesAfterDelete(lines, record(deleted));
    QCOMPARE(kept.value_or(QStringList{"<none>"}), after);
}

void TestOperationsFile::refusedCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refused");
    QTest::newRow("plain name") << "Stainless-406 (annealed)." << "";
    QTest::newRow("range") << ".002-.004" << "";
    QTest::newRow("each delimiter") << "a_b!c@d#e$f%g^h" << "_!@#$%^";
    QTest::newRow("each once, in order") << "%x_%_" << "%_";
    QTest::newRow("tab") << QString("a\tb") << QString("\t");
    QTest::newRow("carriage return and delete") << QString("a\rb\x7f") << QString("\r\x7f");
    QTest::newRow("degree sign allowed") << QString::fromUtf8("45\xC2\xB0") << "";
    // The file is Windows-1252: what it has no byte for would be stored as "?".
    QTest::newRow("euro sign, accents, curly quotes held")
        << QString::fromUtf8("Fr\xC3\xA4ser \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D \xC3\xBF") << "";
    QTest::newRow("omega") << QString::fromUtf8("Drill \xCE\xA9") << QString::fromUtf8("\xCE\xA9");
    QTest::newRow("an emoji is one character, once")
        << QString::fromUtf8("Bolt \xF0\x9F\x94\xA9 \xF0\x9F\x94\xA9") << QString::fromUtf8("\xF0\x9F\x94\xA9");
    QTest::newRow("a lone surrogate") << QString(QChar(0xD800)) << QString(QChar(0xD800));
    QTest::newRow("delimiter and omega in order") << QString::fromUtf8("\xCE\xA9#") << QString::fromUtf8("\xCE\xA9#");
}

void TestOperationsFile::refusedCharacters() {
    QFETCH(QString, text);
    QFETCH(QString, refused);
    QCOMPARE(mx::feeds::refusedCharacters(text), refused);
    if (refused.isEmpty()) return;
    const QString message = mx::feeds::refusedCharactersMessage(refused);
    for (QChar ch : refused)
        if (ch.category() != QChar::Other_Control) QVERIFY2(message.contains(ch), qPrintable(message));
    // Shown whole, never as the "?" the file would have held.
    QVERIFY2(!message.contains('?'), qPrintable(message));
    QCOMPARE(message.contains("control characters"), refused.contains(QRegularExpression("[\\x00-\\x1f\\x7f]")));
}

void TestOperationsFile::fileCreatedAndRead() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Mill.dat");
    const OperationsFile file(path);
    QCOMPARE(file.read(), std::optional<QStringList>(QStringList{}));  // missing: no operations
    QVERIFY(file.ensureExists());
    QCOMPARE(fileBytes(path), QByteArray());
    writeBytes(path, "I_a!b@c#1-2$3%^\r\nM_d!e@f#4$5%6^\n");
    QVERIFY(file.ensureExists());  // an existing file is not changed
    QCOMPARE(fileBytes(path), QByteArray("I_a!b@c#1-2$3%^\r\nM_d!e@f#4$5%6^\n"));
    QCOMPARE(file.lines(), (QStringList{"I_a!b@c#1-2$3%^", "M_d!e@f#4$5%6^"}));

    QString error;
    QVERIFY(!OperationsFile(dir.filePath("gone/Mill.dat")).ensureExists(&error));
    QVERIFY(!error.isEmpty());
}

void TestOperationsFile::saveRewritesTheFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Mill.dat");
    const OperationsFile file(path);
    const OperationRecord r{"I", "End Mill", "Carbide", "6061", "500-800", ".002-.004", ""};
    QVERIFY(file.save(r));  // a missing file is created
    QCOMPARE(fileBytes(path), QByteArray("I_End Mill!Carbide@6061#500-800$.002-.004%^\r\n"));

    writeBytes(path, "I_End Mill!Carbide@6061#500-800$.002-.004%^\n\nI_Tap!HSS@Brass#50-60$.001%^\r\n");
    QVERIFY(file.save(r));
    QCOMPARE(fileBytes(path),
             QByteArray("I_Tap!HSS@Brass#50-60$.001%^\r\nI_End Mill!Carbide@6061#500-800$.002-.004%^\r\n"));

    // Windows-1252 bytes.
    QVERIFY(file.save(OperationRecord{"M", "Fr\u00e4ser", "HSS", "Stahl", "20-30", ".1", "2"}));
    QVERIFY(fileBytes(path).endsWith("M_Fr\xe4ser!HSS@Stahl#20-30$.1%2^\r\n"));
}

void TestOperationsFile::deleteRewritesTheFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Mill.dat");
    const OperationsFile file(path);
    const QByteArray before = "I_a!b@c#1-2$3%^\r\n\r\nI_d!e@f#4$5%1.0000^\r\n";
    writeBytes(path, before);

    QCOMPARE(file.remove(OperationRecord{"I", "d", "e", "f", "4", "5", "2"}), OperationsFile::DeleteOutcome::NotFound);
    QCOMPARE(fileBytes(path), before);

    QCOMPARE(file.remove(OperationRecord{"I", "d", "e", "f", "4", "5", "1"}), OperationsFile::DeleteOutcome::Deleted);
    QCOMPARE(fileBytes(path), QByteArray("I_a!b@c#1-2$3%^\r\n"));

    QCOMPARE(file.remove(OperationRecord{"I", "a", "b", "c", "1-2", "3", ""}), OperationsFile::DeleteOutcome::Deleted);
    QCOMPARE(fileBytes(path), QByteArray());

    QFile::remove(path);  // removed meanwhile: nothing to delete, nothing created
    QCOMPARE(file.remove(OperationRecord{"I", "a", "b", "c", "1-2", "3", ""}), OperationsFile::DeleteOutcome::NotFound);
    QVERIFY(!QFile::exists(path));
}

void TestOperationsFile::failedWriteLeavesTheFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Mill.dat");
    const QByteArray before = "I_a!b@c#1-2$3%^\r\n";
    writeBytes(path, before);
    QString seenPath;
    OperationsFile::setWriter([&](const QString& p, const QStringList&, QString* error) {
        seenPath = p;
        if (error) *error = QStringLiteral("No space left on device");
        return false;
    });
    const OperationsFile file(path);
    QString error;
    QVERIFY(!file.save(OperationRecord{"I", "x", "y", "z", "1", "2", ""}, &error));
    QCOMPARE(error, QStringLiteral("No space left on device"));
    QCOMPARE(seenPath, path);
    QCOMPARE(fileBytes(path), before);

    error.clear();
    QCOMPARE(file.remove(OperationRecord{"I", "a", "b", "c", "1-2", "3", ""}, &error),
             OperationsFile::DeleteOutcome::Failed);
    QCOMPARE(error, QStringLiteral("No space left on device"));
    QCOMPARE(fileBytes(path), before);

    OperationsFile::setWriter({});  // the shared writer again
    QVERIFY(file.save(OperationRecord{"I", "x", "y", "z", "1", "2", ""}));
    QCOMPARE(fileBytes(path), before + "I_x!y@z#1$2%^\r\n");
}

void TestOperationsFile::unreadableFileIsNotReplaced() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Mill.dat");
    QVERIFY(QDir(dir.path()).mkdir("Mill.dat"));  // exists, but cannot be read as a file
    const OperationsFile file(path);
    QString error;
    QVERIFY(!file.read(&error).has_value());
    QVERIFY(!error.isEmpty());
    QCOMPARE(file.lines(), QStringList{});
    QVERIFY(!file.save(OperationRecord{"I", "x", "y", "z", "1", "2", ""}, &error));
    QVERIFY(QFileInfo(path).isDir());
}

void TestOperationsFile::oldTemporaryFileIgnored() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Mill.dat");
    writeBytes(path, "I_a!b@c#1-2$3%^\r\n");
    writeBytes(dir.filePath("Mill.tmp"), "I_old!half@written#1$2%^\r\n");
    const OperationsFile file(path);
    QVERIFY(file.save(OperationRecord{"I", "x", "y", "z", "1", "2", ""}));
    QCOMPARE(fileBytes(path), QByteArray("I_a!b@c#1-2$3%^\r\nI_x!y@z#1$2%^\r\n"));
    QCOMPARE(fileBytes(dir.filePath("Mill.tmp")), QByteArray("I_old!half@written#1$2%^\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"Mill.dat", "Mill.tmp"}));
}

void TestOperationsFile::editElsewhereSeenAtOnce() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Mill.dat");
    writeBytes(path, "I_Drill!HSS@Steel#80-100$.001-.003%^\r\n");
    const OperationsFile file(path);
    QCOMPARE(file.operations().tools("I"), QStringList{"Drill"});
    // Another program rewrites it in place, the same size, at once.
    writeBytes(path, "I_Drill!HSS@Brass#80-100$.001-.003%^\r\n");
    QCOMPARE(file.operations().materials("I", "Drill", "HSS"), QStringList{"Brass"});
    // ...or puts another file in its place.
    writeBytes(dir.filePath("new"), "I_Tap!HSS@Brass#50-60$.001-.002%^\r\n");
    QVERIFY(QFile::remove(path) && QFile::rename(dir.filePath("new"), path));
    QCOMPARE(file.operations().tools("I"), QStringList{"Tap"});
    QVERIFY(QFile::remove(path));
    QCOMPARE(file.operations().tools("I"), QStringList{});
    // A save starts from what is on the disk now.
    writeBytes(path, "I_Tap!HSS@Brass#50-60$.001-.002%^\r\n");
    QVERIFY(file.save(OperationRecord{"I", "x", "y", "z", "1", "2", ""}));
    QCOMPARE(fileBytes(path), QByteArray("I_Tap!HSS@Brass#50-60$.001-.002%^\r\nI_x!y@z#1$2%^\r\n"));
    QCOMPARE(file.operations().tools("I"), (QStringList{"Tap", "x"}));
}

void TestOperationsFile::unchangedFileNotReadAgain() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Mill.dat");
    writeBytes(path, "I_Drill!HSS@Steel#80-100$.001-.003%^\r\n");
    // A file changed a moment ago is read again each time, since a second
    // change could leave its times as they were; one that has settled is not.
    QThread::msleep(2100);
    const OperationsFile file(path);
    const QString* read = file.operations().lines().constData();
    QCOMPARE(file.operations().lines().constData(), read);
    QCOMPARE(file.operations().tools("I"), QStringList{"Drill"});
    writeBytes(path, "I_Drill!HSS@Steel#80-100$.001-.003%^\r\nI_Tap!HSS@Brass#50-60$.001-.002%^\r\n");
    QCOMPARE(file.operations().tools("I"), (QStringList{"Drill", "Tap"}));
}

void TestOperationsFile::refusedFileSaidOnce() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Mill.dat");
    const QByteArray record = "I_Drill!HSS@Steel#80-100$.001-.003%^\r\n";
    const QByteArray tooLarge = record.repeated(int(4 * 1024 * 1024 / record.size()) + 1);
    writeBytes(path, tooLarge);
    const OperationsFile file(path);
    QString refusal;
    QCOMPARE(file.operations(&refusal).tools("I"), QStringList{});
    QVERIFY2(refusal.contains("more than 4 MiB"), qPrintable(refusal));
    for (int again = 0; again < 2; ++again) {
        refusal.clear();
        QCOMPARE(file.operations(&refusal).lines(), QStringList{});
        QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
    }
    QString error;
    QVERIFY(!file.save(OperationRecord{"I", "x", "y", "z", "1", "2", ""}, &error));
    QVERIFY(error.contains("more than 4 MiB"));
    QCOMPARE(file.remove(OperationRecord{"I", "Drill", "HSS", "Steel", "80-100", ".001-.003", ""}),
             OperationsFile::DeleteOutcome::Failed);
    QCOMPARE(fileBytes(path), tooLarge);
    // Mended, then refused again: said again.
    writeBytes(path, record);
    QCOMPARE(file.operations(&refusal).tools("I"), QStringList{"Drill"});
    QVERIFY(refusal.isEmpty());
    writeBytes(path, "I_" + QByteArray(40000, 'x') + "!HSS@Steel#1$2%^\r\n");
    QCOMPARE(file.operations(&refusal).tools("I"), QStringList{});
    QVERIFY2(refusal.contains("Line 1 holds more than 32767 characters"), qPrintable(refusal));
}

void TestOperationsFile::otherEncodingLeftAlone_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");  // empty: read as ever
    QTest::addColumn<QStringList>("tools");
    const QByteArray two = "I_Drill!HSS@Steel#80-100$.001-.003%^\r\nI_Tap!HSS@Brass#50-60$.001-.002%^\r\n";
    auto marked = [](const char* encoding) {
        return QStringLiteral("It was saved as %1 (it begins with a byte-order mark); save it as Windows-1252 text.")
            .arg(QLatin1String(encoding));
    };
    auto nul = [](int line) {
        return QStringLiteral("Line %1 holds a NUL byte, which no text file holds; save it as Windows-1252 text.")
            .arg(line);
    };
    QTest::newRow("UTF-16, little-endian") << wideText("\xFF\xFE", two, 2, false) << marked("UTF-16")
                                           << QStringList{};
    QTest::newRow("UTF-16, big-endian") << wideText("\xFE\xFF", two, 2, true) << marked("UTF-16") << QStringList{};
    QTest::newRow("UTF-8 with its mark") << "\xEF\xBB\xBF" + two << marked("UTF-8") << QStringList{};
    QTest::newRow("UTF-32, little-endian")
        << wideText(QByteArray("\xFF\xFE\0\0", 4), two, 4, false) << marked("UTF-32") << QStringList{};
    QTest::newRow("UTF-32, big-endian")
        << wideText(QByteArray("\0\0\xFE\xFF", 4), two, 4, true) << marked("UTF-32") << QStringList{};
    QTest::newRow("UTF-16 without a mark") << wideText({}, two, 2, false) << nul(1) << QStringList{};
    QTest::newRow("a NUL byte in the second line")
        << "I_Drill!HSS@Steel#80-100$.001-.003%^\r\nI_Ta" + QByteArray(1, '\0') + "p!HSS@Brass#50-60$.001%^\r\n"
        << nul(2) << QStringList{};
    // The same bytes anywhere but at the start are Windows-1252 letters.
    QTest::newRow("the marks' letters inside names")
        << QByteArray("I_\xEF\xBB\xBF" "Drill!HSS@Steel#80-100$.001-.003%^\r\n"
                      "I_\xFF\xFETap!HSS@Brass#50-60$.001-.002%^\r\n")
        << QString() << QStringList{"\u00EF\u00BB\u00BF" "Drill", "\u00FF\u00FETap"};
    QTest::newRow("plain") << two << QString() << QStringList{"Drill", "Tap"};
}

// A file saved in another encoding is not read as Windows-1252: the reader
// names the encoding, nothing is listed, and a save or a delete, which would
// rewrite it from what was read, leaves it byte for byte.
void TestOperationsFile::otherEncodingLeftAlone() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QFETCH(QStringList, tools);
    QTemporaryDir dir;
    const QString path = dir.filePath("Mill.dat");
    writeBytes(path, bytes);
    const OperationsFile file(path);
    QString refusal;
    QCOMPARE(file.operations(&refusal).tools("I"), tools);
    QCOMPARE(refusal, reason);
    QString error;
    QCOMPARE(file.read(&error).has_value(), reason.isEmpty());
    const OperationRecord bore{"I", "Bore", "Carbide", "Steel", "1", "2", ""};
    ChangeFailure failure = ChangeFailure::None;
    if (reason.isEmpty()) {
        QVERIFY(file.save(bore, &error, &failure));
        QCOMPARE(fileBytes(path), bytes + "I_Bore!Carbide@Steel#1$2%^\r\n");
        return;
    }
    QCOMPARE(error, reason);
    error.clear();
    QVERIFY(!file.save(bore, &error, &failure));
    QCOMPARE(error, reason);
    QCOMPARE(failure, ChangeFailure::CannotRead);
    error.clear();
    failure = ChangeFailure::None;
    QCOMPARE(file.remove(OperationRecord{"I", "Drill", "HSS", "Steel", "80-100", ".001-.003", ""}, &error, &failure),
             OperationsFile::DeleteOutcome::Failed);
    QCOMPARE(error, reason);
    QCOMPARE(failure, ChangeFailure::CannotRead);
    QCOMPARE(fileBytes(path), bytes);
}

void TestOperationsFile::lineEnds_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("tools");
    const QByteArray a = "I_Drill!HSS@Steel#80-100$.001-.003%^", b = "I_Tap!HSS@Brass#50-60$.001-.002%^",
                     c = "I_Ream!HSS@Steel#30-40$.002%^";
    const QStringList all{"Drill", "Tap", "Ream"};
    QTest::newRow("CR LF") << a + "\r\n" + b + "\r\n" + c + "\r\n" << all;
    QTest::newRow("LF") << a + "\n" + b + "\n" + c + "\n" << all;
    QTest::newRow("CR only") << a + "\r" + b + "\r" + c + "\r" << all;
    QTest::newRow("CR only, no last end") << a + "\r" + b + "\r" + c << all;
    QTest::newRow("mixed") << a + "\r" + b + "\r\n" + c + "\n" << all;
    QTest::newRow("CR only with blank lines") << a + "\r\r" + b + "\r\r\r" + c + "\r" << all;
    QTest::newRow("LF CR is two ends") << a + "\n\r" + b + "\n\r" + c << all;
}

// Whichever line ends the file has, each operation is listed, and the next
// save writes them all back with CR LF.
void TestOperationsFile::lineEnds() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, tools);
    QTemporaryDir dir;
    const QString path = dir.filePath("Mill.dat");
    writeBytes(path, bytes);
    const OperationsFile file(path);
    QCOMPARE(file.operations().tools("I"), tools);
    QCOMPARE(file.operations().find("I", "Ream", "HSS", "Steel")->speedRange, QStringLiteral("30-40"));
    QVERIFY(file.save(OperationRecord{"I", "Bore", "Carbide", "Steel", "1", "2", ""}));
    QCOMPARE(fileBytes(path), QByteArray("I_Drill!HSS@Steel#80-100$.001-.003%^\r\n"
                                         "I_Tap!HSS@Brass#50-60$.001-.002%^\r\n"
                                         "I_Ream!HSS@Steel#30-40$.002%^\r\n"
                                         "I_Bore!Carbide@Steel#1$2%^\r\n"));
}

void TestOperationsFile::sameSizeRewriteWithinOneTick_data() {
    QTest::addColumn<int>("firstReadMs");   // after the file's time
    QTest::addColumn<int>("secondReadMs");  // after the file's time
    QTest::addColumn<bool>("timeMoves");    // the rewrite shows in the file's time
    QTest::addColumn<bool>("readAgain");
    QTest::newRow("rewritten in the tick it was read in") << 100 << 900 << false << true;
    QTest::newRow("read 1.9 s after its change, rewritten unseen") << 1900 << 9000 << false << true;
    QTest::newRow("read 2 s after its change, to the nanosecond") << 2000 << 9000 << false << true;
    QTest::newRow("read 2.5 s after its change, nothing seen since") << 2500 << 9000 << false << false;
    QTest::newRow("read when settled, rewritten in a later tick") << 2500 << 9000 << true << true;
}

// A file system whose times tick in whole seconds (or two) can show a file
// rewritten to the same size within one tick exactly as it was: the index
// reads again a file that had changed within 2 s of its last read, and
// trusts the times of one that had settled. The file's state and the clock
// are the test's own here.
void TestOperationsFile::sameSizeRewriteWithinOneTick() {
    QFETCH(int, firstReadMs);
    QFETCH(int, secondReadMs);
    QFETCH(bool, timeMoves);
    QFETCH(bool, readAgain);
    QTemporaryDir dir;
    const QString path = dir.filePath("Mill.dat");
    const QByteArray before = "I_Drill!HSS@Steel#80-100$.001-.003%^\r\n";
    const QByteArray after = "I_Drill!HSS@Brass#80-100$.001-.003%^\r\n";
    QCOMPARE(after.size(), before.size());
    writeBytes(path, before);
    constexpr qint64 kTick = 1'765'000'000'000'000'000;  // whole seconds: a coarse file time
    constexpr qint64 kMs = 1'000'000;
    OperationsFile::DiskState state{true, true, 2049, 131, before.size(), kTick, kTick};
    qint64 now = kTick + firstReadMs * kMs;
    OperationsFile file(path);
    file.setStateProbe([&](const QString&) { return state; });
    file.setClock([&] { return now; });
    QCOMPARE(file.operations().materials("I", "Drill", "HSS"), QStringList{"Steel"});
    const QString* firstRead = file.operations().lines().constData();

    writeBytes(path, after);
    if (timeMoves) state.modifiedNs = state.changedNs = kTick + 2000 * kMs;
    now = kTick + secondReadMs * kMs;
    QCOMPARE(file.operations().materials("I", "Drill", "HSS"), QStringList{readAgain ? "Brass" : "Steel"});
    QCOMPARE(file.operations().lines().constData() == firstRead, !readAgain);
}

void TestOperationsFile::beyondReadBounds_data() {
    QTest::addColumn<QList<int>>("lengths");  // of the lines
    QTest::addColumn<int>("failure");         // ChangeFailure
    QTest::addColumn<QString>("inReason");
    const int none = int(ChangeFailure::None);
    QTest::newRow("no lines") << QList<int>{} << none << "";
    QTest::newRow("a line of 32767") << QList<int>{5, 32767, 0} << none << "";
    QTest::newRow("a line of 32768") << QList<int>{5, 32768, 0} << int(ChangeFailure::LineTooLong)
                                     << "Its line 2 would hold 32768 characters, more than the 32767";
    // 4096 lines of 1022 characters and CR LF: 4,194,304 bytes, 4 MiB exactly.
    QTest::newRow("4 MiB exactly") << QList<int>(4096, 1022) << none << "";
    QTest::newRow("4 MiB and an empty line") << QList<int>(4096, 1022) + QList<int>{0}
                                             << int(ChangeFailure::TooLarge)
                                             << "It would hold 4194306 bytes, more than the 4 MiB";
    QTest::newRow("4 MiB and a character") << QList<int>(4095, 1022) + QList<int>{1023}
                                           << int(ChangeFailure::TooLarge) << "4194305 bytes";
}

void TestOperationsFile::beyondReadBounds() {
    QFETCH(QList<int>, lengths);
    QFETCH(int, failure);
    QFETCH(QString, inReason);
    QStringList lines;
    for (int n : lengths) lines << QString(n, 'x');
    const auto refused = mx::feeds::beyondReadBounds(lines);
    QCOMPARE(refused ? int(refused->failure) : int(ChangeFailure::None), failure);
    if (refused) QVERIFY2(refused->reason.contains(inReason), qPrintable(refused->reason));
    // What passes is read back whole by the reader.
    if (!refused) QCOMPARE(mx::textLinesFromBytes(mx::textFileBytes(lines)), std::optional(lines));
}

void TestOperationsFile::saveRefusedBeyondReadBounds_data() {
    QTest::addColumn<qsizetype>("fileSize");  // of short records before the save
    QTest::addColumn<int>("toolLength");       // of the saved record's tool
    QTest::addColumn<int>("failure");          // ChangeFailure; None: saved
    // A saved line is 18 characters and its tool: "I_" tool "!HSS@Steel#1$2%^".
    const qsizetype mib4 = 4 * 1024 * 1024;
    QTest::newRow("filled to 4 MiB exactly") << mib4 - 40 << 20 << int(ChangeFailure::None);
    QTest::newRow("one byte beyond 4 MiB") << mib4 - 40 << 21 << int(ChangeFailure::TooLarge);
    QTest::newRow("just under 4 MiB, a short record") << mib4 - 10 << 4 << int(ChangeFailure::TooLarge);
    QTest::newRow("a line of 32767 characters") << qsizetype(0) << 32749 << int(ChangeFailure::None);
    QTest::newRow("a line of 32768 characters") << qsizetype(0) << 32750 << int(ChangeFailure::LineTooLong);
}

// A save the reader would refuse afterwards is refused before anything is
// written: the file stays byte for byte and still lists its operations.
void TestOperationsFile::saveRefusedBeyondReadBounds() {
    QFETCH(qsizetype, fileSize);
    QFETCH(int, toolLength);
    QFETCH(int, failure);
    QTemporaryDir dir;
    const QString path = dir.filePath("Mill.dat");
    // Records of 38 bytes with their CR LF, and a last one of 23 or more to
    // come out even.
    QByteArray before;
    const QByteArray filler = "I_Drill!HSS@Steel#80-100$.001-.003%^\r\n";
    while (fileSize - (before.size() + filler.size()) >= 23) before += filler;
    if (before.size() < fileSize)
        before += "I_Tap!HSS@Brass#1$2%^" + QByteArray(fileSize - before.size() - 23, '0') + "\r\n";
    QCOMPARE(before.size(), fileSize);
    writeBytes(path, before);
    const OperationsFile file(path);
    QCOMPARE(file.operations().tools("I").isEmpty(), fileSize == 0);
    const OperationRecord added{"I", QString(toolLength, 'T'), "HSS", "Steel", "1", "2", ""};
    QCOMPARE(added.line().size(), 18 + toolLength);
    QString error;
    ChangeFailure seen = ChangeFailure::CannotWrite;
    const bool saved = file.save(added, &error, &seen);
    QCOMPARE(int(seen), failure);
    QCOMPARE(saved, failure == int(ChangeFailure::None));
    if (!saved) {
        QVERIFY2(error.contains(failure == int(ChangeFailure::TooLarge) ? "4 MiB" : "32767"), qPrintable(error));
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(file.operations().tools("I").isEmpty(), fileSize == 0);
    } else {
        QCOMPARE(fileBytes(path), before + added.line().toLatin1() + "\r\n");
        QString refusal;
        QCOMPARE(file.operations(&refusal).tools("I").last(), added.tool);
        QVERIFY(refusal.isEmpty());
        QCOMPARE(OperationsFile(path).read().has_value(), true);
    }
}

// A save whose new file is in place when the sync of its folder fails is
// made: it is said to be stored, with the doubt about a power cut, never
// that the file was left as it was; the file and the lists hold it.
void TestOperationsFile::diskThatDoesNotConfirmTheSave_data() {
    QTest::addColumn<bool>("syncFails");
    QTest::newRow("the disk confirms it") << false;
    QTest::newRow("the folder's sync fails") << true;
}
void TestOperationsFile::diskThatDoesNotConfirmTheSave() {
    QFETCH(bool, syncFails);
    QTemporaryDir dir;
    const QString path = dir.filePath("Mill.dat");
    const QByteArray before = "I_Drill!HSS@Steel#80-100$.001-.003%^\r\n";
    writeBytes(path, before);
    const OperationsFile file(path);
    const OperationRecord added{"I", "Tap", "HSS", "Brass", "1", "2", ""};
    QString error;
    ChangeFailure seen = ChangeFailure::None;
    bool saved = false;
    {
        std::optional<mx::InjectedFolderSyncFailure> failing;
        if (syncFails) failing.emplace(EIO);
        saved = file.save(added, &error, &seen);
    }
    QCOMPARE(saved, !syncFails);
    QCOMPARE(seen, syncFails ? ChangeFailure::NotSynced : ChangeFailure::None);
    QCOMPARE(error, syncFails ? QStringLiteral("The change was stored, but the disk did not confirm it "
                                               "(Input/output error); it may not survive a power cut.")
                              : QString());
    QCOMPARE(fileBytes(path), before + "I_Tap!HSS@Brass#1$2%^\r\n");
    QCOMPARE(file.operations().tools("I"), (QStringList{"Drill", "Tap"}));
}

// While another run holds the lock, a save or a delete waits for it, then
// gives up and names the lock; the file stays as it was.
void TestOperationsFile::lockHeldByAnotherRun() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Mill.dat");
    const QByteArray before = "I_a!b@c#1-2$3%^\r\n";
    writeBytes(path, before);
    const OperationsFile file(path);
    QCOMPARE(file.lockPath(), dir.filePath(".Mill.dat.lock"));
    // Another run holds the file's own lock.
    mx::test::OtherRun held;
    held.options << "--operations" << path;
    QCOMPARE(held.start(dir.path()), QStringLiteral("held"));
    OperationsFile::setLockWaitMs(300);
    QString error;
    ChangeFailure failure = ChangeFailure::None;
    QVERIFY(!file.save(OperationRecord{"I", "x", "y", "z", "1", "2", ""}, &error, &failure));
    QCOMPARE(failure, ChangeFailure::CannotLock);
    QVERIFY2(error.contains(file.lockPath()) && error.contains("Another run of Mensurex"), qPrintable(error));
    QCOMPARE(file.remove(OperationRecord{"I", "a", "b", "c", "1-2", "3", ""}, &error, &failure),
             OperationsFile::DeleteOutcome::Failed);
    QCOMPARE(failure, ChangeFailure::CannotLock);
    QCOMPARE(fileBytes(path), before);
    QVERIFY(held.end());
    QVERIFY(file.save(OperationRecord{"I", "x", "y", "z", "1", "2", ""}, &error, &failure));
    QCOMPARE(fileBytes(path), before + "I_x!y@z#1$2%^\r\n");
    QVERIFY(!QFile::exists(file.lockPath()));  // freed after the rewrite
    OperationsFile::setLockWaitMs(0);
    QCOMPARE(OperationsFile::lockWaitMs(), 5000);

    // A folder that is gone takes no lock: said at once, with the system's reason.
    const OperationsFile gone(dir.filePath("gone/Mill.dat"));
    QVERIFY(!gone.save(OperationRecord{"I", "x", "y", "z", "1", "2", ""}, &error, &failure));
    QCOMPARE(failure, ChangeFailure::CannotLock);
    QVERIFY2(error.endsWith(QString::fromLocal8Bit(std::strerror(ENOENT))), qPrintable(error));
    QVERIFY(!QFileInfo::exists(dir.filePath("gone")));
}

// A run that ended holding the lock does not stop the next one.
void TestOperationsFile::lockOfAnEndedRunTakenOver() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Mill.dat");
    const OperationsFile file(path);
    // Killed while it holds the lock, as a crashed run ends: its lock file stays.
    mx::test::OtherRun ended;
    ended.options << "--operations" << path;
    QCOMPARE(ended.start(dir.path()), QStringLiteral("held"));
    ended.kill();
    QVERIFY(QFile::exists(file.lockPath()));
    OperationsFile::setLockWaitMs(300);
    QString error;
    QVERIFY2(file.save(OperationRecord{"I", "x", "y", "z", "1", "2", ""}, &error), qPrintable(error));
    QCOMPARE(fileBytes(path), QByteArray("I_x!y@z#1$2%^\r\n"));
    OperationsFile::setLockWaitMs(0);
}

// Three runs add and delete operations in one large file at the same time:
// every run's every change is in the file afterwards, also where one run
// reaches the file through a link from a folder of its own (a shared file
// linked into a user's working folder).
void TestOperationsFile::concurrentRunsLoseNothing_data() {
    QTest::addColumn<bool>("throughLink");  // the first run's path is a link to the file
    QTest::newRow("every run by the file's path") << false;
    QTest::newRow("one run through a link") << true;
}

void TestOperationsFile::concurrentRunsLoseNothing() {
    QFETCH(bool, throughLink);
    // Fewer changes of a smaller file under the sanitizers, where each costs
    // several times as much: the runs still meet at every change.
    constexpr int kWriters = 3, kAdds = mx::test::kUnderSanitizers ? 8 : 12, kDeletes = kAdds / 4;
    QTemporaryDir dir;
    const QString path = dir.filePath("Mill.dat");
    const QString link = dir.filePath("mine/Mill.dat");
    if (throughLink) QVERIFY(QDir(dir.path()).mkdir("mine") && QFile::link(path, link));
    // About 1 MB, so that each rewrite takes long enough for the runs to meet
    // (a quarter of it under the sanitizers); each run's operations to delete
    // stand among the others.
    const int baseLines = mx::test::kUnderSanitizers ? 5'500 : 22'000;
    QStringList base;
    for (int i = 0; i < baseLines; ++i)
        base << QStringLiteral("I_Base tool %1!HSS@Steel#80-100$.001-.003%^").arg(i, 6, 10, QChar('0'));
    QStringList start = base;
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kDeletes; ++i)
            start.insert(baseLines / 11 * (w * kDeletes + i + 1), deletedBy(w, i).line());
    QVERIFY(mx::writeTextLines(path, start).complete());
    QVERIFY(QFileInfo(path).size() > baseLines * 48);

    std::vector<std::unique_ptr<QProcess>> runs;
    for (int w = 0; w < kWriters; ++w) {
        runs.push_back(std::make_unique<QProcess>());
        runs.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        runs.back()->start(QCoreApplication::applicationFilePath(),
                           {"--writer", throughLink && w == 0 ? link : path, path + ".go", QString::number(w),
                            QString::number(kAdds), QString::number(kDeletes)});
    }
    for (auto& run : runs) QVERIFY(run->waitForStarted(60'000));
    writeBytes(path + ".go", "");
    for (auto& run : runs) {
        QVERIFY(run->waitForFinished(170'000));
        QCOMPARE(run->exitStatus(), QProcess::NormalExit);
        QCOMPARE(run->exitCode(), 0);
    }

    const auto lines = mx::readTextLines(path);
    QVERIFY(lines.has_value());
    QStringList expectedAdded;
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kAdds; ++i) expectedAdded << addedBy(w, i).line();
    QStringList missing;
    const QSet<QString> present(lines->cbegin(), lines->cend());
    for (const QString& line : expectedAdded)
        if (!present.contains(line)) missing << line;
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 operations lost: ").arg(missing.size()) +
                                           missing.join(", ")));
    // The others' lines stay, in their order, and the deleted ones are gone.
    QCOMPARE(lines->mid(0, base.size()), base);
    QCOMPARE(lines->size(), base.size() + expectedAdded.size());
    QVERIFY(!QFile::exists(OperationsFile(path).lockPath()));
    if (throughLink) {
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QDir(dir.filePath("mine")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"Mill.dat"});
    }
}

// Two runs store the first operations of a Mill.dat not made yet: this run
// walks its path while nothing stands at the name, and another run (a
// process of its own) stores its operation before this one takes the lock.
// Both operations are in the file: this run reads the file the other made,
// not the nothing its walk found. The same through each run's own link to a
// shared Mill.dat not made yet, and beside it a file there already.
void TestOperationsFile::firstOperationsOfAFileNotMadeYet_data() {
    QTest::addColumn<QString>("situation");
    QTest::newRow("a file there already") << "there";
    QTest::newRow("a plain name not made yet") << "plain";
    QTest::newRow("each run's link to a shared file not made yet") << "links";
}

void TestOperationsFile::firstOperationsOfAFileNotMadeYet() {
    QFETCH(QString, situation);
    QTemporaryDir dir;
    const QString root = QDir(dir.path()).canonicalPath();
    for (const char* folder : {"shared", "mine", "theirs"}) QVERIFY(QDir(root).mkdir(folder));
    const QString shared = root + "/shared/Mill.dat";
    const QByteArray before = situation == "there" ? "I_a!b@c#1-2$3%^\r\n" : "";
    if (situation == "there") QVERIFY(writeBytes(shared, before));
    QString mine = shared, theirs = shared;
    if (situation == "links") {
        mine = root + "/mine/Mill.dat";
        theirs = root + "/theirs/Mill.dat";
        QVERIFY(QFile::link("../shared/Mill.dat", mine) && QFile::link("../shared/Mill.dat", theirs));
    }
    mx::test::OtherRun other;
    other.options << "--operations" << theirs;
    QString othersAnswer;
    mx::feeds::InjectedBeforeOperationsLock meanwhile([&] { othersAnswer = other.start(QFileInfo(theirs).path(), "save"); });
    QString error;
    const bool saved = OperationsFile(mine).save(OperationRecord{"I", "x", "y", "z", "1", "2", ""}, &error);
    QVERIFY2(saved, qPrintable(error));
    QCOMPARE(othersAnswer, QStringLiteral("held"));
    QVERIFY(other.end());
    QCOMPARE(fileBytes(shared), before + "I_Other run's drill!HSS@Steel#80-100$.001-.003%^\r\nI_x!y@z#1$2%^\r\n");
    QCOMPARE(entriesIn(root + "/shared"), QStringList{"Mill.dat"});
    if (situation == "links") QVERIFY(QFileInfo(mine).isSymLink() && QFileInfo(theirs).isSymLink());
}

// What the lists keep of a save describes the file the save wrote, also
// where the save made it: the file removed by another program before the
// lists are next shown, they show the file as it stands, with no
// operations, never the ones of the file gone. Beside it, a file there
// before the save.
void TestOperationsFile::listsAfterAFirstSave_data() {
    QTest::addColumn<bool>("there");
    QTest::newRow("a file there already") << true;
    QTest::newRow("a file not made yet") << false;
}

void TestOperationsFile::listsAfterAFirstSave() {
    QFETCH(bool, there);
    QTemporaryDir dir;
    const QString path = dir.filePath("Mill.dat");
    if (there) QVERIFY(writeBytes(path, "M_a!b@c#1-2$3%^\r\n"));
    const OperationsFile file(path);
    QString error;
    QVERIFY2(file.save(OperationRecord{"I", "x", "y", "z", "1", "2", ""}, &error), qPrintable(error));
    QCOMPARE(fileBytes(path), QByteArray(there ? "M_a!b@c#1-2$3%^\r\n" : "") + "I_x!y@z#1$2%^\r\n");
    QVERIFY(QFile::remove(path));
    // Settled past the time a change is taken as unsettled, so that only
    // what was kept of the file tells whether it is read again.
    QThread::msleep(2100);
    QCOMPARE(file.operations().tools("I"), QStringList{});
    QCOMPARE(file.operations().lines(), QStringList{});
}

// A store through the user's links lands where the system's walk of the
// path lands, or is refused, naming the path, where the system would not
// follow it; a file the store does not land on stays byte for byte. The
// fixture, below its root: D/machines/ a folder, D/ops.dat, home/ops.dat
// (unrelated files of the user's) and home/sub -> ../D/machines.
void TestOperationsFile::storeThroughLinks_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("landsIn");  // below the root; empty: refused
    QTest::addColumn<QString>("refusal");  // a part of the reason
    QTest::newRow("a link into a linked folder") << "sub/ops.dat" << "D/machines/ops.dat" << "";
    QTest::newRow("a link with .. after a linked folder") << "sub/../ops.dat" << "D/ops.dat" << "";
    QTest::newRow("40 links") << "40 links" << "D/real.dat" << "";
    QTest::newRow("41 links") << "41 links" << "" << "leads through more than 40 links";
    QTest::newRow("a loop of links") << "loop" << "" << "is a loop of links";
    QTest::newRow("this user's link to a folder in a sticky folder") << "own folder link" << "private/Mill.dat"
                                                                    << "";
    QTest::newRow("another user's link to a folder in a sticky folder")
        << "planted folder link" << "" << "/shared/machines\" belongs to nobody";
}

void TestOperationsFile::storeThroughLinks() {
    QFETCH(QString, situation);
    QFETCH(QString, landsIn);
    QFETCH(QString, refusal);
    const bool sticky = situation.endsWith("folder link");
    if (situation == "planted folder link" && ::geteuid() != 0) QSKIP("playing other users needs root");
    QTemporaryDir base;
    const QString root = QDir(base.path()).canonicalPath();
    const QString home = root + "/home";
    QVERIFY(QDir(root).mkpath("D/machines") && QDir(root).mkpath("home") && QDir(root).mkpath("private"));
    const QByteArray precious = "I_Drill!HSS@Steel#80-100$.001-.003%^\r\n";
    const QStringList files{"D/ops.dat", "home/ops.dat", "D/machines/ops.dat", "D/real.dat", "private/Mill.dat"};
    for (const QString& f : files) QVERIFY(writeBytes(root + '/' + f, precious));
    QVERIFY(QFile::link("../D/machines", home + "/sub"));
    const auto chain = [&](int links) {
        for (int i = 0; i < links; ++i) {
            const QString at = i == 0 ? home + "/Mill.dat" : root + QStringLiteral("/D/step%1").arg(i);
            const QString to = i + 1 == links ? root + "/D/real.dat" : root + QStringLiteral("/D/step%1").arg(i + 1);
            if (!QFile::link(to, at)) return false;
        }
        return true;
    };
    if (situation == "40 links" || situation == "41 links") {
        QVERIFY(chain(situation.left(2).toInt()));
    } else if (situation == "loop") {
        QVERIFY(QFile::link("again", home + "/Mill.dat") && QFile::link("Mill.dat", home + "/again"));
    } else if (sticky) {
        const QString shared = root + "/shared";
        QVERIFY(QDir().mkdir(shared) && ::chmod(QFile::encodeName(shared).constData(), 01777) == 0);
        QVERIFY(QFile::link(root + "/private", shared + "/machines"));
        if (situation == "planted folder link")
            QVERIFY(::lchown(QFile::encodeName(shared + "/machines").constData(), mx::test::kNobody,
                             mx::test::kNobody) == 0);
        QVERIFY(QFile::link(shared + "/machines/Mill.dat", home + "/Mill.dat"));
    } else {
        QVERIFY(::symlink(QFile::encodeName(situation).constData(), QFile::encodeName(home + "/Mill.dat").constData()) ==
                0);
    }

    const OperationsFile file(home + "/Mill.dat");
    const OperationRecord added{"I", "Tap", "HSS", "Brass", "50-60", ".001", ""};
    QString error;
    ChangeFailure failure = ChangeFailure::None;
    const bool saved = file.save(added, &error, &failure);
    QCOMPARE(saved, !landsIn.isEmpty());
    if (saved) {
        QCOMPARE(fileBytes(root + '/' + landsIn), precious + added.line().toLatin1() + "\r\n");
        QCOMPARE(file.operations().tools("I"), (QStringList{"Drill", "Tap"}));
    } else {
        QCOMPARE(failure, ChangeFailure::CannotWrite);
        QVERIFY2(error.contains(refusal), qPrintable(error));
        // Refused when read as well, with the same reason.
        QString readError;
        QVERIFY(!file.read(&readError).has_value());
        QVERIFY2(readError.contains(refusal), qPrintable(readError));
    }
    for (const QString& f : files)
        if (f != landsIn) QCOMPARE(fileBytes(root + '/' + f), precious);
    QVERIFY(QFileInfo(home + "/Mill.dat").isSymLink());
}

// A shop's shared folder, root's, group users (100), mode 2770, as a shop
// sets one up for its Mill.dat; daemon, nobody and bin are members. Mill.dat
// there is a link to a file of daemon's own (mine/Mill.dat, 0600 in
// daemon's 0700 folder), and daemon stores an operation in the shop: the
// folder owner's link is stored through; another member's is refused by
// name, and so is daemon's own, which another member could have moved there
// (from a folder of daemon's own in the shop, say): daemon's file stays byte
// for byte. A folder is judged as a link is. daemon's own link home/Mill.dat
// leads into the shop: through root's link shop/Mill.dat to
// machines/mill1.dat (root's 2770 folder), or to a member's own folder of
// the shop holding a plain Mill.dat, both stored into. Another member who
// renames a folder of the shop and makes his own in its place, holding his
// link to daemon's private home/notes.txt (0600), reaches nothing: the store
// is refused by his link's name, and notes.txt stays byte for byte. So does
// one who moves daemon's own folder of the shop (2770, holding daemon's link
// Mill.dat -> ../Mill.dat) into his own home, beside his link Mill.dat to
// the notes, while daemon works in it or before daemon starts there.
void TestOperationsFile::storeThroughALinkInAGroupFolder_data() {
    QTest::addColumn<QString>("setUp");  // "link": shop/Mill.dat, "own folder...": shop/daemon, else home/Mill.dat into the shop
    QTest::addColumn<int>("linkOwner");  // of shop/Mill.dat, for "link"
    QTest::addColumn<QString>("landsIn");  // below the root; empty: refused
    QTest::addColumn<QString>("refusedAs");  // "shared", "placed" or "own" followed by the folder it names
    QTest::addColumn<QString>("refusedLink");  // below the root
    QTest::newRow("the folder owner's link") << "link" << 0 << "mine/Mill.dat" << "" << "";
    QTest::newRow("another member's link") << "link" << int(mx::test::kNobody) << "" << "shared" << "shop/Mill.dat";
    QTest::newRow("the user's own link") << "link" << int(mx::test::kDaemon) << "" << "own shop" << "shop/Mill.dat";
    QTest::newRow("root's link in the shop to a machine's file") << "machines" << 0 << "shop/machines/mill1.dat"
                                                                 << "" << "";
    QTest::newRow("root's link in the shop, the machines folder swapped for another member's holding his link")
        << "machines swapped" << 0 << "" << "placed" << "shop/machines/mill1.dat";
    QTest::newRow("a member's own folder of the shop holding a plain Mill.dat") << "member's folder" << 0
                                                                                << "shop/bob/Mill.dat" << "" << "";
    QTest::newRow("a folder of the shop swapped for another member's holding his link")
        << "folder swapped" << 0 << "" << "placed" << "shop/sub/Mill.dat";
    QTest::newRow("the user's own folder of the shop holding his link, worked in")
        << "own folder" << 0 << "" << "own shop" << "shop/daemon/Mill.dat";
    QTest::newRow("the user's own folder of the shop moved into another member's home while worked in")
        << "own folder moved while in it" << 0 << "" << "own his" << "his/daemon/Mill.dat";
    QTest::newRow("the user's own folder of the shop moved into another member's home, then worked in")
        << "own folder moved" << 0 << "" << "own his" << "his/daemon/Mill.dat";
}

void TestOperationsFile::storeThroughALinkInAGroupFolder() {
    QFETCH(QString, setUp);
    QFETCH(int, linkOwner);
    QFETCH(QString, landsIn);
    QFETCH(QString, refusedAs);
    QFETCH(QString, refusedLink);
    if (::geteuid() != 0) QSKIP("playing other users needs root");
    QTemporaryDir base;
    const QString root = QDir(base.path()).canonicalPath();
    const QString shop = root + "/shop", mine = root + "/mine", home = root + "/home", target = mine + "/Mill.dat";
    const QString his = root + "/his";
    constexpr gid_t kUsers = 100;
    const auto own = [](const QString& path, int owner, gid_t group, mode_t mode) {
        return ::lchown(QFile::encodeName(path).constData(), uid_t(owner), group) == 0 &&
               (mode == 0 || ::chmod(QFile::encodeName(path).constData(), mode) == 0);
    };
    const auto linkAs = [](const QString& to, const QString& at, int owner) {
        return mx::test::link(QFile::encodeName(to), at) &&
               ::lchown(QFile::encodeName(at).constData(), uid_t(owner), kUsers) == 0;
    };
    QVERIFY(::chmod(QFile::encodeName(root).constData(), 0755) == 0);
    QVERIFY(QDir().mkdir(shop) && QDir().mkdir(mine) && QDir().mkdir(home) && QDir().mkdir(his));
    const QByteArray before = "I_Drill!HSS@Steel#80-100$.001-.003%^\r\n";
    const QByteArray notes = "daemon's own notes\n";
    // Every file of the row's, as it is before the store.
    QMap<QString, QByteArray> files{{"mine/Mill.dat", before}, {"home/notes.txt", notes}};
    QVERIFY(writeBytes(target, before) && own(target, mx::test::kDaemon, mx::test::kDaemon, 0600));
    QVERIFY(own(mine, mx::test::kDaemon, mx::test::kDaemon, 0700));
    QVERIFY(writeBytes(home + "/notes.txt", notes) && own(home + "/notes.txt", mx::test::kDaemon, 1, 0600));
    QVERIFY(own(home, mx::test::kDaemon, mx::test::kDaemon, 0700));
    QVERIFY(own(shop, 0, kUsers, 02770));
    // nobody's home, his link in it to daemon's notes.
    QVERIFY(linkAs(home + "/notes.txt", his + "/Mill.dat", mx::test::kNobody));
    QVERIFY(own(his, mx::test::kNobody, mx::test::kNobody, 0755));
    // A folder of the shop's, holding a plain file, of owner's.
    const auto sharedFolder = [&](const QString& name, const QString& file, int owner) {
        const QString folder = shop + '/' + name;
        const QByteArray bytes = "I_Tap!HSS@Brass#50-60$.001%^\r\n";
        files[QStringLiteral("shop/%1/%2").arg(name, file)] = bytes;
        return QDir().mkdir(folder) && own(folder, owner, kUsers, 02770) && writeBytes(folder + '/' + file, bytes) &&
               own(folder + '/' + file, owner, kUsers, 0660);
    };
    // Another member's doing: the folder renamed, his own in its place,
    // holding his link at the name to daemon's notes.
    const auto swapped = [&](const QString& name, const QString& file) {
        const QString folder = shop + '/' + name;
        files.insert(QStringLiteral("shop/%1.old/%2").arg(name, file), files.take(QStringLiteral("shop/%1/%2").arg(name, file)));
        return QDir(shop).rename(name, name + ".old") && QDir().mkdir(folder) &&
               own(folder, mx::test::kNobody, kUsers, 02770) &&
               linkAs(home + "/notes.txt", folder + '/' + file, mx::test::kNobody);
    };
    QString path = shop + "/Mill.dat";
    QString workIn;  // where daemon works, path then relative to it
    if (setUp == "link") {
        QVERIFY(linkAs(target, shop + "/Mill.dat", linkOwner));
    } else if (setUp.startsWith("own folder")) {
        QVERIFY(linkAs(target, shop + "/Mill.dat", 0));
        QVERIFY(QDir().mkdir(shop + "/daemon") && own(shop + "/daemon", mx::test::kDaemon, kUsers, 02770));
        QVERIFY(linkAs("../Mill.dat", shop + "/daemon/Mill.dat", mx::test::kDaemon));
        path = "Mill.dat";
        workIn = setUp == "own folder moved" ? his + "/daemon" : shop + "/daemon";
        // nobody's doing, played as the test: daemon's folder moved into his
        // home, beside his link.
        if (setUp == "own folder moved") QVERIFY(QDir().rename(shop + "/daemon", workIn));
    } else {
        path = home + "/Mill.dat";
        if (setUp.startsWith("machines")) {
            QVERIFY(sharedFolder("machines", "mill1.dat", 0));
            QVERIFY(mx::test::link("machines/mill1.dat", shop + "/Mill.dat"));
            QVERIFY(linkAs(shop + "/Mill.dat", path, mx::test::kDaemon));
            if (setUp.endsWith("swapped")) QVERIFY(swapped("machines", "mill1.dat"));
        } else if (setUp == "member's folder") {
            QVERIFY(sharedFolder("bob", "Mill.dat", mx::test::kNobody));
            QVERIFY(linkAs(shop + "/bob/Mill.dat", path, mx::test::kDaemon));
        } else {
            QVERIFY(sharedFolder("sub", "Mill.dat", 0));
            QVERIFY(linkAs(shop + "/sub/Mill.dat", path, mx::test::kDaemon));
            QVERIFY(swapped("sub", "Mill.dat"));
        }
    }
    // The shop's members as the system lists them.
    const QString passwd = root + "/passwd", groups = root + "/group";
    QVERIFY(writeBytes(passwd, "root:x:0:0:root:/root:/bin/sh\ndaemon:x:1:1:daemon:/usr/sbin:/bin/false\n"
                               "bin:x:2:2:bin:/bin:/bin/false\nnobody:x:65534:65534:nobody:/nonexistent:/bin/false\n"));
    QVERIFY(writeBytes(groups, "root:x:0:\ndaemon:x:1:\nbin:x:2:\nusers:x:100:daemon,nobody,bin\nnogroup:x:65534:\n"));

    const OperationRecord added{"I", "Z Tool", "HSS", "1018", "80-100", ".002-.003", ""};
    const auto answer = mx::test::runInCappedChild(
        [&] {
            const mx::InjectedLocalUsers userList(passwd, groups);
            if (!workIn.isEmpty() && ::chdir(QFile::encodeName(workIn).constData()) != 0)
                return QByteArray("cannot work there");
            // The same while daemon works in the folder.
            if (setUp == "own folder moved while in it" &&
                !QDir().rename(shop + "/daemon", his + "/daemon"))
                return QByteArray("not moved");
            if (!mx::test::playUser(mx::test::kDaemon, {kUsers})) return QByteArray("cannot play the user");
            QString error;
            ChangeFailure failure = ChangeFailure::None;
            if (OperationsFile(path).save(added, &error, &failure)) return QByteArray("stored");
            return QByteArray::number(int(failure)) + ' ' + error.toUtf8();
        },
        30);
    QVERIFY(answer);
    if (!landsIn.isEmpty()) {
        QCOMPARE(QString::fromUtf8(*answer), QStringLiteral("stored"));
        files[landsIn] += added.line().toLatin1() + "\r\n";
    } else {
        QVERIFY2(answer->startsWith(QByteArray::number(int(ChangeFailure::CannotWrite)) + ' '), answer->constData());
        const QString link = root + '/' + refusedLink;
        const QString refusal =
            refusedAs == "shared"
                ? QStringLiteral("The link \"%1\" belongs to nobody. In a folder that other users may write, Mensurex "
                                 "follows only root's links and those of the folder's owner, so it neither reads nor "
                                 "writes through this one.")
                      .arg(link)
            : refusedAs == "placed"
                ? QStringLiteral("The link \"%1\" belongs to nobody. Its folder \"%2\" stands where another user "
                                 "could have put it, so Mensurex does not trust the folder's owner there, and it "
                                 "neither reads nor writes through this one.")
                      .arg(link, QFileInfo(link).path())
                : QStringLiteral("The link \"%1\" belongs to daemon, but the folder \"%2\" on its way is not kept "
                                 "from other users, so another user could have moved the link there. Mensurex follows "
                                 "its user's own links only where no other user could have put them, so it neither "
                                 "reads nor writes through this one.")
                      .arg(link, root + '/' + refusedAs.section(' ', 1));
        QVERIFY2(QString::fromUtf8(*answer).contains(refusal), answer->constData());
    }
    for (auto file = files.cbegin(); file != files.cend(); ++file)
        QCOMPARE(fileBytes(root + '/' + file.key()), file.value());
    QVERIFY(QFileInfo(workIn.isEmpty() ? path : root + '/' + refusedLink).isSymLink());
    if (setUp == "link") QCOMPARE(mx::test::entriesOf(shop), QStringList{"Mill.dat"});
}

// A save puts a new file in the old one's place with the old one's
// permissions, but never its set-user-ID, set-group-ID or sticky bit, which
// on a file another user may change would run that user's bytes with the
// saver's rights.
void TestOperationsFile::setIdBitsNotKept_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("rw-r-----") << 0640 << 0640;
    QTest::newRow("rwxrwxrwx") << 0777 << 0777;
    QTest::newRow("rwsrwsrwt") << 07777 << 0777;
    QTest::newRow("set-user-ID, rwsr-xr-x") << 04755 << 0755;
}

void TestOperationsFile::setIdBitsNotKept() {
    QFETCH(int, before);
    QFETCH(int, after);
    QTemporaryDir dir;
    const QString path = dir.filePath("Mill.dat");
    QVERIFY(writeBytes(path, "I_a!b@c#1-2$3%^\r\n"));
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(before)) == 0);
    QString error;
    QVERIFY2(OperationsFile(path).save(OperationRecord{"I", "x", "y", "z", "1", "2", ""}, &error), qPrintable(error));
    struct stat info {};
    QVERIFY(::stat(QFile::encodeName(path).constData(), &info) == 0);
    QCOMPARE(int(info.st_mode & 07777), after);
    QCOMPARE(fileBytes(path), QByteArray("I_a!b@c#1-2$3%^\r\nI_x!y@z#1$2%^\r\n"));
}

// Another user may remove a lock file of theirs in a shared folder while
// this run holds it, and another run then takes a new lock there: after its
// save or delete, a run that finds its lock file gone or replaced reads the
// file again and says whether its change is in it: where another run added
// to the file after it, the change was made and another run may have changed
// the file too; where another run's file took its place, or the file is gone,
// the change is not there and is not told as made; where the file cannot be
// read again, whether it is there is said to be unknown. The lists show the
// file as it stands.
void TestOperationsFile::lockReplacedWhileHeld_data() {
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<QString>("meanwhile");  // what another run did while this run's file went in
    QTest::addColumn<ChangeFailure>("failure");
    QTest::addColumn<QStringList>("tools");  // listed afterwards
    const auto kept = ChangeFailure::None, made = ChangeFailure::LockLost, lost = ChangeFailure::ChangeLost;
    QTest::newRow("save, the lock kept") << false << "nothing" << kept << QStringList{"a", "gone", "x"};
    QTest::newRow("save, another run added after this one") << false << "added after" << made
                                                            << QStringList{"a", "gone", "x", "other"};
    QTest::newRow("save, another run's file put in place of this one") << false << "replaced" << lost
                                                                       << QStringList{"a", "gone", "other"};
    QTest::newRow("save, the file removed") << false << "removed" << lost << QStringList{};
    QTest::newRow("save, the file not readable again") << false << "unreadable" << ChangeFailure::ChangeUnknown
                                                       << QStringList{};
    QTest::newRow("delete, the lock kept") << true << "nothing" << kept << QStringList{"a"};
    QTest::newRow("delete, another run added after this one") << true << "added after" << made
                                                              << QStringList{"a", "other"};
    QTest::newRow("delete, another run's file put in place of this one") << true << "replaced" << lost
                                                                         << QStringList{"a", "gone", "other"};
}

void TestOperationsFile::lockReplacedWhileHeld() {
    QFETCH(bool, deleting);
    QFETCH(QString, meanwhile);
    QFETCH(ChangeFailure, failure);
    QFETCH(QStringList, tools);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).canonicalPath() + "/Mill.dat";
    const QByteArray before = "I_a!b@c#1-2$3%^\r\nI_gone!b@c#1$2%^\r\n";
    const QByteArray others = "I_other!run@s#1$2%^\r\n";
    QVERIFY(writeBytes(path, before));
    const OperationsFile file(path);
    const QString lock = file.lockPath();
    OperationsFile::setWriter([&](const QString& p, const QStringList& lines, QString* error) {
        if (meanwhile != "nothing") {
            // The lock removed, and a new one made by another run.
            QFile::remove(lock);
            writeBytes(lock, "");
        }
        const mx::SaveOutcome saved = mx::writeTextLines(p, lines);
        const bool written = saved.confirmed();
        if (!written && error) *error = mx::saveMessage(saved);
        // That run's change, stored after this one, or in its place from
        // the file as that run read it before.
        if (meanwhile == "added after") writeBytes(path, fileBytes(path) + others);
        if (meanwhile == "replaced") writeBytes(path, before + others);
        if (meanwhile == "removed") QFile::remove(path);
        // A pipe in its place, which no read takes for the file.
        if (meanwhile == "unreadable" &&
            (!QFile::remove(path) || ::mkfifo(QFile::encodeName(path).constData(), 0600) != 0))
            return false;
        return written;
    });
    QString error;
    ChangeFailure seen = ChangeFailure::None;
    const bool done =
        deleting ? file.remove(OperationRecord{"I", "gone", "b", "c", "1", "2", ""}, &error, &seen) ==
                       OperationsFile::DeleteOutcome::Deleted
                 : file.save(OperationRecord{"I", "x", "y", "z", "1", "2", ""}, &error, &seen);
    OperationsFile::setWriter({});
    QCOMPARE(seen, failure);
    QCOMPARE(done, failure == ChangeFailure::None);
    QCOMPARE(changeMade(seen), failure == ChangeFailure::LockLost);
    QString said;
    if (failure == ChangeFailure::LockLost)
        said = QStringLiteral("Its lock \"%1\" was removed or replaced while this run held it, so another run may "
                              "have changed Mill.dat meanwhile. The lists show the file as it stands now.")
                   .arg(lock);
    if (failure == ChangeFailure::ChangeLost)
        said = QStringLiteral("Its lock \"%1\" was removed or replaced while this run held it, and another run "
                              "replaced Mill.dat meanwhile: the change is not in it. The lists show the file as it "
                              "stands now.")
                   .arg(lock);
    if (failure == ChangeFailure::ChangeUnknown)
        said = QStringLiteral("Its lock \"%1\" was removed or replaced while this run held it, and Mill.dat could "
                              "not be read again (It is not a regular file.), so whether the change is in it cannot "
                              "be told. The lists show the file as it stands now.")
                   .arg(lock);
    QCOMPARE(error, said);
    // The lists: the file as it stands.
    QCOMPARE(file.operations().tools("I"), tools);
}

// The lock is taken in the folder the save's walk reached, not where the
// path's text leads a moment later: a folder of the path swapped for another
// user's link between the walk and the lock leaves the lock, and the
// operation, in the folder the walk reached, and nothing in the link's.
// Beside it, a path left as it was.
void TestOperationsFile::lockInTheFolderTheWalkReached_data() {
    QTest::addColumn<bool>("swapped");
    QTest::newRow("the path as it was") << false;
    QTest::newRow("a folder swapped for another user's link after the walk") << true;
}

void TestOperationsFile::lockInTheFolderTheWalkReached() {
    QFETCH(bool, swapped);
    QTemporaryDir dir;
    const QString root = QDir(dir.path()).canonicalPath();
    const QString given = root + "/shop", walked = swapped ? root + "/walked" : given, other = root + "/other";
    QVERIFY(QDir().mkdir(given) && QDir().mkdir(other));
    const QByteArray before = "I_a!b@c#1-2$3%^\r\n";
    QVERIFY(writeBytes(given + "/Mill.dat", before));
    std::optional<mx::feeds::InjectedBeforeOperationsLock> swap;
    if (swapped) {
        swap.emplace([&] {
            QDir().rename(given, walked);
            QFile::link(other, given);
            if (::geteuid() == 0) ::lchown(QFile::encodeName(given).constData(), mx::test::kNobody, mx::test::kNobody);
        });
    }
    OperationsFile file(given + "/Mill.dat");
    // What the two folders hold while the lock is held, as the save looks at
    // the file it is about to read.
    QList<QStringList> whileHeld;
    file.setStateProbe([&](const QString& path) {
        if (whileHeld.isEmpty()) whileHeld << entriesIn(walked) << entriesIn(other);
        return OperationsFile::diskStateOf(path);
    });
    QString error;
    const bool saved = file.save(OperationRecord{"I", "x", "y", "z", "1", "2", ""}, &error);
    swap.reset();
    QVERIFY2(saved, qPrintable(error));
    QCOMPARE(whileHeld, (QList<QStringList>{{".Mill.dat.lock", "Mill.dat"}, {}}));
    QCOMPARE(fileBytes(walked + "/Mill.dat"), before + "I_x!y@z#1$2%^\r\n");
    QCOMPARE(entriesIn(walked), QStringList{"Mill.dat"});
    QCOMPARE(entriesIn(other), QStringList{});
}

// A path the system opens through relative links to folders nested deeper
// than a path can name as text is stored to and locked as any other: the
// lock's place is its folder, not its path. Beside it, the same links to
// folders a few levels deep.
void TestOperationsFile::pathLongerThanTheSystemTakes_data() {
    QTest::addColumn<int>("levels");  // folders each link leads down, of 200-byte names
    QTest::newRow("two links, two levels each") << 2;
    QTest::newRow("two links, 12 levels each, past PATH_MAX") << 12;
}

void TestOperationsFile::pathLongerThanTheSystemTakes() {
    QFETCH(int, levels);
    QTemporaryDir dir;
    const QString root = QDir(dir.path()).canonicalPath();
    const QByteArray name(200, 'n');
    const int top = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(top >= 0);
    // root/down -> n/n/..., and in the deepest of those further -> n/n/...
    QByteArray steps = name;
    for (int i = 1; i < levels; ++i) steps += '/' + name;
    const int middle = nestedFolders(top, name, levels);
    const int deepest = middle >= 0 ? nestedFolders(middle, name, levels) : -1;
    const bool made = deepest >= 0 && ::symlinkat(steps.constData(), top, "down") == 0 &&
                      ::symlinkat(steps.constData(), middle, "further") == 0;
    const auto removeAll = qScopeGuard([&] {
        for (const int fd : {middle, deepest})
            if (fd >= 0) ::close(fd);
        removeTree(top, name.constData());
        ::close(top);
    });
    QVERIFY(made);
    // The folder the links lead to, as text, is past what the system takes
    // in the long row only.
    QCOMPARE(root.size() + 2 * levels * (name.size() + 1) > PATH_MAX, levels >= 12);
    const QString path = root + "/down/further/Mill.dat";
    const QByteArray before = "I_a!b@c#1-2$3%^\r\n";
    QVERIFY(writeBytes(path, before));
    const OperationsFile file(path);
    QString error;
    QVERIFY2(file.save(OperationRecord{"I", "x", "y", "z", "1", "2", ""}, &error), qPrintable(error));
    // The system's own open of the path reaches the file the save wrote.
    const int opened = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(opened >= 0);
    char bytes[256] = {};
    const ssize_t n = ::read(opened, bytes, sizeof bytes);
    ::close(opened);
    QCOMPARE(QByteArray(bytes, int(std::max<ssize_t>(n, 0))), before + "I_x!y@z#1$2%^\r\n");
    // Its lock went as the save let it go, from the folder it lay in.
    QCOMPARE(entriesIn(root + "/down/further"), QStringList{"Mill.dat"});
}

// In a folder of daemon's that every user shares, whose lock file a store of
// this run's (root's) takes: in a folder with the sticky bit, only its own
// and the folder owner's, since anyone else could remove it from under the
// store; another user's is refused, naming its owner. The folder owner's
// lock file there stays once the store lets it go, also where this run owns
// the folder, so that every user's runs take that same file; a lock file of
// this run's own, or in a folder without the sticky bit, goes as before.
void TestOperationsFile::lockOwnersInASharedFolder_data() {
    QTest::addColumn<int>("folderOwner");  // 0: this run's (root)
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("lockOwner");  // -1: no lock file before the store
    QTest::addColumn<QString>("after");  // "removed", "kept", or "refused" (nothing stored)
    const int daemon = int(mx::test::kDaemon), nobody = int(mx::test::kNobody);
    QTest::newRow("another user's lock, sticky folder") << daemon << 01777 << nobody << "refused";
    QTest::newRow("this run's own lock, sticky folder") << daemon << 01777 << 0 << "removed";
    QTest::newRow("no lock yet, sticky folder") << daemon << 01777 << -1 << "removed";
    QTest::newRow("the folder owner's lock, sticky folder") << daemon << 01777 << daemon << "kept";
    QTest::newRow("the folder owner's own run, sticky folder") << 0 << 01777 << -1 << "kept";
    QTest::newRow("another user's lock, folder without the sticky bit") << daemon << 0777 << nobody << "removed";
    QTest::newRow("the folder owner's lock, folder without the sticky bit") << daemon << 0777 << daemon << "removed";
}

void TestOperationsFile::lockOwnersInASharedFolder() {
    QFETCH(int, folderOwner);
    QFETCH(int, folderMode);
    QFETCH(int, lockOwner);
    QFETCH(QString, after);
    if (::geteuid() != 0) QSKIP("playing other users needs root");
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).canonicalPath() + "/shop";
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + "/Mill.dat", lock = folder + "/.Mill.dat.lock";
    const QByteArray before = "I_a!b@c#1-2$3%^\r\n";
    QVERIFY(writeBytes(path, before));
    if (lockOwner >= 0) {
        QVERIFY(writeBytes(lock, ""));
        QVERIFY(::chown(QFile::encodeName(lock).constData(), uid_t(lockOwner), gid_t(lockOwner)) == 0);
    }
    QVERIFY(::chown(QFile::encodeName(folder).constData(), uid_t(folderOwner), gid_t(folderOwner)) == 0);
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)) == 0);
    QString error;
    ChangeFailure failure = ChangeFailure::None;
    const bool saved = OperationsFile(path).save(OperationRecord{"I", "x", "y", "z", "1", "2", ""}, &error, &failure);
    if (after == "refused") {
        QVERIFY(!saved);
        QCOMPARE(failure, ChangeFailure::CannotLock);
        QCOMPARE(error, QStringLiteral("Its lock \"%1\" could not be made: .Mill.dat.lock belongs to user \"nobody\". "
                                       "In this folder its owner may remove it while a run of Mensurex holds it, and "
                                       "another run would then be let in to the same files. If no run holds it, "
                                       "\"nobody\" or the owner of its folder can remove it.")
                            .arg(lock));
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(QFileInfo(lock).ownerId(), uint(mx::test::kNobody));
        return;
    }
    QVERIFY2(saved, qPrintable(error));
    QCOMPARE(fileBytes(path), before + "I_x!y@z#1$2%^\r\n");
    QCOMPARE(QFileInfo::exists(lock), after == "kept");
    if (after == "kept") QCOMPARE(QFileInfo(lock).ownerId(), uint(folderOwner));
}

// The holder of the lock removes what a save killed before its rename left
// beside the file: the writers' new files of its name, six random letters
// and digits after the infix, and nothing else.
void TestOperationsFile::changeRemovesLeftovers_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("removed");
    QTest::newRow("Mill.dat.saving-Ab3dE9") << "Mill.dat.saving-Ab3dE9" << true;
    QTest::newRow("seven random characters") << "Mill.dat.saving-Ab3dE9x" << false;
    QTest::newRow("a user's Mill.dat.backup") << "Mill.dat.backup" << false;
}

void TestOperationsFile::changeRemovesLeftovers() {
    QFETCH(QString, name);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    const QString path = dir.filePath("Mill.dat");
    QVERIFY(writeBytes(path, "I_a!b@c#1-2$3%^\r\n"));
    QVERIFY(writeBytes(dir.filePath(name), "I_half!a@save#1$2%^\r\n"));
    QVERIFY(OperationsFile(path).save(OperationRecord{"I", "x", "y", "z", "1", "2", ""}));
    QCOMPARE(QFileInfo::exists(dir.filePath(name)), !removed);
}

void TestOperationsFile::convertValues_data() {
    QTest::addColumn<bool>("toMetric");
    // speed, feed, diameter, depth, width, power constant, length, cuts
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    // 100 x .3048 = 30.48; .004 x 25.4 = .1016; .5 x 25.4 = 12.7; .1 x 25.4 = 2.54;
    // 1 x 2.73; 10 x 25.4 = 254.
    QTest::newRow("to metric") << true << QStringList{"100", ".004", ".5", ".1", ".5", "1", "10", "2"}
                               << QStringList{"30.4800", ".1016", "12.7000", "2.5400", "12.7000", "2.7300",
                                              "254.0000", "2"};
    QTest::newRow("to inch") << false << QStringList{"30.48", ".1016", "12.7", "2.54", "12.7", "2.73", "254", "3"}
                             << QStringList{"100.0000", ".0040", ".5000", ".1000", ".5000", "1.0000", "10.0000",
                                            "3"};
    // 30 / .3048 = 98.4252; 1 / 2.73 = .36630.
    QTest::newRow("to inch, rounded") << false << QStringList{"30", ".1", "10", "", "", "1", "", ""}
                                      << QStringList{"98.4252", ".0039", ".3937", "", "", ".3663", "", ""};
    QTest::newRow("empty values") << true << QStringList{"", "", "", "", ".5", "", "10", ""}
                                  << QStringList{".0000", ".0000", ".0000", "", ".5", "", "10", ""};
    QTest::newRow("depth without width") << true << QStringList{"1", "1", "1", ".1", "", "", "", "4"}
                                         << QStringList{".3048", "25.4000", "25.4000", ".1", "", "", "", "4"};
    QTest::newRow("beyond a double") << true
                                     << QStringList{QString(400, '9'), "1", "1", "", "", "", "", ""}
                                     << QStringList{QString(400, '9'), "25.4000", "25.4000", "", "", "", "", ""};
}

void TestOperationsFile::convertValues() {
    QFETCH(bool, toMetric);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    const ConvertibleValues in{before[0], before[1], before[2], before[3],
                               before[4], before[5], before[6], before[7]};
    const ConvertibleValues out = mx::feeds::convertValues(in, toMetric ? Conversion::ToMetric : Conversion::ToInch);
    QCOMPARE((QStringList{out.surfaceSpeed, out.feedPerTooth, out.toolDiameter, out.depthOfCut, out.widthOfCut,
                          out.powerConstant, out.lengthOfCut, out.numberOfCuts}),
             after);
}

void TestOperationsFile::convertRanges_data() {
    QTest::addColumn<bool>("toMetric");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");  // empty: neither range changes
    // 100 x .3048 = 30.48, 200 x .3048 = 60.96; .004 x 25.4 = .1016, .008 x 25.4 = .2032.
    QTest::newRow("to metric") << true << QStringList{"100-200", ".004-.008"} << QStringList{"30-61", ".1016-.2032"};
    // 30 / .3048 = 98.43, 61 / .3048 = 200.13.
    QTest::newRow("and back") << false << QStringList{"30-61", ".1016-.2032"} << QStringList{"98-200", ".0040-.0080"};
    QTest::newRow("order kept") << true << QStringList{"200-100", ".008-.004"} << QStringList{"61-30", ".2032-.1016"};
    // .00025 x 25.4 = .00635 exactly in decimals, but .0063499999 in single precision.
    QTest::newRow("single precision") << true << QStringList{"100-200", ".00025-.001"}
                                      << QStringList{"30-61", ".0063-.0254"};
    // 150 x .3048 = 45.72; .003 x 25.4 = .0762.
    QTest::newRow("single values") << true << QStringList{"150", ".003"} << QStringList{"46", ".0762"};
    QTest::newRow("single and pair") << true << QStringList{"150", ".002-.004"} << QStringList{"46", ".0508-.1016"};
    QTest::newRow("end of 0") << true << QStringList{"0-100", ".004-.008"} << QStringList{};
    QTest::newRow("feed end of 0") << true << QStringList{"100-200", ".004-0"} << QStringList{};
    QTest::newRow("empty feed range") << true << QStringList{"100-200", ""} << QStringList{};
    QTest::newRow("empty end") << false << QStringList{"-200", ".1-.2"} << QStringList{};
    QTest::newRow("single 0") << true << QStringList{"0", ".003"} << QStringList{};
    QTest::newRow("tiny end rounds to 0") << false << QStringList{"1-2", ".001-.002"}
                                          << QStringList{"3-7", ".0000-.0001"};
}

void TestOperationsFile::convertRanges() {
    QFETCH(bool, toMetric);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    const auto out = mx::feeds::convertRanges(before[0], before[1], toMetric ? Conversion::ToMetric : Conversion::ToInch);
    QCOMPARE(out.has_value(), !after.isEmpty());
    if (!out) return;
    QCOMPARE(out->speedRange, after[0]);
    QCOMPARE(out->feedRange, after[1]);
}

// Run with "--writer path start number adds deletes", the program is another
// run for the tests above; otherwise it runs them.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 7 && args[1] == "--writer")
        return runWriter(args[2], args[3], args[4].toInt(), args[5].toInt(), args[6].toInt());
    TestOperationsFile tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_operationsfile.moc"
