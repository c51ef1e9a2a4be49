// The geometry window from New to Exit: a new drawing, the unit switch, Exit
// and close, navigation, Enter, the entry filters, the work files held (by
// another run, a real process) or uncreatable, pasted keys, and a full drawing.
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFontMetricsF>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QDataStream>
#include <QTemporaryDir>
#include <QVariantMap>
#include <QWheelEvent>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/filelock.h"
#include "base/globals.h"
#include "geometry/view/workfileslock.h"
#include "widgets/twips.h"
#include "geometrywindowdriver.h"
#include "cappedchild.h"
#include "otherrun.h"
#include "testusers.h"

using namespace mx;
using mx::test::child;
using namespace mx::test::geometrywindow;
using mx::test::EnvironmentScope;
using mx::test::OtherRun;
using mx::test::entriesOf;

namespace {

QString inUseMessage() {
    return QStringLiteral("The work files of the geometry window in \"%1\" are in use by another run of Mensurex.")
        .arg(QDir::currentPath());
}

}  // namespace

class GeometrySessionTest : public GeometryWindowDriver {
    Q_OBJECT

private slots:
    void init() { beginCase(); }
    void cleanup() { endCase(); }

    void newDrawing() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        item("AutoFit")->trigger();
        tool("Line")->trigger();
        line("0", "0", "3", "3");
        line("0", "3", "3", "0");
        angleCircleSizeBox()->setText(QStringLiteral("1.25"));
        tool("Zoom")->trigger();
        bar("HScroll1")->setValue(4);
        item("NewGeo")->trigger();
        QCOMPARE(fileBytes(kWork), QByteArray());
        QCOMPARE(w->store().lastNumber(), 0);
        QCOMPARE(w->store().arrays().lineCount, 0);
        QCOMPARE(zoomLabel()->text(), QStringLiteral("0"));
        QCOMPARE(unitLabel()->text(), QStringLiteral("Inches"));
        QCOMPARE(scrollXLabel()->text(), QStringLiteral("0"));
        QCOMPARE(bar("HScroll1")->minimum(), -20);
        QCOMPARE(bar("HScroll1")->maximum(), 20);
        QVERIFY(!item("SaveAs")->isEnabled());
        QVERIFY(!item("RemoveIt")->isEnabled());
        QVERIFY(placeItButton()->isEnabled());
        QCOMPARE(picture()->scaleWidth(), 4.475f);
        for (QLineEdit* b : circleBoxes() + lineBoxes() + pointBoxes() + QList<QLineEdit*>{meetingPointBox()}) QCOMPARE(b->text(), QString());
        QCOMPARE(angleCircleSizeBox()->text(), QStringLiteral("1.25"));
        for (QComboBox* c : everyList()) QCOMPARE(c->count(), 0);
        // Check marks and the chosen panel stay.
        QVERIFY(item("AutoFit")->isChecked());
        QVERIFY(linePanel()->isVisible());
        // The Keep panels are at rest.
        for (QPushButton* b : connectKeepButtons() + angleKeepButtons()) {
            QCOMPARE(b->text(), QString());
            QVERIFY(!b->isEnabled());
        }
        QVERIFY(!keepAllButton()->isVisible());
        QVERIFY(!mirrorKeepLabel()->isVisible());
        line("1", "1", "2", "2");
        QCOMPARE(fileBytes(kWork).left(2), QByteArray(" 1"));
    }

    void unitSwitch() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("1", "2", "-3");
        tool("Zoom")->trigger();
        item("MM")->trigger();
        QVERIFY(item("MM")->isChecked());
        QVERIFY(!item("InchTo")->isChecked());
        QCOMPARE(unitLabel()->text(), QStringLiteral("Millimeters"));
        QCOMPARE(fileBytes(kWork),
                 record({{1, " 1"}, {15, " 25.4"}, {43, " 50.8"}, {71, "-76.2"}, {99, "Circle"}}));
        // Fitted to the circle of diameter 25.4 about (50.8, -76.2), the
        // centre taken to (51, -76): 12.9 from it to the left and bottom
        // sides (25.8 high without room). The area is 238 pixels high; below,
        // the room is 3 pixels and a line of the area's font (12.28125 pixels
        // in Liberation Sans at 8 points, the offscreen platform's face), so
        // the height is 12.9 / (.5 - 15.28125 / 238) = 12.9 / .435793067 =
        // 29.6012052, and the width in the window's shape 29.6012052 *
        // 1.87108004 = 55.3862242; the zoom count is kept.
        QCOMPARE(picture()->height(), 238);
        requireTheAreasFace();
        const double height = 29.6012052;
        QVERIFY(qAbs(12.9 / (0.5 - 15.28125 / 238) - height) < 1e-6);
        QVERIFY2(qAbs(picture()->scaleHeight() + height) < 1e-4,
                 qPrintable(QStringLiteral("%1, not %2").arg(-picture()->scaleHeight(), 0, 'g', 9).arg(height, 0, 'g', 9)));
        QVERIFY(qAbs(picture()->scaleWidth() - 55.3862242) < 1e-4);
        QCOMPARE(zoomLabel()->text(), QStringLiteral("0"));
        QCOMPARE(w->zoomFactor(), 2.f);
        QCOMPARE(bar("HScroll1")->value(), 51);
        QCOMPARE(bar("VScroll1")->value(), -76);
        mx::test::saveScreenshot(w, QStringLiteral("geometry_millimeters"));
        // The unit already in force does nothing.
        const QByteArray mm = fileBytes(kWork);
        item("MM")->trigger();
        QVERIFY(item("MM")->isChecked());
        QCOMPARE(fileBytes(kWork), mm);
        item("InchTo")->trigger();
        QVERIFY(item("InchTo")->isChecked());
        QCOMPARE(unitLabel()->text(), QStringLiteral("Inches"));
        QCOMPARE(fileBytes(kWork),
                 record({{1, " 1"}, {15, " 1"}, {43, " 2"}, {71, "-3"}, {99, "Circle"}}));
        QVERIFY(platform->messages.isEmpty());
    }

    void unitSwitchRefusedByAnEmptyLine() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("1", "0", "0");
        QByteArray bytes = fileBytes(kWork) + "\r\n";
        writeBytes(kWork, bytes);
        item("MM")->trigger();
        QVERIFY(item("InchTo")->isChecked());
        QVERIFY(!item("MM")->isChecked());
        QCOMPARE(unitLabel()->text(), QStringLiteral("Inches"));
        QCOMPARE(fileBytes(kWork), bytes);
        QVERIFY(platform->messages.isEmpty());
    }

    void unitSwitchThatCannotWriteKeepsTheUnit() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("1", "2", "-3");
        const QByteArray inches = fileBytes(kWork);
        w->store().setWriter([](const QString&, const QStringList&) {
            return mx::SaveOutcome::notSaved(QStringLiteral("Permission denied"), EACCES);
        });
        item("MM")->trigger();
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->messages.first().style, 48);
        QVERIFY(item("InchTo")->isChecked());
        QVERIFY(!item("MM")->isChecked());
        QCOMPARE(unitLabel()->text(), QStringLiteral("Inches"));
        QCOMPARE(picture()->scaleWidth(), 4.475f);
        QCOMPARE(fileBytes(kWork), inches);
        QCOMPARE(labelsShown(), QStringList{" 1 "});
    }

    void unitSwitchCreatesAMissingFile() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        QFile::remove(kWork);
        item("MM")->trigger();
        QVERIFY(item("MM")->isChecked());
        QVERIFY(QFile::exists(kWork));
        QCOMPARE(fileBytes(kWork), QByteArray());
        QCOMPARE(picture()->scaleWidth(), 113.665f);
        QVERIFY(platform->messages.isEmpty());
    }

    void exitAndCloseDeleteTheWorkFile() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        item("NoNums")->trigger();
        circle("1", "0", "0");
        item("Exit")->trigger();
        QVERIFY(!QFile::exists(kWork));
        QVERIFY(!w->isVisible());
        QVERIFY(Windows::ifLoaded(QStringLiteral("Form11"))->isVisible());
        QVERIFY(platform->messages.isEmpty());
        // Shown again: empty, check marks kept, no work file until a placement.
        QCOMPARE(Windows::show(QStringLiteral("Form17")), static_cast<QWidget*>(w));
        QVERIFY(!QFile::exists(kWork));
        QCOMPARE(w->store().arrays().circleCount, 0);
        QVERIFY(item("NoNums")->isChecked());
        circle("1", "0", "0");
        QCOMPARE(fileBytes(kWork).left(2), QByteArray(" 1"));
        w->close();
        QVERIFY(!QFile::exists(kWork));
        QVERIFY(!Windows::ifLoaded(QStringLiteral("Form17")));
    }

    // The line pairing's scratch file is made empty when the window opens
    // and goes only when the window works out which lines meet: a window
    // left with no line placed leaves it behind, empty, past the end of the
    // run, while the drawing goes with the window.
    void pairingFileAfterTheWindow_data() {
        QTest::addColumn<QString>("use");
        QTest::addColumn<bool>("left");
        QTest::newRow("nothing placed") << QStringLiteral("nothing") << true;
        QTest::newRow("a circle placed") << QStringLiteral("circle") << true;
        QTest::newRow("a line placed") << QStringLiteral("line") << false;
        QTest::newRow("Circle Tangent chosen") << QStringLiteral("CircTan") << false;
    }
    void pairingFileAfterTheWindow() {
        QFETCH(QString, use);
        QFETCH(bool, left);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        QCOMPARE(fileBytes(QStringLiteral("aaaa.tmp")), QByteArray());
        if (use == QLatin1String("circle")) circle("1", "0", "0");
        if (use == QLatin1String("line")) {
            tool("Line")->trigger();
            line("0", "0", "1", "1");
        }
        if (use == QLatin1String("CircTan")) tool("CircTan")->trigger();
        // What was placed is in the drawing.
        const bool placed = use == QLatin1String("circle") || use == QLatin1String("line");
        QCOMPARE(fileBytes(kWork).count("\r\n"), qsizetype(placed));
        item("Exit")->trigger();
        GeometryWindow::removeWorkFilesAtEnd();
        QVERIFY(platform->messages.isEmpty());
        QVERIFY(!QFile::exists(kWork));
        QCOMPARE(QFile::exists(QStringLiteral("aaaa.tmp")), left);
        if (left) QCOMPARE(fileBytes(QStringLiteral("aaaa.tmp")), QByteArray());
    }

    void navigationKeepsTheDrawing() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("1", "0", "0");
        tool("Zoom")->trigger();
        tool("Point")->trigger();
        item("Menu")->trigger();
        QVERIFY(!w->isVisible());
        QCOMPARE(Windows::show(QStringLiteral("Form17")), static_cast<QWidget*>(w));
        QCOMPARE(zoomLabel()->text(), QStringLiteral(" 2x"));
        QVERIFY(pointPanel()->isVisible());
        QVERIFY(!fileBytes(kWork).isEmpty());
    }

    void enterPlacesIt() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        fill({{circleXBox(), "0"}, {circleYBox(), "0"}});
        circleSizeBox()->setFocus();
        QTest::keyClicks(circleSizeBox(), QStringLiteral("2"));
        QTest::keyClick(circleSizeBox(), Qt::Key_Return);
        QCOMPARE(w->store().lastNumber(), 1);
    }

    void keyFilters_data() {
        QTest::addColumn<QString>("given");  // the box's given name
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("beeps");
        QTest::newRow("minus prefixes") << "Text6" << "12" << false << "-" << "-12" << "" << 0 << 1;
        QTest::newRow("second minus") << "Text6" << "-12" << false << "-" << "-12"
                                      << "Only one instance of \"-\" allowed" << 0 << 1;
        QTest::newRow("second minus in Text1") << "Text1" << "-12" << false << "-" << "-12"
                                               << "Only one instance of \"-\" allowed" << 48 << 1;
        QTest::newRow("minus over a selection") << "Text6" << "12" << true << "-" << "-" << "" << 0 << 0;
        QTest::newRow("second point in size") << "Text3" << "1.5" << false << "." << "1.5"
                                              << "Only one instance of \".\" allowed" << 0 << 1;
        QTest::newRow("minus in size") << "Text3" << "1.5" << false << "-" << "1.5" << "" << 0 << 1;
        QTest::newRow("point in an entity box") << "Text12" << "1" << false << "." << "1" << "" << 0 << 1;
        QTest::newRow("letter") << "Text10" << "1" << false << "a" << "1" << "" << 0 << 1;
        QTest::newRow("digits") << "Text11" << "" << false << "-1.5" << "-1.5" << "" << 0 << 0;
    }
    void keyFilters() {
        QFETCH(QString, given);
        QFETCH(QString, start);
        QFETCH(bool, selectAll);
        QFETCH(QString, keys);
        QFETCH(QString, after);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(int, beeps);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        QLineEdit* b = box(qPrintable(given));
        // A panel's box is typed into with its panel shown.
        if (circleBoxes().contains(b)) tool("Circle")->trigger();
        if (lineBoxes().contains(b)) tool("Line")->trigger();
        if (pointBoxes().contains(b)) tool("Point")->trigger();
        b->setReadOnly(false);
        b->setText(start);
        if (selectAll)
            b->selectAll();
        else
            b->setCursorPosition(1);
        QTest::keyClicks(b, keys);
        QCOMPARE(b->text(), after);
        QCOMPARE(platform->beeps, beeps);
        if (message.isEmpty()) {
            QVERIFY(platform->messages.isEmpty());
        } else {
            QCOMPARE(platform->messageTexts(), QStringList{message});
            QCOMPARE(platform->messages.first().style, style);
        }
    }

    void boxesLimitTheirLength() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        QCOMPARE(circleXBox()->maxLength(), 26);
        QCOMPARE(circleSizeBox()->maxLength(), 26);
        QCOMPARE(firstCircleBox()->maxLength(), 5);
        // Illegal characters never enter, whatever way they come.
        circleXBox()->setFocus();
        circleXBox()->insert(QStringLiteral("1a"));
        QCOMPARE(circleXBox()->text(), QString());
    }

    void boxesSelectAllOnFocusWithoutBecomingTheFocusedBox() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        globals().focusedBox = QStringLiteral("Text7");
        circleSizeBox()->setText(QStringLiteral("12"));
        circleXBox()->setFocus(Qt::TabFocusReason);
        circleSizeBox()->setFocus(Qt::TabFocusReason);
        QVERIFY(circleSizeBox()->hasFocus());
        QCOMPARE(circleSizeBox()->selectedText(), QStringLiteral("12"));
        QCOMPARE(globals().focusedBox, QStringLiteral("Text7"));
        // The next digit replaces the whole text.
        QTest::keyClicks(circleSizeBox(), QStringLiteral("4"));
        QCOMPARE(circleSizeBox()->text(), QStringLiteral("4"));
    }

    void workFilesHeldElsewhereKeepTheWindowShut() {
        mx::test::PlatformScope platform;
        // The program's own lock on the work files, held as another run holds it.
        FileLock other(geometry::workFilesLockPath());
        QVERIFY(other.lock());
        writeBytes(kWork, "another run's drawing\r\n");
        QVERIFY(!Windows::show(QStringLiteral("Form17")));
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY(platform->messages.first().text.contains(QStringLiteral("in use by another run")));
        QCOMPARE(platform->messages.first().style, 48);
        QCOMPARE(fileBytes(kWork), QByteArray("another run's drawing\r\n"));
        other.unlock();
        QVERIFY(open());
        QCOMPARE(fileBytes(kWork), QByteArray());
        // The lock is a hidden file beside the work files.
        QCOMPARE(GeometryWindow::workFilesLockPath(), QDir::current().absoluteFilePath(QStringLiteral(".geometry.lock")));
    }

    // Another run working in this folder, with a temporary folder of its own
    // or reaching the folder by another path, keeps this run's window shut:
    // its drawing stays byte for byte, no temporary folder gets a file, and
    // the window opens once that run has ended.
    void anotherRunInTheFolderKeepsTheWindowShut_data() {
        QTest::addColumn<QString>("reach");
        for (const QString& reach : mx::test::kOtherRunsReaches) QTest::newRow(qPrintable(reach)) << reach;
    }
    void anotherRunInTheFolderKeepsTheWindowShut() {
        QFETCH(QString, reach);
        mx::test::PlatformScope platform;
        QTemporaryDir spare, mine, theirs;
        EnvironmentScope tmpdir("TMPDIR", QFile::encodeName(mine.path()));
        OtherRun other;
        // Each way on its own: another temporary folder, or the same one
        // and another path.
        other.environment.insert(QStringLiteral("TMPDIR"),
                                 reach == QLatin1String("another TMPDIR") ? theirs.path() : mine.path());
        const QString path = mx::test::otherRunsPath(other, reach, QDir::currentPath(), spare.path());
        if (path.isEmpty()) QSKIP("this system lets no user mount a folder in a namespace of its own");
        QCOMPARE(other.start(path, QStringLiteral("load")), QStringLiteral("held"));
        const QByteArray drawing = "     1       1             1                           1                           Circle\r\n";
        writeBytes(kWork, drawing);  // the other run has drawn a circle

        QVERIFY(!Windows::show(QStringLiteral("Form17")));
        QCOMPARE(platform->messageTexts(), QStringList{inUseMessage()});
        QCOMPARE(platform->messages.first().style, 48);
        QCOMPARE(fileBytes(kWork), drawing);
        QCOMPARE(entriesOf(mine.path()), QStringList{});
        QCOMPARE(entriesOf(theirs.path()), QStringList{});

        QVERIFY(other.end());
        QVERIFY(open());
        QCOMPARE(fileBytes(kWork), QByteArray());
    }

    // The other way round: this run draws, another run's load is refused and
    // leaves the drawing alone, and Save As writes this run's drawing.
    void anotherRunsLoadLeavesThisRunsDrawing_data() { anotherRunInTheFolderKeepsTheWindowShut_data(); }
    void anotherRunsLoadLeavesThisRunsDrawing() {
        QFETCH(QString, reach);
        mx::test::PlatformScope platform;
        QTemporaryDir spare, mine, theirs;
        EnvironmentScope tmpdir("TMPDIR", QFile::encodeName(mine.path()));
        QVERIFY(open());
        circle("1", "0.5", "0.25");
        const QByteArray drawing = fileBytes(kWork);
        QVERIFY(drawing.endsWith("Circle\r\n"));

        OtherRun other;
        // Each way on its own: another temporary folder, or the same one
        // and another path.
        other.environment.insert(QStringLiteral("TMPDIR"),
                                 reach == QLatin1String("another TMPDIR") ? theirs.path() : mine.path());
        const QString path = mx::test::otherRunsPath(other, reach, QDir::currentPath(), spare.path());
        if (path.isEmpty()) QSKIP("this system lets no user mount a folder in a namespace of its own");
        const QString answer = other.start(path, QStringLiteral("load"));

        platform->saveFileAnswers << QStringLiteral("mine.geo");
        item("SaveAs")->trigger();
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(fileBytes(QStringLiteral("mine.geo")), "I\r\n" + drawing);
        QCOMPARE(w->windowTitle(), mx::kTitlePrefix + QStringLiteral("Geometry- ") +
                                       QDir::current().absoluteFilePath(QStringLiteral("mine.geo")));
        QCOMPARE(fileBytes(kWork), drawing);
        QCOMPARE(answer, QStringLiteral("in use"));
    }

    // A run that was killed while its window was open binds nobody: the
    // next run's window opens and starts an empty drawing.
    void lockOfAKilledRunIsTakenOver() {
        mx::test::PlatformScope platform;
        {
            OtherRun killed;
            QCOMPARE(killed.start(QDir::currentPath(), QStringLiteral("load")), QStringLiteral("held"));
            writeBytes(kWork, "a killed run's drawing\r\n");
            killed.kill();
        }
        QVERIFY(open());
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(fileBytes(kWork), QByteArray());
    }

    // A temporary folder that is missing, not a folder or read-only is no
    // concern of the window's: it opens, and neither that folder nor the
    // root folder gets a file.
    void unusableTemporaryFolderLeavesTheWindowOpen_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << QStringLiteral("missing");
        QTest::newRow("a file") << QStringLiteral("file");
        QTest::newRow("read-only") << QStringLiteral("read-only");
    }
    void unusableTemporaryFolderLeavesTheWindowOpen() {
        QFETCH(QString, kind);
        mx::test::PlatformScope platform;
        QTemporaryDir base;
        const QString temp = QDir(base.path()).filePath(QStringLiteral("tmp"));
        if (kind == QLatin1String("file")) QVERIFY(writeBytes(temp, "not a folder"));
        if (kind == QLatin1String("read-only")) {
            QVERIFY(QDir().mkdir(temp));
            QVERIFY(::chmod(QFile::encodeName(temp).constData(), 0555) == 0);
        }
        const QStringList root = entriesOf(QDir::rootPath());
        {
            EnvironmentScope tmpdir("TMPDIR", QFile::encodeName(temp));
            QVERIFY(open());
            QVERIFY(platform->messages.isEmpty());
            QCOMPARE(fileBytes(kWork), QByteArray());
        }
        QCOMPARE(entriesOf(base.path()), kind == QLatin1String("missing") ? QStringList{} : QStringList{"tmp"});
        if (kind == QLatin1String("file")) QCOMPARE(fileBytes(temp), QByteArray("not a folder"));
        if (kind == QLatin1String("read-only")) QCOMPARE(entriesOf(temp), QStringList{});
        QCOMPARE(entriesOf(QDir::rootPath()), root);
    }

    // A folder where the lock cannot be made says so, with the system's
    // reason; it is not taken for a folder in use by another run.
    void folderThatTakesNoLockSaysWhy_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        // The folder is named (%1).
        QTest::newRow("read-only folder") << QStringLiteral("read-only")
                                          << QStringLiteral("The folder \"%1\" is not writable (Permission denied).");
        QTest::newRow("folder removed while in it") << QStringLiteral("removed")
                                                    << QStringLiteral("No such file or directory");
    }
    void folderThatTakesNoLockSaysWhy() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QString folder = QDir::currentPath();
        const QStringList root = entriesOf(QDir::rootPath());
        QTemporaryDir base;
        // Root writes in any folder: run as root, the window opens as
        // another user (nobody) in a folder of that user's, in a child.
        const bool asAnotherUser = kind == QLatin1String("read-only") && ::geteuid() == 0;
        if (asAnotherUser) {
            QVERIFY(base.isValid());
            QCOMPARE(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
            folder = QDir(base.path()).filePath(QStringLiteral("work"));
            QVERIFY(QDir().mkdir(folder));
            QCOMPARE(::chown(QFile::encodeName(folder).constData(), mx::test::kNobody, mx::test::kNobody), 0);
        }
        QString lock = QDir(folder).filePath(QStringLiteral(".geometry.lock"));
        if (kind == QLatin1String("read-only")) {
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        } else {
            QVERIFY(QDir().rmdir(folder));
            lock = QStringLiteral(".geometry.lock");
        }
        const auto show = [&folder, asAnotherUser] {
            QVariantMap report;
            if (asAnotherUser && (!mx::test::playUser(mx::test::kNobody) || !QDir::setCurrent(folder)))
                return report;
            mx::test::PlatformScope platform;
            report[QStringLiteral("user")] = int(::geteuid());
            report[QStringLiteral("shown")] = Windows::show(QStringLiteral("Form17")) != nullptr;
            report[QStringLiteral("messages")] = platform->messageTexts();
            report[QStringLiteral("style")] = platform->messages.isEmpty() ? -1 : platform->messages.first().style;
            report[QStringLiteral("beeps")] = platform->beeps;
            return report;
        };
        QVariantMap report;
        if (asAnotherUser) {
            const auto bytes = mx::test::runInCappedChild(
                [&show] {
                    QByteArray out;
                    QDataStream stream(&out, QIODevice::WriteOnly);
                    stream << show();
                    return out;
                },
                60);
            QVERIFY2(bytes, "the child ran out of memory or time, or crashed");
            QDataStream in(*bytes);
            in >> report;
            QVERIFY2(!report.isEmpty(), "the child could not play another user");
            QCOMPARE(report.value(QStringLiteral("user")).toInt(), mx::test::kNobody);
        } else {
            report = show();
        }
        QVERIFY(!report.value(QStringLiteral("shown")).toBool());
        QCOMPARE(report.value(QStringLiteral("messages")).toStringList(),
                 QStringList{QStringLiteral("The lock on the work files of the geometry window, \"%1\", "
                                            "could not be created:\n%2")
                                 .arg(lock, reason.contains(QLatin1String("%1")) ? reason.arg(folder) : reason)});
        QCOMPARE(report.value(QStringLiteral("style")).toInt(), 48);
        QCOMPARE(report.value(QStringLiteral("beeps")).toInt(), 1);
        QCOMPARE(entriesOf(folder), QStringList{});
        QCOMPARE(entriesOf(QDir::rootPath()), root);
        if (kind == QLatin1String("read-only")) ::chmod(QFile::encodeName(folder).constData(), 0755);
    }

    // A work file the window cannot read is said to be unreadable, and one it
    // cannot write unwritable: the second circle's Place It reads the file
    // before it writes it. (A file this user may not read is refused by the
    // store alike: tst_geometrystore.)
    void workFileNamesTheStepThatFailed_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("a full disk") << QStringLiteral("full")
                                     << QStringLiteral("The work file \"geometry.dat\" could not be written:\n"
                                                       "geometry.dat: No space left on device");
        QTest::newRow("larger than a work file grows")
            << QStringLiteral("large")
            << QStringLiteral("The work file \"geometry.dat\" could not be read:\n"
                              "geometry.dat: It holds more than 4 MiB; Mensurex reads no file that large.");
    }
    void workFileNamesTheStepThatFailed() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("1", "0", "0");
        QCOMPARE(platform->messageTexts(), QStringList{});
        if (kind == QLatin1String("full")) {
            w->store().setWriter([](const QString&, const QStringList&) {
                return mx::SaveOutcome::notSaved(QStringLiteral("No space left on device"), ENOSPC);
            });
        } else {
            writeBytes(kWork, QByteArray(4 * 1024 * 1024 + 1, 'x'));
        }
        circle("1", "5", "0");
        QCOMPARE(platform->messageTexts(), QStringList{message});
        QCOMPARE(platform->messages.first().style, 48);
        // Nothing was placed by the press that failed.
        QCOMPARE(w->store().arrays().circleCount / geometry::kCircleSlot, 1);
    }

    // A work file that cannot be made keeps the window shut, and the message
    // names the file that could not be made.
    void uncreatableWorkFileKeepsTheWindowShut_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("the drawing") << QStringLiteral("geometry.dat");
        QTest::newRow("the line pairing's scratch file") << QStringLiteral("aaaa.tmp");
    }
    void uncreatableWorkFileKeepsTheWindowShut() {
        QFETCH(QString, file);
        mx::test::PlatformScope platform;
        QVERIFY(QDir().mkdir(file));
        QVERIFY(!Windows::show(QStringLiteral("Form17")));
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY2(platform->messages.first().text.startsWith(
                     QStringLiteral("The work file \"%1\" could not be created:\n%1: ").arg(file)),
                 qPrintable(platform->messages.first().text));
    }

    // Another user's lock file in a folder with the sticky bit could be
    // removed by its owner while this run holds it: the window stays shut,
    // and the message names the lock and its owner. This user's own lock
    // there lets it open.
    void lockAnotherUserCouldRemoveKeepsTheWindowShut_data() {
        QTest::addColumn<bool>("anotherUsers");
        QTest::newRow("another user's lock") << true;
        QTest::newRow("this user's own lock") << false;
    }
    void lockAnotherUserCouldRemoveKeepsTheWindowShut() {
        QFETCH(bool, anotherUsers);
        if (::geteuid() != 0) QSKIP("playing other users needs root");
        mx::test::PlatformScope platform;
        QVERIFY(::chmod(".", 01777) == 0);
        QFile lock(QStringLiteral(".geometry.lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();
        if (anotherUsers) QVERIFY(::chown(".geometry.lock", mx::test::kNobody, mx::test::kNobody) == 0);
        QCOMPARE(Windows::show(QStringLiteral("Form17")) != nullptr, !anotherUsers);
        if (!anotherUsers) {
            QVERIFY(platform->messages.isEmpty());
            return;
        }
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->messages.first().text,
                 QStringLiteral("The lock on the work files of the geometry window, \"%1\", could not be created:\n"
                                ".geometry.lock belongs to user \"nobody\". In this folder its owner may remove it "
                                "while a run of Mensurex holds it, and another run would then be let in to the same "
                                "files. If no run holds it, \"nobody\" or the owner of its folder can remove it.")
                     .arg(QDir::current().filePath(QStringLiteral(".geometry.lock"))));
        QVERIFY(QFileInfo::exists(QStringLiteral(".geometry.lock")));
    }

    void ctrlVInABoxBeepsWhileSaveAsIsDisabled() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        QGuiApplication::clipboard()->setText(QStringLiteral("123"));
        circleXBox()->setText(QStringLiteral("5"));
        circleXBox()->setFocus();
        QTest::keyClick(circleXBox(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(circleXBox()->text(), QStringLiteral("5"));
        QCOMPARE(platform->beeps, 1);
    }

    void connectFollowsTheRecordsAfterALayout() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("1", "0", "0");
        QVERIFY(!tool("Connect")->isEnabled());
        fill({{circleXBox(), "1"}});
        placeItButton()->click();
        QVERIFY(tool("Connect")->isEnabled());
        item("NewGeo")->trigger();
        w->resize(w->width(), w->height() + 15);
        QTRY_VERIFY(!tool("Connect")->isEnabled());
    }

    void fullDrawingScreenshot() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        item("AutoFit")->trigger();
        for (int i = 0; i < 12; ++i)
            circle(QByteArray::number(0.5 + 0.1 * i).constData(), QByteArray::number(i % 4 * 2).constData(),
                   QByteArray::number(i / 4 * 2).constData());
        tool("Line")->trigger();
        for (int i = 0; i < 14; ++i)
            line(QByteArray::number(-1).constData(), QByteArray::number(i * 0.4).constData(), "7",
                 QByteArray::number(5 - i * 0.3).constData());
        tool("Point")->trigger();
        for (int i = 0; i < 14; ++i)
            point(QByteArray::number(i * 0.5).constData(), "-1");
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(w->store().lastNumber(), 40);
        QCOMPARE(picture()->labels().size(), 40);
        mx::test::saveScreenshot(w, QStringLiteral("geometry_full"));
    }
};

MENSUREX_TEST_MAIN(GeometrySessionTest)
#include "tst_geometrywindow_session.moc"
