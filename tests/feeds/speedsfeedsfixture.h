// The speeds-and-feeds window's test programs' shared helpers: opening the
// window, its controls, typing and picking as the user does, and the case
// each test starts from.
#pragma once

#include <QtTest>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "base/globals.h"
#include "widgets/twips.h"
#include "widgets/windows.h"
#include "feeds/operationsfile.h"
#include "feeds/speedsfeedswindow.h"
#include "testsupport.h"

#include <sys/stat.h>
#include <tuple>

using namespace mx;
using mx::test::fileBytes;
using mx::test::writeBytes;

namespace {


inline SpeedsFeedsWindow* openWindow() {
    auto* w = qobject_cast<SpeedsFeedsWindow*>(Windows::show(QStringLiteral("Form19")));
    if (w && !QTest::qWaitForWindowActive(w)) qWarning("window never became active");
    return w;
}

inline QLineEdit* box(QWidget* w, int n) { return test::child<QLineEdit>(w, QStringLiteral("Text%1").arg(n)); }
inline QComboBox* list(QWidget* w, int n) { return test::child<QComboBox>(w, QStringLiteral("Combo%1").arg(n)); }
inline QLabel* label(QWidget* w, int n) { return test::child<QLabel>(w, QStringLiteral("Label%1").arg(n)); }
inline QGroupBox* frame(QWidget* w, int n) { return test::child<QGroupBox>(w, QStringLiteral("Frame%1").arg(n)); }
inline QPushButton* button(QWidget* w, int n) {
    return test::child<QPushButton>(w, QStringLiteral("Command%1").arg(n));
}
inline QAction* item(SpeedsFeedsWindow* w, const char* name) { return w->action(QString::fromLatin1(name)); }

// Types into a box as the user does: focus, the whole text selected, keys.
inline void type(QLineEdit* b, const QString& text) {
    b->setFocus();
    b->selectAll();
    QTest::keyClicks(b, text);
}

// The user's pick from a list.
inline void pick(QComboBox* l, const QString& text) {
    const int i = l->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(i >= 0, qPrintable(text));
    l->setCurrentIndex(i);
    emit l->activated(i);
}

inline QStringList items(QComboBox* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->itemText(i);
    return out;
}

inline QStringList names(const QList<QAction*>& actions) {
    QStringList out;
    for (QAction* a : actions) out << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return out;
}

inline QStringList texts(QWidget* w, std::initializer_list<int> numbers) {
    QStringList out;
    for (int n : numbers) out << box(w, n)->text();
    return out;
}

// An operation typed into the names and ranges (ENTER DATA mode).
inline void typeOperation(SpeedsFeedsWindow* w, const QStringList& values) {
    const int numbers[] = {17, 18, 19, 1, 2};
    for (int i = 0; i < values.size(); ++i)
        if (!values[i].isEmpty()) type(box(w, numbers[i]), values[i]);
}

// The four calculation inputs and, optionally, the cut data.
inline void fillInputs(SpeedsFeedsWindow* w, const QStringList& values) {
    const int numbers[] = {3, 4, 5, 6, 7, 8, 9, 14, 15};
    for (int i = 0; i < values.size(); ++i) box(w, numbers[i])->setText(values[i]);
}

// Every case starts in an empty folder with the program state reset.
inline void beginCase() {
    test::freshCurrentDir();
    test::resetProgramState();
}

// The operations file's writer is the real one again after a case that replaced it.
inline void endCase() {
    feeds::OperationsFile::setWriter({});
    test::resetProgramState();
}

}  // namespace
