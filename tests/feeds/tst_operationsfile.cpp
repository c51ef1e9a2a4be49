// The operations data base and the unit conversion, against values and lines
// worked out by hand.
#include <QtTest>

#include <QFile>
#include <QThread>
#include <QTemporaryDir>

#include "feeds/operationsfile.h"
#include "support/testfiles.h"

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

}  // namespace

class TestOperationsFile : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { OperationsFile::setWriter({}); }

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
}

void TestOperationsFile::refusedCharacters() {
    QFETCH(QString, text);
    QFETCH(QString, refused);
    QCOMPARE(mx::feeds::refusedCharacters(text), refused);
    if (refused.isEmpty()) return;
    const QString message = mx::feeds::refusedCharactersMessage(refused);
    for (QChar ch : refused)
        if (ch.category() != QChar::Other_Control) QVERIFY2(message.contains(ch), qPrintable(message));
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

QTEST_APPLESS_MAIN(TestOperationsFile)
#include "tst_operationsfile.moc"
