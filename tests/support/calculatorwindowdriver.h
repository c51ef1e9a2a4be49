// Drives any calculator window the way a user does: finds its controls by
// objectName, types into boxes, picks from lists, presses Enter, clicks,
// triggers menu items, reads the boxes and the figure back, and answers the
// messages and dialogs the window shows through the scripted platform. It
// knows no window: a window's own driver is a thin layer of names on it.
#pragma once

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "base/globals.h"
#include "widgets/picturebox.h"
#include "widgets/windows.h"
#include "testsupport.h"

namespace mx::test {

inline const QString kDegree = QString(QChar(0x00B0));
inline const QColor kRed(255, 0, 0);
inline const QColor kBlack(0, 0, 0);
inline const QColor kBlue(0, 0, 255);
inline const QColor kGrey(172, 172, 200);
inline const QColor kWhite(255, 255, 255);

// Every case starts in an empty current folder, with no window loaded, all
// program state reset and a scripted platform.
class CalculatorWindowCase {
public:
    QString begin() {
        const QString dir = freshCurrentDir();
        resetProgramState();
        platform_ = std::make_unique<PlatformScope>();
        return dir;
    }
    void end() {
        resetProgramState();
        platform_.reset();
    }
    ScriptedPlatform& platform() { return **platform_; }

private:
    std::unique_ptr<PlatformScope> platform_;
};

// A dialog script for "Round Numbers": picks the places, then OK (or Cancel).
inline std::function<void(QDialog&)> chooseRoundNumbers(const QString& places, bool ok = true) {
    return [places, ok](QDialog& dialog) {
        auto* list = child<QComboBox>(&dialog, QStringLiteral("Combo1"));
        const int index = list->findText(places);
        list->setCurrentIndex(index);
        emit list->activated(index);
        QTest::mouseClick(child<QPushButton>(&dialog, ok ? QStringLiteral("Command1") : QStringLiteral("Command2")),
                          Qt::LeftButton);
    };
}

class CalculatorWindowDriver {
public:
    // Shows the window of this given name as its menu button or Navigate item
    // does, loading it when needed, and makes it the active window so that its
    // Enter and Ctrl shortcuts act.
    explicit CalculatorWindowDriver(const QString& windowName)
        : window_(Windows::show(windowName)) {
        if (!window_) failMissing(QStringLiteral("window"), windowName);
        activate();
    }
    explicit CalculatorWindowDriver(QWidget* window) : window_(window) {
        if (!window_) failMissing(QStringLiteral("window"), QStringLiteral("(null)"));
    }

    QWidget* widget() const { return window_; }

    // A control by its objectName; a missing one fails the test at once.
    template <typename T = QWidget>
    T* get(const QString& name) const {
        return child<T>(window_, name);
    }
    // Whether the window has such a control (for the ones it must not have).
    template <typename T = QWidget>
    bool has(const QString& name) const {
        return window_->findChild<T*>(name) != nullptr;
    }
    QLineEdit* box(const QString& name) const { return get<QLineEdit>(name); }
    QLabel* label(const QString& name) const { return get<QLabel>(name); }
    QCheckBox* checkBox(const QString& name) const { return get<QCheckBox>(name); }
    QComboBox* list(const QString& name = QStringLiteral("Combo1")) const { return get<QComboBox>(name); }
    PictureBox* picture(const QString& name = QStringLiteral("Picture1")) const { return get<PictureBox>(name); }
    // A menu item or submenu (by its menu's name).
    QAction* action(const QString& name) const { return get<QAction>(name); }

    void trigger(const QString& item) const { action(item)->trigger(); }
    bool checked(const QString& item) const { return action(item)->isChecked(); }
    bool enabled(const QString& item) const { return action(item)->isEnabled(); }
    void click(const QString& name) const {
        activate();
        QTest::mouseClick(get<QWidget>(name), Qt::LeftButton);
    }

    // Picks an item of the list as a click in its drop-down does.
    void pick(const QString& item, const QString& listName = QStringLiteral("Combo1")) const {
        QComboBox* l = list(listName);
        const int index = l->findText(item);
        if (index < 0) {
            QTest::qFail(qPrintable(QStringLiteral("\"%1\" is not in %2").arg(item, listName)), __FILE__, __LINE__);
            throw MissingControl{};
        }
        l->setCurrentIndex(index);
        emit l->activated(index);
    }

    // Selects the box's whole text and types over it; "" clears it with Backspace.
    void type(const QString& boxName, const QString& text) const {
        QLineEdit* b = box(boxName);
        b->setFocus();
        b->selectAll();
        if (text.isEmpty())
            QTest::keyClick(b, Qt::Key_Backspace);
        else
            QTest::keyClicks(b, text);
    }

    // Puts text into the box through the clipboard and the Edit menu's Paste.
    void paste(const QString& boxName, const QString& text, const QString& pasteItem = QStringLiteral("Paste")) const {
        QApplication::clipboard()->setText(text);
        box(boxName)->setFocus();
        globals().focusedBox = boxName;
        trigger(pasteItem);
    }

    // A modal dialog that closed may leave no window active on the offscreen
    // platform; the user's window is made active again before a key.
    void activate() const {
        if (window_->isActiveWindow()) return;
        window_->activateWindow();
        QApplication::setActiveWindow(window_);
        if (!QTest::qWaitForWindowActive(window_))
            QTest::qFail(qPrintable(window_->objectName() + QStringLiteral(" did not become active")),
                         __FILE__, __LINE__);
    }
    // Enter as the keyboard sends it: to the given control, by default the
    // window's focus widget (or the window when nothing in it has the focus).
    void pressEnter(const QString& onControl = {}) const {
        activate();
        QWidget* target = onControl.isEmpty() ? window_->focusWidget() : get<QWidget>(onControl);
        QTest::keyClick(target ? target : window_, Qt::Key_Return);
    }

    // The texts of these boxes, in order.
    QStringList texts(const QStringList& boxNames) const {
        QStringList out;
        for (const QString& name : boxNames) out << box(name)->text();
        return out;
    }

    static bool isBold(const QLineEdit* b) { return b->font().bold(); }
    static QColor textColor(const QLineEdit* b) { return b->palette().color(QPalette::Text); }

    // The width a box has for its text: inside its frame and the box's own margins.
    static int textRoom(const QLineEdit* b) {
        QStyleOptionFrame option;
        option.initFrom(b);
        option.rect = b->rect();
        option.lineWidth = b->hasFrame() ? b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, b) : 0;
        const QRect inside = b->style()->subElementRect(QStyle::SE_LineEditContents, &option, b)
                                 .marginsRemoved(b->textMargins());
        constexpr int kBoxMargin = 2;  // QLineEdit keeps this much clear on each side
        return inside.width() - 2 * kBoxMargin;
    }
    // Whether the box shows its text from the first character. QLineEdit
    // works out its horizontal scroll as it paints, from where its caret is,
    // and places the caret rectangle it reports (Qt::ImCursorRectangle) by
    // the scroll of its last paint. So: paint the box as it is; put the caret
    // before the first character, which paints nothing, and read where the
    // caret stands: the left edge of the first character as the box shows it
    // now. Paint again: with the caret there the box shows its start, and the
    // caret stands at the first character's edge as shown from the start.
    // The box showed its first character when the edge was not left of that
    // place. The caret and the selection are put back.
    static bool shownFromStart(QLineEdit* b) {
        const int cursor = b->cursorPosition();
        const int selectionStart = b->selectionStart();
        const int selectionLength = int(b->selectedText().size());
        (void)b->grab();
        b->setCursorPosition(0);
        const int shownEdge = b->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        (void)b->grab();
        const int startEdge = b->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        if (selectionLength > 0) {
            // The caret stands at one end of the selection, the anchor at the other.
            const int anchor = cursor == selectionStart ? selectionStart + selectionLength : selectionStart;
            b->setSelection(anchor, cursor - anchor);
        } else {
            b->setCursorPosition(cursor);
        }
        (void)b->grab();
        return shownEdge >= startEdge;
    }
    // Whether the whole text fits the box's room: QLineEdit scrolls a text
    // unless it is at least a pixel narrower than the room.
    static bool shownWhole(const QLineEdit* b) {
        return QFontMetrics(b->font()).horizontalAdvance(b->text()) < textRoom(b);
    }

    // Boxes among these whose text is wider than their room ("Text8: ' 5.49…' 104 > 92").
    QStringList cutBoxes(const QStringList& boxNames) const {
        QStringList out;
        for (const QString& name : boxNames) {
            QLineEdit* b = box(name);
            const int needed = QFontMetrics(b->font()).horizontalAdvance(b->text());
            if (needed > textRoom(b))
                out << QStringLiteral("%1: '%2' %3 > %4").arg(name, b->text()).arg(needed).arg(textRoom(b));
        }
        return out;
    }

    // What is wrong with these boxes' texts: "" when the longest has at least
    // minLongest characters (the case wrote long values) and no box cuts its text.
    QString cutReport(const QStringList& boxNames, qsizetype minLongest) const {
        qsizetype longest = 0;
        for (const QString& text : texts(boxNames)) longest = std::max(longest, text.size());
        if (longest < minLongest) return QStringLiteral("no value as long as %1 characters").arg(minLongest);
        return cutBoxes(boxNames).join(QLatin1String("; "));
    }
    // A screenshot name from the prefix and the current data row.
    static QString screenshotName(const QString& prefix) {
        QString tag = QString::fromLatin1(QTest::currentDataTag());
        tag.replace(QLatin1String(", "), QLatin1String("_")).replace(QLatin1Char(' '), QLatin1Char('_'));
        return prefix + tag;
    }

    // The figure's drawing operations.
    QList<PictureBox::Op> ops(PictureBox::Op::Kind kind, const QString& pictureName = QStringLiteral("Picture1")) const {
        QList<PictureBox::Op> out;
        for (const auto& op : picture(pictureName)->ops())
            if (op.kind == kind) out << op;
        return out;
    }
    QList<PictureBox::Op> lines() const { return ops(PictureBox::Op::Line); }
    QList<PictureBox::Op> texts() const { return ops(PictureBox::Op::Text); }
    QList<PictureBox::Op> textOps(const QString& text) const {
        QList<PictureBox::Op> out;
        for (const auto& op : texts())
            if (op.text == text) out << op;
        return out;
    }
    QList<PictureBox::Op> lineOps(const QColor& color) const {
        QList<PictureBox::Op> out;
        for (const auto& op : lines())
            if (op.color == color) out << op;
        return out;
    }
    static bool hasLine(const QList<PictureBox::Op>& lines, QPointF from, QPointF to) {
        for (const auto& op : lines)
            if ((op.from == from && op.to == to) || (op.from == to && op.to == from)) return true;
        return false;
    }

    // The scripted platform the case installed: messages shown, answers to give.
    static ScriptedPlatform& platform() {
        auto* scripted = dynamic_cast<ScriptedPlatform*>(&Platform::get());
        if (!scripted) {
            QTest::qFail("no scripted platform is installed", __FILE__, __LINE__);
            throw MissingControl{};
        }
        return *scripted;
    }
    // The next message is answered so (Ok, Yes or No).
    static void answerNextMessage(MessageAnswer answer) { platform().answers << answer; }
    // The next modal dialog runs this script while it is shown.
    static void scriptNextDialog(std::function<void(QDialog&)> script) {
        platform().dialogScripts << std::move(script);
    }

private:
    [[noreturn]] static void failMissing(const QString& kind, const QString& name) {
        QTest::qFail(qPrintable(QStringLiteral("%1 %2 not found").arg(kind, name)), __FILE__, __LINE__);
        throw MissingControl{};
    }

    QWidget* window_ = nullptr;
};

}  // namespace mx::test
