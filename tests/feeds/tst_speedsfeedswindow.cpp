// The speeds-and-feeds window driven by the names of its controls.
#include <QtTest>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "common/globals.h"
#include "common/twips.h"
#include "common/windows.h"
#include "feeds/operationsfile.h"
#include "feeds/speedsfeedswindow.h"
#include "testsupport.h"

using namespace mx;

namespace {

const QString kPrefix = QStringLiteral("Mensurex 3.0.2- ");

SpeedsFeedsWindow* openWindow() {
    auto* w = qobject_cast<SpeedsFeedsWindow*>(Windows::show(QStringLiteral("Form19")));
    if (w && !QTest::qWaitForWindowActive(w)) qWarning("window never became active");
    return w;
}

QLineEdit* box(QWidget* w, int n) { return test::child<QLineEdit>(w, QStringLiteral("Text%1").arg(n)); }
QComboBox* list(QWidget* w, int n) { return test::child<QComboBox>(w, QStringLiteral("Combo%1").arg(n)); }
QLabel* label(QWidget* w, int n) { return test::child<QLabel>(w, QStringLiteral("Label%1").arg(n)); }
QGroupBox* frame(QWidget* w, int n) { return test::child<QGroupBox>(w, QStringLiteral("Frame%1").arg(n)); }
QPushButton* button(QWidget* w, int n) {
    return test::child<QPushButton>(w, QStringLiteral("Command%1").arg(n));
}
QAction* item(SpeedsFeedsWindow* w, const char* name) { return w->action(QString::fromLatin1(name)); }

// Types into a box as the user does: focus, the whole text selected, keys.
void type(QLineEdit* b, const QString& text) {
    b->setFocus();
    b->selectAll();
    QTest::keyClicks(b, text);
}

// The user's pick from a list.
void pick(QComboBox* l, const QString& text) {
    const int i = l->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(i >= 0, qPrintable(text));
    l->setCurrentIndex(i);
    emit l->activated(i);
}

QStringList items(QComboBox* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->itemText(i);
    return out;
}

QStringList names(const QList<QAction*>& actions) {
    QStringList out;
    for (QAction* a : actions) out << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return out;
}

QStringList texts(QWidget* w, std::initializer_list<int> numbers) {
    QStringList out;
    for (int n : numbers) out << box(w, n)->text();
    return out;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// The four calculation inputs and, optionally, the cut data.
void fillInputs(SpeedsFeedsWindow* w, const QStringList& values) {
    const int numbers[] = {3, 4, 5, 6, 7, 8, 9, 14, 15};
    for (int i = 0; i < values.size(); ++i) box(w, numbers[i])->setText(values[i]);
}

}  // namespace

class TestSpeedsFeedsWindow : public QObject {
    Q_OBJECT
private slots:
    void init() {
        test::freshCurrentDir();
        test::resetProgramState();
    }
    void cleanup() {
        feeds::OperationsFile::setWriter({});
        test::resetProgramState();
    }

    void screenshots();
};

void TestSpeedsFeedsWindow::screenshots() {
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    QVERIFY(w);
    fillInputs(w, {"100", ".004", ".5", "2", ".1", ".5", "1", "10", "2"});
    button(w, 1)->click();
    test::saveScreenshot(w, "speedsfeeds_inch");
    w->resize(w->width() * 2, w->height() * 2);
    QTest::qWait(20);
    test::saveScreenshot(w, "speedsfeeds_inch_large");
}

MENSUREX_TEST_MAIN(TestSpeedsFeedsWindow)
#include "tst_speedsfeedswindow.moc"
