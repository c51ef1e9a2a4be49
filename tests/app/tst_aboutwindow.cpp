// Tests of the About window: texts, layout, the links handed to the desktop,
// and every way out unloading it.
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "base/programsettings.h"
#include "app/aboutwindow.h"
#include "widgets/appearance.h"
#include "base/globals.h"
#include "widgets/twips.h"
#include "widgets/windows.h"
#include "testsupport.h"

using namespace mx;
using mx::test::child;

namespace {
// Records every address the window asks the desktop to open, refused or not.
class RecordingPlatform : public mx::test::ScriptedPlatform {
public:
    // Every address openUrl is handed is appended before the base class answers, so an address the
    // window asks for but the platform refuses still shows up here; rows that expect nothing
    // opened check this list.
    QList<QUrl> asked;
    bool openUrl(const QUrl& url) override {
        asked << url;
        // Forwarding keeps the scripted platform's own answer for the window, so recording changes
        // nothing the window sees.
        return ScriptedPlatform::openUrl(url);
    }
};

// Installs the recording platform for one test function; the destructor clears it again, so no
// later test reaches a platform that went out of scope with this one.
class RecordingScope {
public:
    RecordingScope() { Platform::set(&platform); }
    ~RecordingScope() { Platform::set(nullptr); }
    // The member is built before the constructor body runs, so the address handed to Platform::set
    // already points at a finished object.
    RecordingPlatform platform;
};

// The About window is registered as "Form7"; get loads it hidden when it is not loaded, and the
// cast gives nullptr if that name makes some other widget, which each test's QVERIFY catches
// before the window is used.
AboutWindow* loadAbout() { return qobject_cast<AboutWindow*>(Windows::get(QStringLiteral("Form7"))); }

// Shows the window as its callers do: modally, with script running meanwhile.
void showModally(AboutWindow* about, const std::function<void(QDialog&)>& script) {
    // The cast holds only while a RecordingScope is alive; every test creates one before calling
    // this.
    auto* p = static_cast<mx::test::ScriptedPlatform*>(&Platform::get());
    // The script is queued before execDialog starts the modal run, so it is there to act on the
    // dialog while it is shown.
    p->dialogScripts << script;
    p->execDialog(*about);
}

// Deferred deletes wait for an event loop; sending them now lets a test check through its QPointer
// that a window closed and unloaded is really deleted.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
}  // namespace

class TestAboutWindow : public QObject {
    Q_OBJECT

private slots:
    // Each test starts from a fresh current directory, reset program state and empty settings, so
    // an address one data row writes to QSettings never reaches the next row.
    void init() {
        mx::test::freshCurrentDir();
        mx::test::resetProgramState();
        QSettings().clear();
    }
    // Cleared again so that settings written by the last row do not outlive the run.
    void cleanup() {
        mx::test::resetProgramState();
        QSettings().clear();
    }

    void textsAndLayout() {
        RecordingScope scope;
        QPointer<AboutWindow> about = loadAbout();
        QVERIFY(about);
        QCOMPARE(about->windowTitle(), mx::kTitlePrefix + QStringLiteral("Contacts"));
        // Designed 4152 x 3444 twips, widened only where the caption needs it,
        // with the contents in the middle of the extra width.
        QCOMPARE(about->height(), twipsToPx(3444));
        // The window is as wide as designed unless its caption needs more room: with a caption 20
        // px wider than the design, the window grows by 20 px and everything is shifted by 10 px.
        QCOMPARE(about->width(), qMax(twipsToPx(4152), titleBarWidth(about->windowTitle())));
        // Half the extra width, so controls placed from design twips move right by it; with no
        // extra width the shift is 0.
        const int shift = (about->width() - twipsToPx(4152)) / 2;
        QVERIFY(!(about->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(about->windowFlags() & Qt::WindowMinimizeButtonHint));

        auto* notice = child<QLabel>(about, QStringLiteral("Label4"));
        QVERIFY(notice);
        const QStringList lines = notice->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 4);
        // The first line names the program: the title prefix without its last two characters.
        QVERIFY(lines[0].contains(mx::kTitlePrefix.chopped(2)));
        QVERIFY(!lines[0].contains(QStringLiteral("3.0.2-")));
        QCOMPARE(lines[2], QStringLiteral("The Most Recent Version of"));
        QCOMPARE(lines[3], QStringLiteral("Mensurex Can Be DownLoaded At:"));
        QCOMPARE(notice->pos(), twipsPoint(240, 240));
        QCOMPARE(child<QLabel>(about, QStringLiteral("Label5"))->text(),
                 QStringLiteral("For Support And Bug Reporting Contact:"));

        const AboutLinks defaults = defaultAboutLinks();
        const QList<QPair<QString, QString>> links = {{"Label1", defaults.webPage},
                                                      {"Label6", defaults.downloadPage},
                                                      {"Label2", defaults.contactMail},
                                                      {"Label3", defaults.supportMail}};
        for (const auto& [name, text] : links) {
            auto* label = child<QLabel>(about, name);
            QVERIFY(label);
            QCOMPARE(label->text(), text);
            // Each link is blue, underlined, shows a pointing hand and is plain text, so an
            // address holding markup shows as typed rather than rendered.
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
            QVERIFY(label->font().underline());
            QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        // Label5 is the heading above the mail links, not a link itself.
        QVERIFY(!child<QLabel>(about, QStringLiteral("Label5"))->font().underline());

        // Stacked on the notice's left edge, each right below the one before.
        const QStringList chain = {"Label4", "Label1", "Label6", "Label5", "Label2", "Label3"};
        // The chain runs notice, web page, download page, heading, contact, support; each starts
        // 240 twips from the left and right at the bottom of the one above.
        for (int i = 1; i < chain.size(); ++i) {
            const QLabel* above = child<QLabel>(about, chain[i - 1]);
            const QLabel* label = child<QLabel>(about, chain[i]);
            QCOMPARE(label->x(), twipsToPx(240));
            QCOMPARE(label->y(), above->y() + above->height());
        }
        // The notice is four lines high, every other label one.
        const int lineHeight = child<QLabel>(about, QStringLiteral("Label1"))->height();
        // A few pixels of leeway: with 16 px lines the notice must be at least 60 px high.
        QVERIFY(notice->height() >= 4 * lineHeight - 4);
        for (const QString& name : chain.mid(1))
            QCOMPARE(child<QLabel>(about, name)->height(), lineHeight);
        auto* ok = child<QPushButton>(about, QStringLiteral("Command1"));
        QCOMPARE(ok->text(), QStringLiteral("&OK"));
        // The button keeps its design rectangle, moved right by the same shift as the centred
        // contents.
        QCOMPARE(ok->geometry(), twipsRect(180, 2220, 1752, 372).translated(shift, 0));
        QVERIFY(ok->isDefault());
        // The last link ends above the button and inside the window.
        QVERIFY(child<QLabel>(about, QStringLiteral("Label3"))->geometry().bottom() < ok->y());
        for (const auto& [name, text] : links)
            QVERIFY(about->rect().contains(child<QLabel>(about, name)->geometry()));

        // The modal run ends once the script accepts the dialog; the screenshot is taken while it
        // is still shown.
        showModally(about, [](QDialog& d) {
            mx::test::saveScreenshot(&d, QStringLiteral("form7"));
            d.accept();
        });
    }

    void linkOpensItsAddressAndCloses_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("url");
        QTest::newRow("web page") << "Label1" << "https://mensurex.example.org/";
        QTest::newRow("download page") << "Label6" << "https://mensurex.example.org/download";
        QTest::newRow("contact") << "Label2" << "mailto:contact@mensurex.example.org";
        QTest::newRow("support") << "Label3" << "mailto:support@mensurex.example.org";
    }
    void linkOpensItsAddressAndCloses() {
        QFETCH(QString, label);
        QFETCH(QString, url);
        RecordingScope scope;
        QPointer<AboutWindow> about = loadAbout();
        QVERIFY(about);
        int result = -1;
        showModally(about, [&](QDialog& d) {
            // A left click at (3, 3), inside the link's first characters.
            QTest::mouseClick(child<QLabel>(&d, label), Qt::LeftButton, {}, QPoint(3, 3));
            result = d.result();
        });
        // Exactly one address is opened, the one this row expects.
        QCOMPARE(scope.platform.openedUrls, QList<QUrl>{QUrl(url)});
        QCOMPARE(result, int(QDialog::Accepted));
        // Following a link also closes and unloads the window: the registry drops it at once, the
        // object itself goes with the deferred deletes.
        QCOMPARE(Windows::ifLoaded(QStringLiteral("Form7")), nullptr);
        flushDeletes();
        QVERIFY(about.isNull());
        // The next showing loads the window afresh.
        QVERIFY(loadAbout());
    }

    void pressOffTheLabelOpensNothing() {
        RecordingScope scope;
        QPointer<AboutWindow> about = loadAbout();
        QVERIFY(about);
        about->show();
        auto* link = child<QLabel>(about, QStringLiteral("Label1"));
        // Pressed on the link, released elsewhere: no click.
        QTest::mousePress(link, Qt::LeftButton, {}, QPoint(3, 3));
        // Released 20 px left of and below the label: outside it, so Qt counts no click and
        // nothing opens.
        QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(-20, link->height() + 20));
        QVERIFY(scope.platform.asked.isEmpty());
        // The window stays shown after a press that was not a click.
        QVERIFY(about->isVisible());
        // A right click is no click either.
        QTest::mouseClick(link, Qt::RightButton, {}, QPoint(3, 3));
        QVERIFY(scope.platform.asked.isEmpty());
        QVERIFY(Windows::ifLoaded(QStringLiteral("Form7")));
    }

    void addressesFromTheSettings_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("url");  // empty: nothing may be opened

        // Rows whose value is an http or https address or a bare mail address open it, the mail
        // address with mailto: put in front; local files, scripts and program paths expect nothing
        // opened.
        QTest::newRow("own web page") << kWebPageAddressKey << "https://shop.example.com/calc"
                                      << "Label1" << "https://shop.example.com/calc";
        QTest::newRow("plain http download") << kDownloadPageAddressKey << "http://example.net/get"
                                             << "Label6" << "http://example.net/get";
        QTest::newRow("own contact") << kContactMailAddressKey << "foreman@example.com"
                                     << "Label2" << "mailto:foreman@example.com";
        QTest::newRow("local file refused") << kWebPageAddressKey << "file:///etc/passwd"
                                            << "Label1" << "";
        QTest::newRow("script refused") << kDownloadPageAddressKey << "javascript:alert(1)"
                                        << "Label6" << "";
        QTest::newRow("program refused") << kWebPageAddressKey << "/usr/bin/xterm"
                                         << "Label1" << "";
        QTest::newRow("markup shown as text") << kSupportMailAddressKey << "<b>desk</b>@example.com"
                                              << "Label3" << "mailto:<b>desk</b>@example.com";
    }
    // The setting is written before the window loads, and the label must show the value exactly as
    // written.
    void addressesFromTheSettings() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, label);
        QFETCH(QString, url);
        QSettings().setValue(key, value);

        RecordingScope scope;
        QPointer<AboutWindow> about = loadAbout();
        QVERIFY(about);
        QCOMPARE(child<QLabel>(about, label)->text(), value);
        showModally(about, [&](QDialog& d) {
            QTest::mouseClick(child<QLabel>(&d, label), Qt::LeftButton, {}, QPoint(2, 2));
        });
        if (url.isEmpty()) {
            // Never handed to the desktop, and the window closes all the same, silently.
            QVERIFY(scope.platform.asked.isEmpty());
        } else {
            QCOMPARE(scope.platform.openedUrls, QList<QUrl>{QUrl(url)});
        }
        // A refused address shows no message either.
        QVERIFY(scope.platform.messages.isEmpty());
        // The window unloads whether the address opened or not.
        QCOMPARE(Windows::ifLoaded(QStringLiteral("Form7")), nullptr);
    }

    void emptySettingFallsBackToDefault() {
        // A value of spaces only counts as unset, so the default contact address is used.
        QSettings().setValue(kContactMailAddressKey, QStringLiteral("  "));
        QCOMPARE(aboutLinks().contactMail, defaultAboutLinks().contactMail);
    }

    void waysOut_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Enter") << "enter" << true;
        QTest::newRow("OK clicked") << "ok" << true;
        QTest::newRow("Alt+O") << "alt-o" << true;
        QTest::newRow("close box") << "close" << true;
        // Esc is the one way that leaves the window shown and loaded.
        QTest::newRow("Esc does nothing") << "esc" << false;
    }
    void waysOut() {
        QFETCH(QString, way);
        QFETCH(bool, closes);
        RecordingScope scope;
        QPointer<AboutWindow> about = loadAbout();
        QVERIFY(about);
        bool visibleAfter = false;
        showModally(about, [&](QDialog& d) {
            if (way == QLatin1String("enter"))
                QTest::keyClick(&d, Qt::Key_Return);
            else if (way == QLatin1String("ok"))
                QTest::mouseClick(child<QPushButton>(&d, QStringLiteral("Command1")), Qt::LeftButton);
            else if (way == QLatin1String("alt-o")) {
                // The access key acts in the active window.
                d.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&d));
                QTest::keyClick(&d, Qt::Key_O, Qt::AltModifier);
                // An access key presses its button as a short animated click.
                // The wait also carries out the delete the closing window
                // asked for, so the window is only read through a guard.
                const QPointer<QDialog> guard(&d);
                QTRY_VERIFY(!guard || !guard->isVisible());
                // False both when the dialog was already deleted and when it is hidden.
                visibleAfter = guard && guard->isVisible();
                // Returning here skips reading d directly below, since the dialog may already be
                // deleted.
                return;
            }
            else if (way == QLatin1String("close"))
                d.close();
            else
                QTest::keyClick(&d, Qt::Key_Escape);
            // Read inside the script, while the modal run still holds the dialog.
            visibleAfter = d.isVisible();
        });
        QCOMPARE(visibleAfter, !closes);
        // The window is unloaded exactly when it closed.
        QCOMPARE(Windows::ifLoaded(QStringLiteral("Form7")) == nullptr, closes);
        // No way out asks the desktop to open any address.
        QVERIFY(scope.platform.asked.isEmpty());
        // Deletion is only checked for the ways that close the window; after Esc it stays loaded.
        if (closes) {
            flushDeletes();
            QVERIFY(about.isNull());
        }
    }
};

MENSUREX_TEST_MAIN(TestAboutWindow)
#include "tst_aboutwindow.moc"
