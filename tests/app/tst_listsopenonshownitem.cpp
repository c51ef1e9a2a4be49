// Every list of every window, opened from the keyboard, starts on the item its
// box shows (a list of names: the item that differs from the box's text only
// in its blanks; a list of numbers: the item of the value the box shows,
// whatever its blanks and inch marks): Enter then leaves the box showing the
// same value. A box showing what no item holds opens its list on no item,
// and Enter or Esc leaves the box's text as it was. Each row brings a window
// (or a dialog) to a state where its lists hold items, opens every list it
// shows with Alt+Down and presses Enter.
#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <functional>

#include "calculatorwindowdriver.h"
#include "widgets/listopening.h"
#include "testfiles.h"
#include "testsupport.h"

using mx::test::CalculatorWindowDriver;

namespace {

using Prepare = std::function<void(CalculatorWindowDriver&)>;

QString withoutBlanks(QString text) { return text.remove(QLatin1Char(' ')); }

// Opens the list with Alt+Down in the control the user would be in, reads the
// highlighted item, presses Enter and reads the box again.
void openAndEnter(QWidget* window, QComboBox* list, const QString& openerName) {
    QWidget* opener = openerName.isEmpty() ? list : mx::test::child<QWidget>(window, openerName);
    const QString before = openerName.isEmpty() ? list->currentText() : static_cast<QLineEdit*>(opener)->text();
    opener->setFocus();
    QTest::keyClick(opener, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* view = list->view();
    QTRY_VERIFY2(view->isVisible(), qPrintable(list->objectName()));
    QVERIFY2(view->currentIndex().isValid(), qPrintable(list->objectName() + " opens on no item"));
    // A box that shows nothing opens its list on the first item with a name.
    QString shown = before;
    for (int i = 0; i < list->count() && withoutBlanks(shown).isEmpty(); ++i) shown = list->itemText(i);
    const QString highlighted = view->currentIndex().data().toString();
    QCOMPARE(withoutBlanks(highlighted), withoutBlanks(shown));
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    const QString after = openerName.isEmpty() ? list->currentText() : static_cast<QLineEdit*>(opener)->text();
    QCOMPARE(withoutBlanks(after), withoutBlanks(shown));
}

// Every list the window shows that holds items, each opened and Entered.
QStringList openEveryList(QWidget* window, const QMap<QString, QString>& openers) {
    QStringList opened;
    for (QComboBox* list : window->findChildren<QComboBox*>()) {
        if (!list->isVisible() || !list->isEnabled() || list->count() == 0) continue;
        openAndEnter(window, list, openers.value(list->objectName()));
        if (QTest::currentTestFailed()) break;
        opened << list->objectName();
    }
    opened.sort();
    return opened;
}

// Two lines that cross at (0, 0) and one that meets them further off.
void threeLines(CalculatorWindowDriver& d) {
    d.trigger(QStringLiteral("Line"));
    for (const auto& line : {std::array<const char*, 4>{"-1", "0", "1", "0"}, std::array<const char*, 4>{"0", "-1", "0", "1"},
                             std::array<const char*, 4>{"5", "0", "5", ".5"}}) {
        const char* names[] = {"Text6", "Text7", "Text8", "Text9"};
        for (int i = 0; i < 4; ++i) d.type(QString::fromLatin1(names[i]), QString::fromLatin1(line[std::size_t(i)]));
        d.click(QStringLiteral("Command1"));
    }
}

}  // namespace

Q_DECLARE_METATYPE(Prepare)

class TestListsOpenOnShownItem : public QObject {
    Q_OBJECT

    mx::test::CalculatorWindowCase case_;

private slots:
    void init() { case_.begin(); }
    void cleanup() { case_.end(); }

    void everyList_data();
    void everyList();
    void roundNumbersLists_data();
    void roundNumbersLists();
    void textNoItemHolds();
    void typedValue_data();
    void typedValue();
    void equalItems_data();
    void equalItems();
};

void TestListsOpenOnShownItem::everyList_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<QStringList>("lists");  // the lists the row opens
    QTest::addColumn<QMap<QString, QString>>("openers");  // a list opened from the box over it
    const Prepare nothing = [](CalculatorWindowDriver&) {};
    QTest::newRow("right triangle") << "Form1" << nothing << QStringList{"Combo1"} << QMap<QString, QString>{};
    QTest::newRow("right triangle, another pair picked") << "Form1" << Prepare([](CalculatorWindowDriver& d) {
        d.pick(QStringLiteral("Angle B and side a"));
    }) << QStringList{"Combo1"} << QMap<QString, QString>{};
    QTest::newRow("oblique triangle") << "Form2" << nothing << QStringList{"Combo1"} << QMap<QString, QString>{};
    QTest::newRow("sine plate: 5\" as it opens") << "Form12" << nothing << QStringList{"Combo1"} << QMap<QString, QString>{};
    QTest::newRow("sine plate: 5\" with its buildups") << "Form12" << Prepare([](CalculatorWindowDriver& d) {
        d.type(QStringLiteral("Text1"), QStringLiteral("30"));
        d.pressEnter();
    }) << QStringList{"Combo1"} << QMap<QString, QString>{};
    QTest::newRow("sine plate: 10\" typed") << "Form12" << Prepare([](CalculatorWindowDriver& d) {
        d.list(QStringLiteral("Combo1"))->setEditText(QStringLiteral("10\""));
    }) << QStringList{"Combo1"} << QMap<QString, QString>{};
    QTest::newRow("polygon") << "Form16" << nothing << QStringList{"Combo1"} << QMap<QString, QString>{};
    QTest::newRow("polygon: 12 typed") << "Form16" << Prepare([](CalculatorWindowDriver& d) {
        d.list(QStringLiteral("Combo1"))->setEditText(QStringLiteral("12"));
    }) << QStringList{"Combo1"} << QMap<QString, QString>{};
    QTest::newRow("geometry: circles in an angle") << "Form17" << Prepare([](CalculatorWindowDriver& d) {
        threeLines(d);
        d.trigger(QStringLiteral("CircTan"));
    }) << QStringList{"Combo1"} << QMap<QString, QString>{};
    QTest::newRow("geometry: extend") << "Form17" << Prepare([](CalculatorWindowDriver& d) {
        threeLines(d);
        d.trigger(QStringLiteral("PotInt"));
    }) << QStringList{"Combo2"} << QMap<QString, QString>{};
    // Each entity picked leaves the other lists: three lines fill three.
    QTest::newRow("geometry: show and hide") << "Form17" << Prepare([](CalculatorWindowDriver& d) {
        threeLines(d);
        d.trigger(QStringLiteral("ID"));
    }) << QStringList{"Combo3", "Combo4", "Combo5"} << QMap<QString, QString>{};
    const QMap<QString, QString> nameBoxes{{"Combo2", "Text17"}, {"Combo3", "Text18"}, {"Combo4", "Text19"}};
    QTest::newRow("speeds and feeds: names in use") << "Form19" << Prepare([](CalculatorWindowDriver& d) {
        d.pick(QStringLiteral("Drill"), QStringLiteral("Combo2"));
        d.pick(QStringLiteral("HSS"), QStringLiteral("Combo3"));
        d.pick(QStringLiteral("Steel"), QStringLiteral("Combo4"));
    }) << QStringList{"Combo1", "Combo2", "Combo3", "Combo4"} << nameBoxes;
    QTest::newRow("speeds and feeds: none in use")
        << "Form19" << nothing << QStringList{"Combo1", "Combo2", "Combo3", "Combo4"} << nameBoxes;
}

void TestListsOpenOnShownItem::everyList() {
    QFETCH(QString, form);
    QFETCH(Prepare, prepare);
    QFETCH(QStringList, lists);
    typedef QMap<QString, QString> Openers;
    QFETCH(Openers, openers);
    if (form == QLatin1String("Form19"))
        mx::test::writeBytes("Mill.dat", "I_Drill!HSS@Steel#80-100$.001-.003%1.5^\r\n"
                                         "I_Drill!Carbide@Steel#200-300$.002-.004%^\r\n"
                                         "I_Drill!HSS@Brass#100-150$.002-.005%^\r\n"
                                         "I_Tap!HSS@Brass#50-60$.001-.002%^\r\n");
    CalculatorWindowDriver d(form);
    prepare(d);
    QCOMPARE(openEveryList(d.widget(), openers).join(QLatin1Char(' ')), lists.join(QLatin1Char(' ')));
    QVERIFY(case_.platform().messages.isEmpty());
}

void TestListsOpenOnShownItem::roundNumbersLists_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("places");  // what the dialog's box shows
    QTest::newRow("right triangle") << "Form1" << "RN" << "4";
    QTest::newRow("oblique triangle") << "Form2" << "RNO" << "4";
    QTest::newRow("bolt circle") << "Form8" << "RoundNumbers" << "4";
    QTest::newRow("sine plate") << "Form12" << "RoundNumbers" << "4";
}

void TestListsOpenOnShownItem::roundNumbersLists() {
    QFETCH(QString, form);
    QFETCH(QString, item);
    QFETCH(QString, places);
    CalculatorWindowDriver d(form);
    if (form == QLatin1String("Form8")) {
        for (const auto& [box, text] : {std::pair{"Text1", "0"}, std::pair{"Text2", "0"}, std::pair{"Text3", "10"},
                                        std::pair{"Text4", "4"}, std::pair{"Text5", "0"}})
            d.type(QString::fromLatin1(box), QString::fromLatin1(text));
        d.pressEnter();
    }
    if (form == QLatin1String("Form12")) {  // Round Numbers is offered once a plate is worked
        d.type(QStringLiteral("Text1"), QStringLiteral("30"));
        d.pressEnter();
    }
    QStringList opened;
    QString shown;
    CalculatorWindowDriver::scriptNextDialog([&](QDialog& dialog) {
        shown = mx::test::child<QComboBox>(&dialog, QStringLiteral("Combo1"))->currentText();
        opened = openEveryList(&dialog, {});
        QTest::mouseClick(mx::test::child<QPushButton>(&dialog, QStringLiteral("Command2")), Qt::LeftButton);
    });
    d.trigger(item);
    QCOMPARE(shown, places);
    QCOMPARE(opened, QStringList{"Combo1"});
}

// A text no item holds: the list opens on no item, and Esc leaves the box's
// text as it was.
void TestListsOpenOnShownItem::textNoItemHolds() {
    CalculatorWindowDriver d(QStringLiteral("Form12"));
    QComboBox* list = d.list(QStringLiteral("Combo1"));
    list->setEditText(QStringLiteral("2.5\""));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(list->view()->isVisible());
    QVERIFY(!list->view()->currentIndex().isValid());
    QTest::keyClick(list->view(), Qt::Key_Escape);
    QTRY_VERIFY(!list->view()->isVisible());
    QCOMPARE(list->currentText(), QStringLiteral("2.5\""));
}

// What the user types into a list's box, after picking an item or not, and
// what the list opens on. "highlighted" empty: no item.
void TestListsOpenOnShownItem::typedValue_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("picked");      // the item picked first, if any
    QTest::addColumn<int>("backspaces");      // then, from the end of the box's text
    QTest::addColumn<QString>("typed");       // and typed after them
    QTest::addColumn<QString>("highlighted"); // the item the list opens on
    QTest::addColumn<int>("key");             // pressed in the open list
    QTest::addColumn<QString>("after");       // the box's text once the list closes
    const int enter = Qt::Key_Return;
    const int esc = Qt::Key_Escape;
    // The plate's items read ' 1" ' .. ' 20" '; the box opens showing '5"'.
    QTest::newRow("sine plate: 15\" picked") << "Form12" << " 15\" " << 0 << "" << " 15\" " << enter << " 15\" ";
    QTest::newRow("sine plate: 15\" picked, typed down to \" 1\"")
        << "Form12" << " 15\" " << 3 << "" << " 1\" " << enter << " 1\" ";
    QTest::newRow("sine plate: 12 typed") << "Form12" << "" << 2 << "12" << " 12\" " << enter << " 12\" ";
    QTest::newRow("sine plate: 5 typed") << "Form12" << "" << 2 << "5" << " 5\" " << enter << " 5\" ";
    QTest::newRow("sine plate: 5\" as it opens") << "Form12" << "" << 0 << "" << " 5\" " << enter << " 5\" ";
    QTest::newRow("sine plate: 15\" picked, 2.5 typed, Enter")
        << "Form12" << " 15\" " << 5 << "2.5" << "" << enter << "2.5";
    QTest::newRow("sine plate: 15\" picked, 2.5 typed, Esc") << "Form12" << " 15\" " << 5 << "2.5" << "" << esc << "2.5";
    QTest::newRow("sine plate: 25 typed, Enter") << "Form12" << "" << 2 << "25" << "" << enter << "25";
    QTest::newRow("polygon: 12 typed") << "Form16" << "" << 1 << "12" << "12" << enter << "12";
    QTest::newRow("polygon: 8 picked, 12 typed")
        << "Form16" << "8" << 1 << "12" << "12" << enter << "12";
    QTest::newRow("polygon: 8 picked, 2 typed") << "Form16" << "8" << 1 << "2" << "" << enter << "2";
    // The sides are values: 012 is the item 12.
    QTest::newRow("polygon: 012 typed") << "Form16" << "" << 1 << "012" << "12" << enter << "12";
    QTest::newRow("polygon: 8 picked, 08 typed") << "Form16" << "8" << 1 << "08" << "8" << enter << "8";
}

void TestListsOpenOnShownItem::typedValue() {
    QFETCH(QString, form);
    QFETCH(QString, picked);
    QFETCH(int, backspaces);
    QFETCH(QString, typed);
    QFETCH(QString, highlighted);
    QFETCH(int, key);
    QFETCH(QString, after);
    CalculatorWindowDriver d(form);
    QComboBox* list = d.list(QStringLiteral("Combo1"));
    if (!picked.isEmpty()) d.pick(picked);
    QLineEdit* box = list->lineEdit();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End);
    for (int i = 0; i < backspaces; ++i) QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, typed);
    const QString shown = list->currentText();

    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* view = list->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex at = view->currentIndex();
    QCOMPARE(at.isValid() ? at.data().toString() : QString(), highlighted);
    QCOMPARE(view->selectionModel()->selectedIndexes().size(), highlighted.isEmpty() ? 0 : 1);
    QTest::keyClick(view, Qt::Key(key));
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(list->currentText(), after);
    if (highlighted.isEmpty()) QCOMPARE(list->currentText(), shown);
    QVERIFY(case_.platform().messages.isEmpty());
}

// Two items that hold what the box shows: the list opens on its current item
// when that is one of them, else on the item of the box's very text, else on
// the first.
void TestListsOpenOnShownItem::equalItems_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("numbers");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("opensOn");
    const QStringList names{"Drill", "Tap", "Drill"};
    const QStringList spaced{"Drill ", "Tap", " Drill"};
    const QStringList inches{" 1\" ", " 2\" ", "1\""};
    QTest::newRow("names: the current one of two") << names << false << 2 << "Drill" << 2;
    QTest::newRow("names: the current one, blanks aside") << spaced << false << 2 << "Drill" << 2;
    QTest::newRow("names: another current, the first") << names << false << 1 << "Drill" << 0;
    QTest::newRow("names: none current, the first") << spaced << false << -1 << "Drill" << 0;
    QTest::newRow("numbers: the current one of two") << inches << true << 2 << " 1" << 2;
    QTest::newRow("numbers: the current one of two, the other's text") << inches << true << 2 << " 1\" " << 2;
    QTest::newRow("numbers: another current, the box's very text") << inches << true << 1 << "1\"" << 2;
    QTest::newRow("numbers: another current, the first") << inches << true << 1 << "1" << 0;
    QTest::newRow("numbers: one item of the value") << inches << true << 0 << "2.0" << 1;
}

void TestListsOpenOnShownItem::equalItems() {
    QFETCH(QStringList, items);
    QFETCH(bool, numbers);
    QFETCH(int, current);
    QFETCH(QString, text);
    QFETCH(int, opensOn);
    QWidget window;
    auto* list = new QComboBox(&window);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr);
    list->addItems(items);
    if (numbers) mx::setListValues(list, mx::ListValues::Numbers);
    mx::openListsOnShownItem(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    list->setCurrentIndex(current);
    list->setEditText(text);
    QCOMPARE(mx::shownItem(list), opensOn);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(list->view()->isVisible());
    QCOMPARE(list->view()->currentIndex().row(), opensOn);
    QTest::keyClick(list->view(), Qt::Key_Escape);
    QTRY_VERIFY(!list->view()->isVisible());
    QCOMPARE(list->currentText(), text);
}

int main(int argc, char** argv) {
    return mx::test::runTestProgram(argc, argv, [](int c, char** v) {
        TestListsOpenOnShownItem tc;
        return QTest::qExec(&tc, c, v);
    });
}
#include "tst_listsopenonshownitem.moc"
