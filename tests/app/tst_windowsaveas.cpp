// Save As and Open across the calculator windows, driven by the controls'
// names: a file saved from a value pasted with words after its number opens
// again in its window, and no window's Save As replaces a file the program
// keeps in its working folder, however the path names it.
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "accesslists.h"
#include "calculatorwindowdriver.h"
#include "realsavedialog.h"
#include "testfiles.h"
#include "testsupport.h"
#include "testusers.h"

using namespace mx;
using namespace mx::test;

namespace {

// One user action on a window: "type|Text1|0", "pick|Combo1|item",
// "click|Option1", "paste|Text3|3 in" (Edit > Paste), "list paste|Combo1|6
// sides" (the list's own Paste, as its context menu gives it).
void act(const CalculatorWindowDriver& d, const QString& step) {
    const QStringList part = step.split(QLatin1Char('|'));
    const QString& what = part[0];
    if (what == QLatin1String("type")) {
        d.type(part[1], part[2]);
    } else if (what == QLatin1String("pick")) {
        d.pick(part[2], part[1]);
    } else if (what == QLatin1String("click")) {
        d.click(part[1]);
    } else if (what == QLatin1String("paste")) {
        d.paste(part[1], part[2]);
    } else if (what == QLatin1String("list paste")) {
        QApplication::clipboard()->setText(part[2]);
        QLineEdit* edit = d.list(part[1])->lineEdit();
        edit->setFocus();
        edit->selectAll();
        edit->paste();
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

void actAll(const CalculatorWindowDriver& d, const QStringList& steps) {
    for (const QString& step : steps) act(d, step);
}

// The text a box or list shows.
QString shown(const CalculatorWindowDriver& d, const QString& name) {
    if (auto* list = d.widget()->findChild<QComboBox*>(name)) return list->currentText();
    return d.box(name)->text();
}

// What the window shows in its named boxes, its report and its labels,
// results included, one "name=text" each.
QStringList shownTexts(const CalculatorWindowDriver& d) {
    QStringList out;
    for (auto* box : d.widget()->findChildren<QLineEdit*>())
        if (!box->objectName().isEmpty()) out << box->objectName() + QLatin1Char('=') + box->text();
    for (auto* report : d.widget()->findChildren<QPlainTextEdit*>())
        if (!report->objectName().isEmpty()) out << report->objectName() + QLatin1Char('=') + report->toPlainText();
    for (auto* label : d.widget()->findChildren<QLabel*>())
        if (!label->objectName().isEmpty()) out << label->objectName() + QLatin1Char('=') + label->text();
    out.sort();
    return out;
}

// Inputs each window calculates from, with nothing pasted.
struct Window {
    const char* form;
    QStringList steps;
};
const Window kBoltCircle{"Form8", {"type|Text1|0", "type|Text2|0", "type|Text3|3", "type|Text4|4"}};
const Window kSinePlate{"Form12", {"type|Text1|30"}};
const Window kPolygon{"Form16", {"pick|Combo1|6", "click|Option1", "click|Option4", "type|Text1|2"}};
const Window kRight{"Form1", {"pick|Combo1|Side a and side b", "type|Text1|5", "type|Text2|3"}};
const Window kOblique{"Form2", {"pick|Combo1|Side a, side b, side c", "type|Text1|3", "type|Text2|4", "type|Text3|5"}};
// The bolt-circle window's inputs file for kBoltCircle's inputs.
const QByteArray kBoltCircleInputs("0\r\n0\r\n3\r\n4\r\n0\r\n 0 \r\n");

}  // namespace

class TestWindowSaveAs : public QObject {
    Q_OBJECT

    CalculatorWindowCase case_;
    QString dir_;

private slots:
    void init() { dir_ = case_.begin(); }
    void cleanup() { case_.end(); }

    // Pasted text is not filtered and the calculation reads the number it
    // starts with; Save As writes the box as it stands, and Open must take
    // that file back: the box as pasted, the result calculated again.
    void pastedValueRoundTrip_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("bolt circle, diameter")
            << "Form8" << QStringList{"type|Text1|0", "type|Text2|0", "paste|Text3|3 in", "type|Text4|4"} << "Text3"
            << "3 in" << QByteArray("0\r\n0\r\n3 in\r\n4\r\n0\r\n 0 \r\n");
        // A spreadsheet's cell comes with a tab after it; the paste cuts the
        // text at a line end only, and the calculation reads it as 3.
        QTest::newRow("bolt circle, diameter from a spreadsheet cell")
            << "Form8" << QStringList{"type|Text1|0", "type|Text2|0", "paste|Text3|3\t", "type|Text4|4"} << "Text3"
            << "3\t" << QByteArray("0\r\n0\r\n3\t\r\n4\r\n0\r\n 0 \r\n");
        QTest::newRow("sine plate, angle") << "Form12" << QStringList{"paste|Text1|30 deg"} << "Text1" << "30 deg"
                                           << QByteArray("5\"\r\nTrue\r\nFalse\r\n30 deg\r\n\r\n");
        QTest::newRow("polygon, dimension")
            << "Form16" << QStringList{"pick|Combo1|6", "click|Option1", "click|Option4", "paste|Text1|2 in"} << "Text1"
            << "2 in" << QByteArray("6\r\nTrue\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\n2 in\r\n");
        // The sides list is no box of Edit > Paste; its own Paste takes the text.
        QTest::newRow("polygon, sides")
            << "Form16" << QStringList{"list paste|Combo1|6 sides", "click|Option1", "click|Option4", "type|Text1|2"}
            << "Combo1" << "6 sides" << QByteArray("6 sides\r\nTrue\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\n2\r\n");
        QTest::newRow("right triangle, side a")
            << "Form1" << QStringList{"pick|Combo1|Side a and side b", "paste|Text1|5 in", "type|Text2|3"} << "Text1"
            << "5 in" << QByteArray("Side a and side b\r\n5 in\r\n3\r\n");
        QTest::newRow("oblique triangle, side c")
            << "Form2" << QStringList{"pick|Combo1|Side a, side b, side c", "type|Text1|3", "type|Text2|4", "paste|Text3|5 mm"}
            << "Text3" << "5 mm" << QByteArray("Side a, side b, side c\r\n3\r\n4\r\n5 mm\r\n");
    }
    void pastedValueRoundTrip() {
        QFETCH(QString, form);
        QFETCH(QStringList, steps);
        QFETCH(QString, box);
        QFETCH(QString, pasted);
        QFETCH(QByteArray, saved);
        CalculatorWindowDriver d(form);
        actAll(d, steps);
        QCOMPARE(shown(d, box), pasted);
        d.pressEnter();
        ScriptedPlatform& p = case_.platform();
        QCOMPARE(p.messageTexts().join(QLatin1Char('|')), QString());
        const QStringList calculated = shownTexts(d);

        const QString path = QDir(dir_).filePath(QStringLiteral("pasted.file"));
        p.saveFileAnswers << path;
        d.trigger(QStringLiteral("SaveFileAs"));
        QCOMPARE(p.messageTexts().join(QLatin1Char('|')), QString());
        QCOMPARE(fileBytes(path), saved);

        // Another value in the box, then the file opened again.
        if (box == QLatin1String("Combo1"))
            act(d, QStringLiteral("pick|Combo1|8"));
        else
            d.type(box, QStringLiteral("1"));
        p.openFileAnswers << path;
        d.trigger(QStringLiteral("OpenFile"));
        QCOMPARE(p.messageTexts().join(QLatin1Char('|')), QString());
        QCOMPARE(shown(d, box), pasted);
        // Calculated again from it: the same results, and saved again, the same bytes.
        QCOMPARE(shownTexts(d), calculated);
        const QString again = QDir(dir_).filePath(QStringLiteral("again.file"));
        p.saveFileAnswers << again;
        d.trigger(QStringLiteral("SaveFileAs"));
        QCOMPARE(p.messageTexts().join(QLatin1Char('|')), QString());
        QCOMPARE(fileBytes(again), saved);
    }

    // Every file the program keeps in its working folder, named plainly, by
    // a roundabout path or through a link, from each calculator window in
    // turn: refused by name, the file byte for byte as it was. A user's file
    // of a like name is saved.
    void programFilesRefused_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("answer");  // what the dialog gives, in the working folder
        QTest::addColumn<QString>("file");    // the program's file it stands for; "" none
        QTest::addColumn<QString>("what");    // how the message names it
        const QString work = QStringLiteral("a work file"), settings = QStringLiteral("a settings file");
        const QString operations = QStringLiteral("the operations file");
        const QList<Window> windows{kBoltCircle, kSinePlate, kPolygon, kRight, kOblique};
        const QList<std::tuple<QString, QString, QString>> names{
            {"geometry.dat", "geometry.dat", work},
            {"aaaa.tmp", "aaaa.tmp", work},
            {"bbbb.tmp", "bbbb.tmp", work},
            {"convert.dat", "convert.dat", work},
            {".geometry.lock", ".geometry.lock", work},
            {"Mill.dat", "Mill.dat", operations},
            {".Mill.dat.lock", ".Mill.dat.lock", work},
            {"trigr.ini", "trigr.ini", settings},
            {"trigo.ini", "trigo.ini", settings},
            {"boltcirc.ini", "boltcirc.ini", settings},
            {"sub/../Mill.dat", "Mill.dat", operations},
            {"./geometry.dat", "geometry.dat", work},
            {"link to the drawing", "geometry.dat", work},
            {"folder link/Mill.dat", "Mill.dat", operations},
            {"link to a settings file", "trigo.ini", settings},
        };
        for (qsizetype i = 0; i < names.size(); ++i) {
            const auto& [answer, file, what] = names[i];
            for (qsizetype k = 0; k < windows.size(); ++k) {
                // Each name from two windows, each window in turn.
                if (k != i % windows.size() && k != (i + 2) % windows.size()) continue;
                const Window& w = windows[k];
                QTest::addRow("%s from %s", qPrintable(answer), w.form)
                    << w.form << w.steps << answer << file << what;
            }
        }
        for (const Window& w : windows) {
            QTest::addRow("a drawing of the user's from %s", w.form) << w.form << w.steps << "Geometry.dat" << "" << "";
            QTest::addRow("Mill.dat in a sub folder from %s", w.form) << w.form << w.steps << "sub/Mill.dat" << "" << "";
        }
    }
    void programFilesRefused() {
        QFETCH(QString, form);
        QFETCH(QStringList, steps);
        QFETCH(QString, answer);
        QFETCH(QString, file);
        QFETCH(QString, what);
        const QDir dir(dir_);
        QVERIFY(dir.mkdir(QStringLiteral("sub")));
        QVERIFY(QFile::link(dir_, dir.filePath(QStringLiteral("folder link"))));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("geometry.dat")), dir.filePath(QStringLiteral("link to the drawing"))));
        QVERIFY(QFile::link(QStringLiteral("trigo.ini"), dir.filePath(QStringLiteral("link to a settings file"))));

        CalculatorWindowDriver d(form);
        // Written once the window has loaded (and made its settings file),
        // each with bytes of its own.
        const QStringList programFiles{"geometry.dat", "aaaa.tmp", "bbbb.tmp", "convert.dat", ".geometry.lock",
                                       "Mill.dat", ".Mill.dat.lock", "trigr.ini", "trigo.ini", "boltcirc.ini"};
        for (const QString& name : programFiles) writeBytes(dir.filePath(name), "kept " + name.toLatin1() + "\r\n");
        actAll(d, steps);
        d.pressEnter();
        ScriptedPlatform& p = case_.platform();
        p.clearRecords();
        const QString path = dir.filePath(answer);
        p.saveFileAnswers << path;
        d.trigger(QStringLiteral("SaveFileAs"));

        for (const QString& name : programFiles)
            QCOMPARE(fileBytes(dir.filePath(name)), "kept " + name.toLatin1() + "\r\n");
        if (file.isEmpty()) {
            QCOMPARE(p.messageTexts().join(QLatin1Char('|')), QString());
            QVERIFY(!fileBytes(path).isEmpty());
            return;
        }
        // Named as a path written plainly.
        QCOMPARE(p.messageTexts(), QStringList{QStringLiteral("The file \"%1\" is %2 of Mensurex; choose another name.")
                                                   .arg(QDir::cleanPath(path), what)});
        QCOMPARE(p.messages.first().style, 48);
        QCOMPARE(p.beeps, 1);
        // Nothing else was written beside them.
        QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden | QDir::System).size(), programFiles.size() + 2);
    }

    // Save As in a folder whose default access list lets nobody read and
    // write every file made there: a new file gets what the folder gives any
    // new file, as a file made by any program there does; a file replaced
    // keeps exactly its own rights, no list where it had none.
    void saveAsKeepsTheReplacedFilesRights_data() {
        QTest::addColumn<bool>("there");  // out.bcf is there, 0644 with no list
        QTest::newRow("a new file") << false;
        QTest::newRow("a file that is there, with no list") << true;
    }
    void saveAsKeepsTheReplacedFilesRights() {
        QFETCH(bool, there);
        const QDir dir(dir_);
        QVERIFY(dir.mkdir(QStringLiteral("tools")));
        const QString folder = dir.filePath(QStringLiteral("tools"));
        if (!setDefaultAcl(folder, aclBytes({{kAclOwner, 7}, {kAclUser, 6, kNobody}, {kAclGroupOwner, 7},
                                             {kAclMask, 7}, {kAclOthers, 0}})))
            QSKIP("this file system keeps no access lists");
        const QString path = QDir(folder).filePath(QStringLiteral("out.bcf"));
        const QString touched = QDir(folder).filePath(QStringLiteral("touched"));
        const int fd = ::open(QFile::encodeName(touched).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        QVERIFY(fd >= 0);
        ::close(fd);
        if (there) {
            // Made outside the folder, so that no default list reaches it.
            const QString made = dir.filePath(QStringLiteral("made.bcf"));
            QVERIFY(writeBytes(made, "kept\r\n"));
            QVERIFY(::chmod(QFile::encodeName(made).constData(), 0644) == 0);
            QVERIFY(QFile::rename(made, path));
            QCOMPARE(aclOf(path), std::optional(QByteArray()));
        }
        QCOMPARE(saveBoltCircleAs(path),
                 there ? QStringList{QStringLiteral("out.bcf already exists.\nDo you want to replace it?")} : QStringList());
        QCOMPARE(fileBytes(path), kBoltCircleInputs);
        struct stat info {}, touchedInfo {};
        QVERIFY(::stat(QFile::encodeName(path).constData(), &info) == 0);
        QVERIFY(::stat(QFile::encodeName(touched).constData(), &touchedInfo) == 0);
        if (there) {
            QCOMPARE(aclOf(path), std::optional(QByteArray()));
            QCOMPARE(int(info.st_mode & 07777), 0644);
        } else {
            QCOMPARE(aclOf(path), aclOf(touched));
            QVERIFY(!aclOf(path).value_or(QByteArray()).isEmpty());
            QCOMPARE(int(info.st_mode & 07777), int(touchedInfo.st_mode & 07777));
        }
    }

    // Save As onto a name that is the user's own link writes the file the
    // link leads to, and the link stays as it was, as the user made it;
    // beside it, a plain file at the name is replaced. In the test's own
    // folder, which no other user may write:
    //   out.bcf -> elsewhere/pattern.bcf     (or the target's whole path)
    //   elsewhere/pattern.bcf                "kept\r\n"
    void saveAsOntoTheUsersLink_data() {
        QTest::addColumn<QString>("linkText");  // empty: out.bcf is a plain file
        QTest::newRow("a plain file") << QString();
        QTest::newRow("the user's link, its text relative") << QStringLiteral("elsewhere/pattern.bcf");
        QTest::newRow("the user's link, its text a whole path") << QStringLiteral("%1/elsewhere/pattern.bcf");
    }
    void saveAsOntoTheUsersLink() {
        QFETCH(QString, linkText);
        const QDir dir(dir_);
        QVERIFY(dir.mkdir(QStringLiteral("elsewhere")));
        const QString path = dir.filePath(QStringLiteral("out.bcf"));
        const QString target = dir.filePath(QStringLiteral("elsewhere/pattern.bcf"));
        const QByteArray kept = "kept\r\n";
        if (linkText.isEmpty()) {
            QVERIFY(writeBytes(path, kept));
        } else {
            QVERIFY(writeBytes(target, kept));
            if (linkText.contains(QLatin1String("%1"))) linkText = linkText.arg(dir_);
            QVERIFY(mx::test::link(QFile::encodeName(linkText), path));
        }
        QCOMPARE(saveBoltCircleAs(path),
                 QStringList{QStringLiteral("out.bcf already exists.\nDo you want to replace it?")});
        const QFileInfo name(path);
        if (linkText.isEmpty()) {
            QVERIFY(!name.isSymLink());
            QCOMPARE(fileBytes(path), kBoltCircleInputs);
            return;
        }
        QVERIFY2(name.isSymLink(), "the link was replaced by a file");
        // Its text as the user wrote it.
        char text[4096] = {};
        const ssize_t length = ::readlink(QFile::encodeName(path).constData(), text, sizeof text - 1);
        QCOMPARE(QByteArray(text, int(qMax<ssize_t>(length, 0))), QFile::encodeName(linkText));
        QCOMPARE(fileBytes(target), kBoltCircleInputs);
        // Nothing left beside the file the save landed on.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("elsewhere"))).entryList(QDir::AllEntries | QDir::Hidden |
                                                                           QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("pattern.bcf")});
    }

    // Save As with the real save dialog, as a user meets it, from the
    // calculator windows: one of the program's files is refused before any
    // question of replacing it; a file of the user's that is there is
    // replaced only on Yes; a new name is saved without a question.
    void replaceAskedAfterRefusal_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("there");       // the file is there before Save As
        QTest::addColumn<bool>("yes");         // the answer to a question
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("refusal");  // how the program's file is named; empty: none
        for (const Window& w : {kRight, kBoltCircle}) {
            QTest::addRow("%s: Mill.dat", w.form) << w.form << w.steps << "Mill.dat" << true << true << false << false
                                                  << "the operations file";
            QTest::addRow("%s: boltcirc.ini", w.form) << w.form << w.steps << "boltcirc.ini" << true << true << false
                                                      << false << "a settings file";
            QTest::addRow("%s: a file that is there, Yes", w.form)
                << w.form << w.steps << "inputs.file" << true << true << true << true << "";
            QTest::addRow("%s: a file that is there, No", w.form)
                << w.form << w.steps << "inputs.file" << true << false << true << false << "";
            QTest::addRow("%s: a new file", w.form) << w.form << w.steps << "inputs.file" << false << true << false
                                                    << true << "";
        }
    }
    void replaceAskedAfterRefusal() {
        QFETCH(QString, form);
        QFETCH(QStringList, steps);
        QFETCH(QString, name);
        QFETCH(bool, there);
        QFETCH(bool, yes);
        QFETCH(bool, asked);
        QFETCH(bool, saved);
        QFETCH(QString, refusal);
        RealSaveDialogPlatform platform;
        CalculatorWindowDriver d(form);
        actAll(d, steps);
        d.pressEnter();
        const QString path = QDir(dir_).filePath(name);
        const QByteArray kept = "kept\r\n";
        if (there) QVERIFY(writeBytes(path, kept));
        Platform::set(&platform);
        const auto restore = qScopeGuard([this] { Platform::set(&case_.platform()); });
        platform.boxAnswers = {yes ? MessageAnswer::Yes : MessageAnswer::No};
        platform.saveFileAnswers << path;
        d.trigger(QStringLiteral("SaveFileAs"));
        QStringList expected;
        if (asked)
            expected << QStringLiteral("Save As | warning | Yes No, No the default | %1 already exists.\n"
                                       "Do you want to replace it?")
                            .arg(name);
        if (!refusal.isEmpty())
            expected << QStringLiteral("Mensurex | warning | OK | The file \"%1\" is %2 of Mensurex; choose another name.")
                            .arg(path, refusal);
        QCOMPARE(platform.boxes, expected);
        // The window's inputs as its file holds them, one a line.
        const QByteArray inputs = form == QLatin1String(kRight.form) ? QByteArray("Side a and side b\r\n5\r\n3\r\n")
                                                                    : kBoltCircleInputs;
        QCOMPARE(fileBytes(path), saved ? inputs : there ? kept : QByteArray());
    }

private:
    // kBoltCircle's inputs calculated, then saved as path, answering Yes to
    // replacing a file there; what the window said on the way.
    QStringList saveBoltCircleAs(const QString& path) {
        CalculatorWindowDriver d(QString::fromLatin1(kBoltCircle.form));
        actAll(d, kBoltCircle.steps);
        d.pressEnter();
        ScriptedPlatform& p = case_.platform();
        p.clearRecords();
        p.saveFileAnswers << path;
        p.answers = {MessageAnswer::Yes};
        d.trigger(QStringLiteral("SaveFileAs"));
        return p.messageTexts();
    }
};

MENSUREX_TEST_MAIN(TestWindowSaveAs)
#include "tst_windowsaveas.moc"
