// Every label of every window shows its whole caption: the text fits the
// label's width at the label's font, and no other control of the same parent
// lies over the part of the label where the text is drawn. The same for the
// captions of option buttons and check boxes, beside their marks, and of push
// buttons, inside their frames.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QTest>

#include "widgets/windownames.h"
#include "widgets/windows.h"
#include "controlplacement.h"
#include "testsupport.h"

using namespace mx;
using mx::test::captionRoom;
using mx::test::freshCurrentDir;
using mx::test::resetProgramState;
using mx::test::shownCaption;

namespace {

// Where the label draws its text, in its parent's coordinates.
QRect textArea(const QLabel* label) {
    const QFontMetrics fm(label->font());
    const QSize text(fm.horizontalAdvance(label->text()), fm.height());
    const QRect inside = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                       -label->margin(), -label->margin());
    const QRect r = QStyle::alignedRect(label->layoutDirection(), label->alignment(), text, inside);
    return r.translated(label->pos());
}

const QList<QLatin1String> kForms{WindowName::MainMenu, WindowName::RightTriangle, WindowName::ObliqueTriangle,
                                  WindowName::BoltCircle, WindowName::SinePlate,     WindowName::Polygon,
                                  WindowName::Geometry, WindowName::SpeedsFeeds};

// One row for each window.
void formRows() {
    QTest::addColumn<QString>("form");
    for (QLatin1String form : kForms) QTest::newRow(form.data()) << QString(form);
}

// The window shown and exposed; null when it could not be.
QWidget* shownWindow(const QString& form) {
    QWidget* window = Windows::show(form);
    return window && QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

}  // namespace

class TestLabelCaptions : public QObject {
    Q_OBJECT

private slots:
    void init() {
        freshCurrentDir();
        resetProgramState();
    }
    void cleanup() { resetProgramState(); }

    void labelsShowTheirWholeCaption_data() { formRows(); }
    void labelsShowTheirWholeCaption() {
        QFETCH(QString, form);
        mx::test::PlatformScope platform;
        QWidget* window = shownWindow(form);
        QVERIFY(window);
        QStringList faults;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            // Hidden panels count too: each is shown in its turn.
            if (label->text().isEmpty() || !label->pixmap().isNull() || label->isWindow()) continue;
            if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text())) continue;
            const QString name = label->objectName().isEmpty() ? label->text() : label->objectName();
            if (label->wordWrap()) {
                if (label->heightForWidth(label->width()) > label->height())
                    faults << QStringLiteral("%1 \"%2\": its lines need more height").arg(name, label->text());
                continue;
            }
            const QRect text = textArea(label);
            if (!label->geometry().contains(text))
                faults << QStringLiteral("%1 \"%2\": %3 pixels of text in a label %4 wide")
                              .arg(name, label->text())
                              .arg(text.width())
                              .arg(label->width());
            for (QWidget* sibling : label->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (sibling == label || sibling->isHidden() || sibling->isWindow()) continue;
                if (auto* other = qobject_cast<QLabel*>(sibling); other && other->text().isEmpty()) continue;
                if (sibling->geometry().intersects(text))
                    faults << QStringLiteral("%1 \"%2\": covered by %3")
                                  .arg(name, label->text(), sibling->objectName());
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // The geometry window's Extend panel, whose captions are the longest of their boxes.
        if (form == QLatin1String(WindowName::Geometry)) {
            window->findChild<QAction*>(QStringLiteral("PotInt"))->trigger();
            mx::test::saveScreenshot(window, QStringLiteral("geometry_extend_panel_captions"));
        }
    }

    void buttonsShowTheirWholeCaption_data() { formRows(); }
    void buttonsShowTheirWholeCaption() {
        QFETCH(QString, form);
        mx::test::PlatformScope platform;
        QWidget* window = shownWindow(form);
        QVERIFY(window);
        QStringList faults;
        int checked = 0;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (!qobject_cast<QRadioButton*>(button) && !qobject_cast<QCheckBox*>(button) &&
                !qobject_cast<QPushButton*>(button))
                continue;
            if (button->text().isEmpty() || button->isWindow()) continue;
            // The oblique triangle's ambiguous-case box lays its caption out on rows of its own.
            if (button->inherits("mx::WrappingCheckBox")) continue;
            const QString caption = shownCaption(button->text());
            const int needed = QFontMetrics(button->font()).horizontalAdvance(caption);
            const QRect room = captionRoom(button) & button->contentsRect();
            ++checked;
            if (needed > room.width())
                faults << QStringLiteral("%1 \"%2\": %3 pixels of text in %4 beside its mark")
                              .arg(button->objectName(), caption)
                              .arg(needed)
                              .arg(room.width());
        }
        QVERIFY2(checked > 0, "no caption was checked");
        if (form == QLatin1String(WindowName::Polygon))
            mx::test::saveScreenshot(window, QStringLiteral("polygon_option_captions"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

MENSUREX_TEST_MAIN(TestLabelCaptions)
#include "tst_labelcaptions.moc"
