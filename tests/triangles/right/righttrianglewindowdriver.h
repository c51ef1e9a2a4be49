// Drives the right-triangle window the way a user does (pick a pair, type,
// press Enter, use the menus) and reads back its boxes, labels and figure.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "common/picturebox.h"
#include "common/windows.h"
#include "testsupport.h"
#include "triangles/right/righttrianglewindow.h"
#include "triangles/right/rightresults.h"

namespace mx::test {

inline const QString kDegree = QString(QChar(0x00B0));
inline const QColor kRed(255, 0, 0);
inline const QColor kBlack(0, 0, 0);
inline const QColor kBlue(0, 0, 255);
inline const QColor kGrey(172, 172, 200);
inline const QColor kWhite(255, 255, 255);

// Every case starts in an empty current folder, with no window loaded, no
// results kept from an earlier case and a scripted platform.
class RightTriangleCase {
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

struct RightTriangleDriver {
    mx::RightTriangleWindow* window = nullptr;

    // Shows the window as "&Right Triangles" does, loading it when needed.
    // The window is made the active one, so that its Enter and Ctrl shortcuts act.
    RightTriangleDriver() {
        window = qobject_cast<mx::RightTriangleWindow*>(mx::Windows::show(QStringLiteral("Form1")));
        if (window) activate();
    }

    template <typename T>
    T* get(const char* name) const {
        return child<T>(window, QLatin1String(name));
    }
    QLineEdit* box(int n) const { return get<QLineEdit>(qPrintable(QStringLiteral("Text%1").arg(n))); }
    QComboBox* combo() const { return get<QComboBox>("Combo1"); }
    QCheckBox* check1() const { return get<QCheckBox>("Check1"); }
    QLabel* label(const char* name) const { return get<QLabel>(name); }
    mx::PictureBox* picture() const { return get<mx::PictureBox>("Picture1"); }
    QAction* action(const char* name) const { return window->action(QLatin1String(name)); }

    // Picks an item from the list as a click in the drop-down does.
    void pick(const QString& pair) const {
        QComboBox* list = combo();
        const int index = list->findText(pair);
        QVERIFY2(index >= 0, qPrintable(pair));
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    // Selects the box's text and types over it.
    void type(int n, const QString& text) const {
        QLineEdit* b = box(n);
        b->selectAll();
        if (text.isEmpty())
            QTest::keyClick(b, Qt::Key_Backspace);
        else
            QTest::keyClicks(b, text);
    }

    // A modal dialog that closed may leave no window active on the offscreen
    // platform; the user's window is active again before the key.
    void activate() const {
        if (window->isActiveWindow()) return;
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) qWarning("Form1 did not become active");
    }
    void pressEnter() const {
        activate();
        QTest::keyClick(box(2), Qt::Key_Return);
    }

    // The whole user action: pick, type both values, Enter.
    void solve(const QString& pair, const QString& input1, const QString& input2) const {
        pick(pair);
        type(1, input1);
        type(2, input2);
        pressEnter();
    }

    static bool isBold(const QLineEdit* b) { return b->font().bold(); }
    static QColor textColor(const QLineEdit* b) { return b->palette().color(QPalette::Text); }

    // The figure's printed text ops with this text.
    QList<mx::PictureBox::Op> textOps(const QString& text) const {
        QList<mx::PictureBox::Op> out;
        for (const auto& op : picture()->ops())
            if (op.kind == mx::PictureBox::Op::Text && op.text == text) out << op;
        return out;
    }
    QList<mx::PictureBox::Op> lineOps(const QColor& color) const {
        QList<mx::PictureBox::Op> out;
        for (const auto& op : picture()->ops())
            if (op.kind == mx::PictureBox::Op::Line && op.color == color) out << op;
        return out;
    }
    static bool hasLine(const QList<mx::PictureBox::Op>& lines, QPointF from, QPointF to) {
        for (const auto& op : lines)
            if ((op.from == from && op.to == to) || (op.from == to && op.to == from)) return true;
        return false;
    }
};

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return f.readAll();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

}  // namespace mx::test
