// Fixed-size dialogs show their whole caption: where the title bar's text
// needs more than the designed width, the dialog is widened and its contents
// stay together in the middle. Run with a large application font, as a
// desktop with big title fonts would give.
#include <QApplication>
#include <QFontMetrics>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <memory>

#include "widgets/appearance.h"
#include "base/globals.h"
#include "widgets/minutessecondsdialog.h"
#include "widgets/roundnumbersdialog.h"
#include "widgets/twips.h"
#include "widgets/windows.h"
#include "testsupport.h"

using namespace mx;

namespace {

// The smallest rectangle holding every child control.
QRect contentsRect(const QWidget* dialog) {
    QRect r;
    for (const QWidget* w : dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->isWindow()) r = r.united(w->geometry());
    return r;
}

}  // namespace

class TestDialogCaptions : public QObject {
    Q_OBJECT

    QFont savedFont_;

private slots:
    void initTestCase() {
        savedFont_ = QApplication::font();
        QFont big = savedFont_;
        big.setPointSizeF(14);
        QApplication::setFont(big);
    }
    void cleanupTestCase() { QApplication::setFont(savedFont_); }
    void init() {
        test::freshCurrentDir();
        test::resetProgramState();
    }

    // The room asked for is the caption in the bar's bold face and more.
    void titleBarWidthHoldsTheCaption_data() {
        QTest::addColumn<QString>("title");
        QTest::newRow("short") << QStringLiteral("Mensurex");
        QTest::newRow("long") << mx::kTitlePrefix + QStringLiteral("Add Minutes And Seconds");
    }
    void titleBarWidthHoldsTheCaption() {
        QFETCH(QString, title);
        QFont bold = QApplication::font();
        bold.setBold(true);
        const int text = QFontMetrics(bold).horizontalAdvance(title);
        QVERIFY(titleBarWidth(title) > text + 2 * QFontMetrics(bold).height());
        QVERIFY(titleBarWidth(title + title) > titleBarWidth(title));
    }

    void dialogsShowTheirWholeCaption_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("designedTwips");
        QTest::newRow("minutes and seconds") << QStringLiteral("minutes") << 4932;
        QTest::newRow("round numbers") << QStringLiteral("round") << 4284;
        QTest::newRow("round numbers, sine plate") << QStringLiteral("round sine") << 4272;
        QTest::newRow("about") << QStringLiteral("about") << 4152;
    }
    void dialogsShowTheirWholeCaption() {
        QFETCH(QString, which);
        QFETCH(int, designedTwips);
        test::PlatformScope platform;
        QWidget owner;
        QString rounding = QStringLiteral("4");
        DecimalPlacesBinding places{[&] { return rounding; }, [&](const QString& t) { rounding = t; }};
        auto* box = new QLineEdit(&owner);
        std::unique_ptr<QWidget> owned;
        QPointer<QWidget> dialog;
        if (which == QLatin1String("minutes")) {
            owned = std::make_unique<MinutesSecondsDialog>(MinutesSecondsCopy::RightTriangle,
                                                           QList<MinutesSecondsTarget>{MinutesSecondsTarget{nullptr, QString(), box, true}},
                                                           &owner);
            dialog = owned.get();
        } else if (which.startsWith(QLatin1String("round"))) {
            const auto copy = which.endsWith(QLatin1String("sine")) ? RoundNumbersCopy::SinePlate
                                                                    : RoundNumbersCopy::RightTriangle;
            owned = std::make_unique<RoundNumbersDialog>(copy, &owner, places);
            dialog = owned.get();
        } else {
            dialog = Windows::get(QStringLiteral("Form7"));
        }
        QVERIFY(dialog);
        const int designed = twipsToPx(designedTwips);
        // The large font makes every caption here longer than its design.
        QVERIFY(titleBarWidth(dialog->windowTitle()) > designed);
        QCOMPARE(dialog->width(), titleBarWidth(dialog->windowTitle()));
        // The designed contents keep their spacing and sit in the middle: each
        // side gained half of the extra width.
        const QRect contents = contentsRect(dialog);
        const int half = (dialog->width() - designed) / 2;
        // (The About window's labels size to their text, so under this font
        // they are wider than designed; only their left edge is checked.)
        QVERIFY(contents.left() >= half);
        if (which != QLatin1String("about")) {
            QVERIFY(contents.width() <= designed);
            QVERIFY(dialog->width() - 1 - contents.right() >= half);
        }
        test::saveScreenshot(dialog, QStringLiteral("caption-") + which.replace(QLatin1Char(' '), QLatin1Char('-')));
        if (!owned) Windows::unload(QStringLiteral("Form7"));
    }
};

MENSUREX_TEST_MAIN(TestDialogCaptions)
#include "tst_dialogcaptions.moc"
