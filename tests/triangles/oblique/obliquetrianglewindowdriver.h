// Drives the oblique-triangle window the way a user does (pick a combination,
// type, press Enter, use the menus) and reads back its boxes, labels and figure.
#pragma once

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "common/globals.h"
#include "common/picturebox.h"
#include "common/twips.h"
#include "common/windows.h"
#include "testsupport.h"
#include "triangles/oblique/obliquetrianglewindow.h"
#include "triangles/oblique/obliqueresults.h"

namespace mx::test {

inline const QString kDegree = QString(QChar(0x00B0));
inline const QColor kRed(255, 0, 0);
inline const QColor kBlack(0, 0, 0);
inline const QColor kBlue(0, 0, 255);

// The nineteen combinations in list order, as the window must offer them.
inline const QStringList kCombinations = {
    QStringLiteral("Angle A, Angle B, side a"), QStringLiteral("Angle A, Angle C, side a"),
    QStringLiteral("Angle B, Angle C, side a"), QStringLiteral("Angle A, Angle B, side b"),
    QStringLiteral("Angle A, Angle C, side b"), QStringLiteral("Angle B, Angle C, side b"),
    QStringLiteral("Angle A, Angle B, side c"), QStringLiteral("Angle A, Angle C, side c"),
    QStringLiteral("Angle B, Angle C, side c"), QStringLiteral("Angle A, side a, side b"),
    QStringLiteral("Angle A, side a, side c"), QStringLiteral("Angle A, side b, side c"),
    QStringLiteral("Angle B, side a, side b"), QStringLiteral("Angle B, side a, side c"),
    QStringLiteral("Angle B, side b, side c"), QStringLiteral("Angle C, side a, side b"),
    QStringLiteral("Angle C, side a, side c"), QStringLiteral("Angle C, side b, side c"),
    QStringLiteral("Side a, side b, side c")};

// A value shown with `places` decimals: a sign blank, no "0" before the
// point, no trailing zeros, no point after a whole number.
inline QString shown(double v, int places = 4) {
    QString t = QString::number(std::fabs(v), 'f', places);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    if (t.isEmpty()) t = QStringLiteral("0");
    if (t.startsWith(QLatin1String("0."))) t.remove(0, 1);
    return (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + t;
}

struct ObliqueTriangleDriver {
    mx::ObliqueTriangleWindow* window = nullptr;

    // Shows the window as "&Oblique Triangles" does, loading it when needed.
    ObliqueTriangleDriver() {
        window = qobject_cast<mx::ObliqueTriangleWindow*>(mx::Windows::show(QStringLiteral("Form2")));
        QApplication::setActiveWindow(window);
    }

    template <typename T>
    T* get(const QString& name) const {
        return child<T>(window, name);
    }
    QLineEdit* box(int n) const { return get<QLineEdit>(QStringLiteral("Text%1").arg(n)); }
    QLabel* label(int n) const { return get<QLabel>(QStringLiteral("Label%1").arg(n)); }
    QCheckBox* check(int n) const { return get<QCheckBox>(QStringLiteral("Check%1").arg(n)); }
    QComboBox* combo() const { return get<QComboBox>(QStringLiteral("Combo1")); }
    mx::PictureBox* picture() const { return get<mx::PictureBox>(QStringLiteral("Picture1")); }
    QAction* action(const char* name) const { return window->action(QLatin1String(name)); }

    // The result box of a value ("Angle A" .. "Side c").
    QLineEdit* result(const QString& value) const {
        static const QHash<QString, int> boxes = {
            {QStringLiteral("Angle A"), 8}, {QStringLiteral("Angle B"), 4}, {QStringLiteral("Angle C"), 6},
            {QStringLiteral("Side a"), 5},  {QStringLiteral("Side b"), 7},  {QStringLiteral("Side c"), 9}};
        return box(boxes.value(value));
    }

    // Picks an item from the list as a click in the drop-down does.
    void pick(const QString& name) const {
        QComboBox* list = combo();
        const int index = list->findText(name);
        QVERIFY2(index >= 0, qPrintable(name));
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    // Selects the box's text and types over it.
    // Puts text into the box through the clipboard and the Edit menu's Paste.
    void paste(int n, const QString& text) const {
        QApplication::clipboard()->setText(text);
        box(n)->setFocus();
        mx::globals().FocusedBox = QStringLiteral("Text%1").arg(n);
        action("Paste")->trigger();
    }

    void type(int n, const QString& text) const {
        QLineEdit* b = box(n);
        b->setFocus();
        b->selectAll();
        if (text.isEmpty())
            QTest::keyClick(b, Qt::Key_Backspace);
        else
            QTest::keyClicks(b, text);
    }

    // Enter goes to the active window (after a dialog the test makes it active again).
    void pressEnter() const {
        QApplication::setActiveWindow(window);
        QTest::keyClick(box(3), Qt::Key_Return);
    }

    // The whole user action: pick, type the three values, Enter.
    void solve(const QString& name, const QString& t1, const QString& t2, const QString& t3) const {
        pick(name);
        type(1, t1);
        type(2, t2);
        type(3, t3);
        pressEnter();
    }

    void trigger(const char* item) const { action(item)->trigger(); }
    bool checked(const char* item) const { return action(item)->isChecked(); }

    static bool isBold(const QLineEdit* b) { return b->font().bold(); }
    static QColor textColor(const QLineEdit* b) { return b->palette().color(QPalette::Text); }

    QList<mx::PictureBox::Op> ops(mx::PictureBox::Op::Kind kind) const {
        QList<mx::PictureBox::Op> out;
        for (const auto& op : picture()->ops())
            if (op.kind == kind) out << op;
        return out;
    }
    QList<mx::PictureBox::Op> lines() const { return ops(mx::PictureBox::Op::Line); }
    QList<mx::PictureBox::Op> texts() const { return ops(mx::PictureBox::Op::Text); }
    // The printed text op with exactly this text; a default op when there is none.
    mx::PictureBox::Op textOp(const QString& text) const {
        for (const auto& op : texts())
            if (op.text == text) return op;
        return {};
    }
    QStringList textsAt(double x, double y) const {
        QStringList out;
        for (const auto& op : texts())
            if (op.from == QPointF(x, y)) out << op.text;
        return out;
    }

    bool unitsEnabled(const char* submenu) const {
        QMenu* m = window->menu(QLatin1String(submenu));
        return m && m->menuAction()->isEnabled();
    }
};

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

}  // namespace mx::test
