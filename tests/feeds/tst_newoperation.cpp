// The questions and refusals of a new operation before it is stored, against
// the messages as the user is to read them.
#include <QtTest>

#include "feeds/newoperation.h"

using namespace mx::feeds;

namespace {

// Every refusal starts with this text, and the refused characters follow it. Where there are
// several, two blanks separate them, as in the row "tool material with two", whose text ends "#
// !".
const QString kRefused = QStringLiteral("An operation cannot be stored with these characters:\r\n");

}  // namespace

// check_data builds one row per case, and check passes each row's fields to checkNewOperation and
// compares the refusal it returns with the row.
class TestNewOperation : public QObject {
    Q_OBJECT
private slots:
    void check_data() {
        // The six fields come in the order the OperationRecord constructor takes them after the
        // unit letter.
        QTest::addColumn<QStringList>("fields");  // tool, tool material, material, ranges, power constant
        // Otherwise this holds the OperationField value of the field the refusal names.
        QTest::addColumn<int>("field");           // -1: stored
        QTest::addColumn<QString>("text");
        // The enum values are turned into ints so the rows can carry them in an int column, where
        // -1 then means the operation is stored.
        const int tool = int(OperationField::Tool), toolMaterial = int(OperationField::ToolMaterial),
                  material = int(OperationField::Material), speed = int(OperationField::SpeedRange),
                  feed = int(OperationField::FeedRange), power = int(OperationField::PowerConstant);

        QTest::newRow("complete") << QStringList{"Drill", "HSS", "Steel", "80-100", ".001-.003", "1.5"} << -1 << "";
        // Only the power constant may be left empty; an empty value in any of the other five
        // fields brings a question.
        QTest::newRow("no power constant is fine")
            << QStringList{"Drill", "HSS", "Steel", "80-100", ".001-.003", ""} << -1 << "";
        QTest::newRow("no tool") << QStringList{"", "HSS", "Steel", "80-100", ".001-.003", ""} << tool
                                 << "What Type Of Tool? Drill etc.";
        QTest::newRow("no tool material") << QStringList{"Drill", "", "Steel", "80-100", ".001-.003", ""}
                                          << toolMaterial << "What Tool Material? High Speed, Carbide etc.";
        QTest::newRow("no material") << QStringList{"Drill", "HSS", "", "80-100", ".001-.003", ""} << material
                                     << "What Material? Stainless-406, Tool Steel-D2 etc.";
        QTest::newRow("no speed range") << QStringList{"Drill", "HSS", "Steel", "", ".001-.003", ""} << speed
                                        << "What Suggested Range For SFM/SMM?";
        QTest::newRow("no feed range") << QStringList{"Drill", "HSS", "Steel", "80-100", "", ""} << feed
                                       << "What Suggested Range For Feed Per Tooth?";
        // The first empty field is asked for, and a question comes before any
        // refused character, even one in an earlier field.
        QTest::newRow("all empty") << QStringList{"", "", "", "", "", ""} << tool << "What Type Of Tool? Drill etc.";
        // Both material and feed range are empty; only the earlier field, material, is asked for.
        QTest::newRow("material and feed empty") << QStringList{"Drill", "HSS", "", "80-100", "", ""} << material
                                                 << "What Material? Stainless-406, Tool Steel-D2 etc.";
        // The '#' in the tool is not reported: the empty feed range is asked for first.
        QTest::newRow("question before refusal") << QStringList{"Dr#ill", "HSS", "Steel", "80-100", "", ""} << feed
                                                 << "What Suggested Range For Feed Per Tooth?";
        // Each field's delimiters, shown once each in the order found.
        QTest::newRow("tool material with two") << QStringList{"Drill", "H#S!S#", "Steel", "80-100", ".001", ""}
                                                << toolMaterial << kRefused + "#  !";
        QTest::newRow("tool") << QStringList{"Dr_ill", "HSS", "Steel", "80-100", ".001", ""} << tool
                              << kRefused + "_";
        QTest::newRow("material") << QStringList{"Drill", "HSS", "St@eel", "80-100", ".001", ""} << material
                                  << kRefused + "@";
        QTest::newRow("speed range") << QStringList{"Drill", "HSS", "Steel", "80$100", ".001", ""} << speed
                                     << kRefused + "$";
        QTest::newRow("feed range") << QStringList{"Drill", "HSS", "Steel", "80-100", ".001%", ""} << feed
                                    << kRefused + "%";
        QTest::newRow("power constant") << QStringList{"Drill", "HSS", "Steel", "80-100", ".001", "1^2"} << power
                                        << kRefused + "^";
        // A control character such as this tab is named by the words "control characters", not
        // shown itself.
        QTest::newRow("control character") << QStringList{"Drill", "HSS", "Steel\t", "80-100", ".001", ""}
                                           << material << kRefused + "control characters";
        // The file is Windows-1252: a name it has no byte for would be stored as "?".
        QTest::newRow("a character the file cannot hold")
            << QStringList{"Drill \u03A9", "HSS", "Steel", "80-100", ".001", ""} << tool << kRefused + "\u03A9";
        // A character beyond the Basic Multilingual Plane is two UTF-16 units, listed as the one it is.
        QTest::newRow("a character beyond the BMP, whole")
            << QStringList{"Bolt \U0001F529 \u03A9", "HSS", "Steel", "80-100", ".001", ""} << tool
            << kRefused + "\U0001F529  \u03A9";
        // The accented letter and the euro sign have Windows-1252 bytes, so nothing is refused.
        QTest::newRow("accents and the euro sign are held")
            << QStringList{"Fr\u00E4ser", "HSS", "Stahl \u20AC", "80-100", ".001", ""} << -1 << "";
        // Material and power constant both hold a refused character; only the earlier field and
        // its '#' are reported.
        QTest::newRow("first refused field wins") << QStringList{"Drill", "HSS", "St#eel", "80-100", ".001", "1^"}
                                                  << material << kRefused + "#";
    }
    void check() {
        QFETCH(QStringList, fields);
        QFETCH(int, field);
        QFETCH(QString, text);
        // The unit letter is always "I" here; the row's six fields fill the rest of the record in
        // order.
        const OperationRecord record{"I", fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
        const auto refusal = checkNewOperation(record);
        // A refusal is expected exactly when the row names a field. Rows that expect the operation
        // to be stored end after this comparison.
        QCOMPARE(refusal.has_value(), field >= 0);
        if (!refusal) return;
        // The field is compared as an int, so it can be checked against the row's int column.
        QCOMPARE(int(refusal->field), field);
        QCOMPARE(refusal->text, text);
    }
};

// The slots run without creating a QCoreApplication.
QTEST_APPLESS_MAIN(TestNewOperation)
#include "tst_newoperation.moc"
