// Every window's shown controls lie inside the area that holds them and none
// overlaps another: beside the twip tables each window's own tests copy, a
// check that catches a control moved, grown or shown where another already is.
#include <QAction>
#include <QDialog>
#include <QRadioButton>
#include <QTest>

#include "app/aboutwindow.h"
#include "widgets/calculatorframe.h"
#include "widgets/windows.h"
#include "controlplacement.h"
#include "testsupport.h"

using namespace mx;
using mx::test::MeantOverlap;
using mx::test::placementFaults;

class TestControlPlacement : public QObject {
    Q_OBJECT

private slots:
    void init() {
        mx::test::freshCurrentDir();
        mx::test::resetProgramState();
    }
    void cleanup() { mx::test::resetProgramState(); }

    void calculatorWindows_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("option");  // clicked or triggered first, for a window's other layout
        QTest::addColumn<QList<MeantOverlap>>("meant");
        // Faults the windows' own twip tables give, a twip or two over: kept
        // as they are, and listed so that any other fault, or a fix, shows.
        QTest::addColumn<QStringList>("known");
        const QList<MeantOverlap> none;
        // The sine plates' unit label ends 12 twips into the Calculate button.
        const QStringList sineKnown{"Label7 overlaps Command1"};
        QTest::newRow("right triangles")
            << "Form1" << "" << none
            // Angle A's box (1440 + 492 twips) reaches 12 twips into side b's (from 1920).
            << QStringList{"Text3 overlaps Text7"};
        QTest::newRow("oblique triangles") << "Form2" << "" << none << QStringList();
        QTest::newRow("bolt circles") << "Form8" << "" << none << QStringList();
        QTest::newRow("sine plates, regular") << "Form12" << "" << none << sineKnown;
        QTest::newRow("sine plates, compound") << "Form12" << "Option2" << none << sineKnown;
        QTest::newRow("polygons") << "Form16" << "" << none << QStringList();
        // The drawing lies on its backdrop. The bottom row of captions (top
        // 6480, 228 high) ends 36 twips below the client area's 6672; the
        // pointer's row (top 2340, 288 high) reaches into the tool panel
        // above and the drawing below.
        const auto geometryKnown = [](const QString& panel) {
            QStringList known{"Label11 outside the client area", "Label12 outside the client area",
                              "Label13 outside the client area", "Label14 outside the client area",
                              "Label15 outside the client area", "Label16 outside the client area",
                              "Label21 overlaps Picture1", "Picture2 overlaps Label21"};
            for (const char* label : {"Label20", "Label21", "Label22", "Label23", "Label25", "Label26"})
                known << panel + " overlaps " + QLatin1String(label);
            return known;
        };
        const QList<MeantOverlap> drawing{{"Picture1", "Picture2"}};
        QTest::newRow("geometry") << "Form17" << "" << drawing << geometryKnown("Frame1");
        // The panels with frames inside them, shown by their tools.
        QTest::newRow("geometry, Connect") << "Form17" << "Connect" << drawing << geometryKnown("Frame4");
        QTest::newRow("geometry, Circle Tangent To Angle")
            << "Form17" << "CircTan" << drawing << geometryKnown("Frame8");
        // A box for typing a new name lies over each list, short of its arrow.
        QTest::newRow("speeds and feeds")
            << "Form19" << ""
            << QList<MeantOverlap>{{"Combo2", "Text17"}, {"Combo3", "Text18"}, {"Combo4", "Text19"}}
            << QStringList();
    }
    void calculatorWindows() {
        QFETCH(QString, form);
        QFETCH(QString, option);
        QFETCH(QList<MeantOverlap>, meant);
        QFETCH(QStringList, known);
        mx::test::PlatformScope platform;
        auto* w = qobject_cast<CalculatorFrame*>(Windows::show(form));
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        if (!option.isEmpty()) {
            // An option button, or a tool of the toolbar: a tool's panel is
            // shown here whether or not the empty drawing offers what it needs.
            if (auto* tool = w->findChild<QAction*>(option)) {
                tool->setEnabled(true);
                tool->trigger();
            } else {
                mx::test::child<QRadioButton>(w, option)->click();
            }
        }
        // The client area itself lies inside the window, below the menu bar.
        QVERIFY(w->rect().contains(w->client()->geometry()));
        const QStringList faults = placementFaults(w->client(), meant);
        if (!option.isEmpty()) mx::test::saveScreenshot(w, QStringLiteral("placement_%1_%2").arg(form, option));
        known.sort();
        QVERIFY2(mx::test::faultNames(faults) == known, qPrintable(faults.join(QLatin1String("\n"))));
    }

    void mainMenu() {
        mx::test::PlatformScope platform;
        QWidget* menu = Windows::get(QStringLiteral("Form11"));
        QVERIFY(menu);
        menu->show();
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        const QStringList faults = placementFaults(menu);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("\n"))));
    }

    void about() {
        mx::test::PlatformScope platform;
        auto* about = qobject_cast<QDialog*>(Windows::get(QStringLiteral("Form7")));
        QVERIFY(about);
        about->show();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        const QStringList faults = placementFaults(about);
        about->hide();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("\n"))));
    }
};

MENSUREX_TEST_MAIN(TestControlPlacement)
#include "tst_controlplacement.moc"
