// The small calculator window the frame's tests drive, its stand-ins for the
// other windows, and the case each test starts from, shared by the frame's
// test programs.
#pragma once

#include <QAction>
#include <stdexcept>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QAbstractItemView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "widgets/calculatorframe.h"
#include "base/globals.h"
#include "widgets/resultboxfit.h"
#include "widgets/twips.h"
#include "widgets/windows.h"
#include "testsupport.h"

using namespace mx;
using mx::test::fileBytes;
using mx::test::writeBytes;

namespace {

// Caption text given to the frame through the setup and to placeWindow and showFileNameOnce; the
// window title is expected to read kTitlePrefix followed by this text whenever no file path is
// showing.
const QString kTitle = QStringLiteral("Solutions To Test Triangles");
// Whole message expected when Save As is asked for while the result box is empty.
const QString kIncomplete = QStringLiteral("The Form Has Not Been Completed!");

// A calculator window as small as the frame allows: a choice list, two
// inputs, one result box, a unit label and a calculate button that records
// its presses and "solves" by adding the inputs.
class TestWindow : public CalculatorFrame {
public:
    // One count for every TestWindow built in the program, since it is a static inline member;
    // beginCase sets it back to zero, so a test can tell a fresh load, which raises it, from a
    // window that was only shown again.
    static inline int loads = 0;

    // The settings file name is the form name lowercased plus ".ini", so "Form1" uses "form1.ini"
    // in the current folder. Three inputs-file lines per group match the three values
    // inputsFileValues returns: the choice text, then Text1, then Text2. Width and height are in
    // twips.
    static FrameSetup makeSetup(const QString& formName) {
        FrameSetup setup;
        setup.formName = formName;
        setup.title = kTitle;
        setup.clientWidthTwips = 6000;
        setup.clientHeightTwips = 3000;
        setup.settingsFile = formName.toLower() + QStringLiteral(".ini");
        setup.inputsFilter = QStringLiteral("Test Files (*.tst)");
        setup.inputsFileLines = 3;
        return setup;
    }

    // Every child is parented to client() and placed in twips, and each gets its object name
    // before the setup calls below, because the copy and paste lists refer to the boxes by those
    // names.
    explicit TestWindow(const QString& formName) : CalculatorFrame(makeSetup(formName)) {
        ++loads;
        placeWindow(kTitle);
        Combo1 = new QComboBox(client());
        Combo1->setObjectName(QStringLiteral("Combo1"));
        Combo1->addItems({QStringLiteral("Sides a and b"), QStringLiteral("Angle B and side a")});
        placeTwips(Combo1, 120, 120, 2400, 315);
        Text1 = new QLineEdit(client());
        Text1->setObjectName(QStringLiteral("Text1"));
        placeTwips(Text1, 120, 600, 1200, 315);
        Text2 = new QLineEdit(client());
        Text2->setObjectName(QStringLiteral("Text2"));
        placeTwips(Text2, 120, 1000, 1200, 315);
        Text3 = new QLineEdit(client());
        Text3->setObjectName(QStringLiteral("Text3"));
        Text3->setReadOnly(true);
        placeTwips(Text3, 120, 1400, 1200, 315);
        Label1 = new QLabel(client());
        Label1->setObjectName(QStringLiteral("Label1"));
        placeTwips(Label1, 3000, 600, 1500, 315);
        Command1 = new QPushButton(QStringLiteral("&Calculate!"), client());
        Command1->setObjectName(QStringLiteral("Command1"));
        placeTwips(Command1, 3000, 1400, 1332, 372);

        // One options value serves both input boxes; resetUnitMenus is passed as a callback
        // capturing this, so typing into an input can return the Units menus to their as-typed
        // state.
        KeyFilterOptions options;
        options.rejectedKeyPaste = true;
        options.resetUnitMenus = [this] { resetUnitMenus(); };
        setupInputBox(Text1, KeyFilterKind::Decimal, options);
        setupInputBox(Text2, KeyFilterKind::Decimal, options);
        setupResultBox(Text3);
        setupPickList(Combo1);
        // Text3 may be copied from but is left out of the paste list, so Paste never writes into
        // the result box.
        setCopyBoxes({QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Text3")});
        setPasteBoxes({QStringLiteral("Text1"), QStringLiteral("Text2")});
        setUnitLabel(Label1);
        // The DIDMS action is kept in dms because settingsLines reads its check state; the RN
        // action's pointer is not needed.
        dms = addEditItem(QStringLiteral("DIDMS"), QStringLiteral("Display in Degrees/&Minutes/Seconds"),
                          QKeySequence(Qt::CTRL | Qt::Key_M), true);
        addEditItem(QStringLiteral("RN"), QStringLiteral("Round &Numbers"),
                    QKeySequence(Qt::CTRL | Qt::Key_N), false);
        // The prefixes are given in the order settingsLines writes them, and the returned list
        // holds one value per prefix in that order.
        settings = loadWindowSettings({QStringLiteral("DMS="), QStringLiteral("Shape="),
                                       QStringLiteral("Text="), QStringLiteral("Rounding=")});
        // The lambda drops clicked's bool argument, since calculate takes none.
        connect(Command1, &QPushButton::clicked, this, [this] { calculate(); });
        setCalculateButton(Command1);
    }

    // Records the caption before and after showFileNameOnce, two entries per press, so a test can
    // see whether a path appeared at that press. With either input empty the result is cleared;
    // otherwise the sum goes through QString::number, e.g. "3" and "4.5" give "7.5".
    void calculate() {
        ++presses;
        captionsAtPress << windowTitle();
        showFileNameOnce(kTitle);
        captionsAtPress << windowTitle();
        if (Text1->text().isEmpty() || Text2->text().isEmpty()) {
            Text3->clear();
            return;
        }
        Text3->setText(QString::number(Text1->text().toDouble() + Text2->text().toDouble()));
    }

    // With the item checked and rounding "4" this yields DMS=-1, Shape=0, Text=-1, Rounding=4;
    // unchecked gives DMS=0. Shape and Text are fixed whatever was read.
    QStringList settingsLines() const override {
        return {QStringLiteral("DMS=") + (dms->isChecked() ? QStringLiteral("-1") : QStringLiteral("0")),
                QStringLiteral("Shape=0"), QStringLiteral("Text=-1"),
                QStringLiteral("Rounding=") + globals().rightTriangleRounding};
    }
    QList<QLineEdit*> unitInputs() const override { return {Text1, Text2}; }
    // With the second choice selected only Text1 is converted, so Text2 keeps its value.
    QList<QLineEdit*> unitConvertedInputs() const override {
        if (Combo1->currentIndex() == 1) return {Text1};  // the angle stays
        return {Text1, Text2};
    }
    QStringList inputsFileValues() const override {
        return {Combo1->currentText(), Text1->text(), Text2->text()};
    }
    // A group is accepted only when its first value is one of Combo1's listed choices.
    bool acceptsInputsGroup(const QStringList& group) const override {
        return Combo1->findText(group.value(0)) >= 0;
    }
    // Counts placed groups for the tests; values missing from a short group leave their boxes as
    // they were.
    void applyInputsGroup(const QStringList& group) override {
        ++groupsPlaced;
        Combo1->setCurrentIndex(Combo1->findText(group.value(0)));
        if (group.size() > 1) Text1->setText(group[1]);
        if (group.size() > 2) Text2->setText(group[2]);
    }
    // A result counts as saveable only while Text3 holds text.
    bool hasSaveableResult() const override { return !Text3->text().isEmpty(); }

    QComboBox* Combo1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;
    QAction* dms = nullptr;
    QStringList settings;
    // Raised once per calculate call, however it was reached.
    int presses = 0;
    int groupsPlaced = 0;
    QStringList captionsAtPress;
};

// A target window standing in for the others, recording only that it shows.
inline QWidget* plainWindow(const QString& name) {
    // Parentless top-level widget of fixed size; only its name and whether it is shown matter.
    auto* w = new QWidget;
    w->setObjectName(name);
    w->resize(200, 100);
    return w;
}

// The static_cast is unchecked: only names whose factory builds a TestWindow, Form1 and Form2
// here, may be passed.
inline TestWindow* loadWindow(const QString& name = QStringLiteral("Form1")) {
    return static_cast<TestWindow*>(Windows::get(name));
}

// A window that never becomes active only draws a warning; the pointer is still returned.
inline TestWindow* showWindow(const QString& name = QStringLiteral("Form1")) {
    auto* w = static_cast<TestWindow*>(Windows::show(name));
    if (w && !QTest::qWaitForWindowActive(w)) qWarning("window never became active");
    return w;
}

// Puts an image and no text on the clipboard; the clipboard takes ownership of the mime data.
inline void setClipboardPicture() {
    auto* data = new QMimeData;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    data->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(data);
}

// The frame's own test windows take the places of two calculators; the other
// windows are plain stand-ins. Called once per test program.
inline void registerTestWindows() {
    // Each factory lambda holds its own copy of n, so every window is built with its own name.
    for (const char* name : {"Form1", "Form2"}) {
        const QString n = QString::fromLatin1(name);
        Windows::registerWindow(n, [n] { return new TestWindow(n); });
    }
    for (const char* name : {"Form8", "Form11", "Form12", "Form16", "Form17", "Form19"}) {
        const QString n = QString::fromLatin1(name);
        Windows::registerWindow(n, [n] { return plainWindow(n); });
    }
}

// Every case starts in an empty folder, with the program state reset, no
// loads counted and an empty clipboard.
inline void beginCase() {
    // The folder is made fresh before the state is reset, and the counter cleared so each case
    // counts only its own loads.
    mx::test::freshCurrentDir();
    mx::test::resetProgramState();
    TestWindow::loads = 0;
    QGuiApplication::clipboard()->clear();
}

}  // namespace
