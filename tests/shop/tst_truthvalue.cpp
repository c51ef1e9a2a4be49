// Tests of the truth values of the shop windows' inputs files.
#include <QtTest>

#include "shop/truthvalue.h"

class TestTruthValue : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void written();
};

void TestTruthValue::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");  // 1 true, 0 false, -1 refused
    QTest::newRow("True") << "True" << 1;
    QTest::newRow("False") << "False" << 0;
    QTest::newRow("any case") << "tRUE" << 1;
    QTest::newRow("upper false") << "FALSE" << 0;
    QTest::newRow("blanks around") << " True " << 1;
    // Any nonzero number reads as true, negatives included, as this row and "2.5" and "+3" show.
    QTest::newRow("-1") << "-1" << 1;
    QTest::newRow("0") << "0" << 0;
    // A number is judged by its value and not its text, so "0.0" reads as false just as "0" does.
    QTest::newRow("0.0") << "0.0" << 0;
    QTest::newRow("2.5") << "2.5" << 1;
    QTest::newRow("+3") << "+3" << 1;
    QTest::newRow("word") << "Yes" << -1;
    // Anything left over after a number makes the whole text refused, not just that part.
    QTest::newRow("number and word") << "1x" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("a sign alone") << "-" << -1;
    QTest::newRow("Truest") << "Truest" << -1;
}

void TestTruthValue::read()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    const auto value = mx::readTruthValue(text.toStdString());
    // A refused text comes back empty and is counted as -1, so a refusal can never pass for false.
    QCOMPARE(value.has_value() ? int(*value) : -1, expected);
}

void TestTruthValue::written()
{
    QCOMPARE(QString::fromStdString(mx::truthText(true)), QString("True"));
    QCOMPARE(QString::fromStdString(mx::truthText(false)), QString("False"));
}

// The test builds no QApplication, since it shows no widgets.
QTEST_APPLESS_MAIN(TestTruthValue)
#include "tst_truthvalue.moc"
