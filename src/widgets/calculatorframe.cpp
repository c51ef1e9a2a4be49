// The calculator window frame: construction, placement and caption,
// navigation between the windows, closing, and the unit conversion of the
// inputs. The rest of the frame lives beside it, one idea per file: the menus
// (calculatorframe_menus.cpp), the boxes' behaviour with copy, paste and Enter
// (calculatorframe_boxes.cpp), the settings and inputs files
// (calculatorframe_files.cpp) and the two print commands
// (calculatorframe_print.cpp).
#include "widgets/calculatorframe.h"

#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <cmath>

#include "base/globals.h"
#include "base/calculatorprograms.h"
#include "base/programsettings.h"
#include "base/qnumbertext.h"
#include "widgets/calculatorframeparts.h"
#include "widgets/listopening.h"
#include "widgets/settingsstore.h"
#include "widgets/twips.h"
#include "widgets/windows.h"
#include "widgets/writtentext.h"

namespace mx {

using calculatorframeparts::kTitle;

namespace {


}  // namespace

CalculatorFrame::CalculatorFrame(const FrameSetup& setup, QWidget* parent)
    : QMainWindow(parent), setup_(setup) {
    setObjectName(setup_.formName);
    client_ = new QWidget(this);
    const QSize clientSize = twipsSize(setup_.clientWidthTwips, setup_.clientHeightTwips);
    if (!setup_.sizeable) client_->setFixedSize(clientSize);
    setCentralWidget(client_);
    buildMenus();
    checkSetupOverrides();
    // Every box of the window, whoever built it, shows what the program
    // writes into it from its first character.
    keepWrittenTextAtStart(this);
    // Every list of the window opens on the item its box shows.
    openListsOnShownItem(this);
    if (setup_.sizeable) {
        resize(clientSize.width(), clientSize.height() + menuBar()->sizeHint().height());
    } else {
        // Controls at fixed twip places: the window keeps its size, with no
        // maximise button, exactly the menu bar over the client area.
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        adjustSize();
    }
}

CalculatorFrame::~CalculatorFrame() = default;

// --- Placement and caption ---

void CalculatorFrame::placeWindow(const QString& title) {
    if (globals().screenHeightPx < 600) {
        move(0, 0);
    } else {
        Platform& p = Platform::get();
        move((p.screenWidthPx() - width()) / 2, (p.screenHeightPx() - height()) / 2);
    }
    setWindowTitle(globals().titlePrefix + title);
}

void CalculatorFrame::showFileNameOnce(const QString& title) {
    if (!dialogFileName_.isEmpty())
        setWindowTitle(globals().titlePrefix + dialogFileName_);
    else
        setWindowTitle(globals().titlePrefix + title);
    dialogFileName_.clear();
}

// --- Navigation ---

void CalculatorFrame::navigateTo(const QString& targetForm, bool save) {
    if (save && !setup_.settingsFile.isEmpty()) saveSettingsFile();
    hide();
    // A window that cannot be loaded leaves this one on screen rather than none.
    if (!Windows::show(targetForm)) show();
}

void CalculatorFrame::returnToMainMenu(bool save) {
    navigateTo(Windows::catalogue().mainMenu, save);
}

void CalculatorFrame::closeEvent(QCloseEvent* event) {
    if (!setup_.settingsFile.isEmpty()) saveSettingsFile();
    if (!Windows::ending()) {
        hide();
        Windows::show(Windows::catalogue().mainMenu);
    }
    event->accept();
    // Unloaded: the next use of this window loads it afresh.
    Windows::forget(this);
    deleteLater();
}

void CalculatorFrame::startDesktopCalculator() {
    const auto settings = programSettingsStore(this);
    QString refusal;
    const QStringList programs =
        settings ? calculatorPrograms(settings->path(), settings->fileRead(), settings->folderOpenToOthers(),
                                      settings->values(), &refusal)
                 : defaultCalculatorPrograms();
    // A settings file that may not name programs is named once in a run, as
    // a refused settings file is; the sentence names the file and its owner,
    // or the folder on its way that other users may write.
    if (QStringList& reported = globals().refusedSettingsFilesReported;
        !refusal.isEmpty() && !reported.contains(refusal)) {
        reported << refusal;
        mx::beep();
        showMessage(refusal, StyleWarning, kTitle, this);
    }
    for (const QString& program : programs)
        if (Platform::get().startDetached(program)) return;
    showMessage(QStringLiteral("No calculator program could be started.\r\n"
                               "Mensurex looked for: %1.")
                    .arg(programs.isEmpty() ? QStringLiteral("(none listed)")
                                            : programs.join(QStringLiteral(", "))),
                StyleWarning, kTitle, this);
}

void CalculatorFrame::showAbout() {
    const QString name = Windows::catalogue().about;
    QPointer<QDialog> about = qobject_cast<QDialog*>(Windows::get(name));
    if (!about) return;
    Platform::get().execDialog(*about);
    if (Windows::ifLoaded(name)) Windows::unload(name);
}

// --- Units ---

QString CalculatorFrame::convertedText(double value, LengthUnit target) const {
    return qt::patternText(convertLength(value, target), QStringLiteral(".000000000000000"));
}

void CalculatorFrame::convertUnits(LengthUnit target) {
    bool filled = true;
    for (QLineEdit* box : unitInputs())
        if (box && box->text().isEmpty()) filled = false;
    if (filled) {
        const QList<QLineEdit*> boxes = unitConvertedInputs();
        // A value too large to convert stops the conversion before any box changes.
        for (QLineEdit* box : boxes) {
            const double value = qt::leadingNumber(box->text());
            if (!std::isfinite(convertLength(value, target))) {
                mx::beep();
                showMessage(QStringLiteral("The value in a box is too large to convert."),
                            StyleWarning, kTitle, this);
                return;
            }
        }
        for (QLineEdit* box : boxes) writeBoxText(box, convertedText(qt::leadingNumber(box->text()), target));
        setUnitMenuState(target == LengthUnit::Millimeters ? UnitMenuState::ConvertedToMillimeters
                                                           : UnitMenuState::ConvertedToInches);
        setUnitCaption(target);
    }
    pressCalculate();
}

UnitMenuState CalculatorFrame::unitMenuState() const { return unitMenuState_; }

void CalculatorFrame::setUnitCaption(std::optional<LengthUnit> unit) {
    unitCaption_ = unit;
    if (!unitLabel_) return;
    if (!unit)
        unitLabel_->clear();
    else
        unitLabel_->setText(lengthUnitName(*unit));
}

void CalculatorFrame::setUnitMenuState(UnitMenuState state) {
    unitMenuState_ = state;
    if (QMenu* inches = menu(itemName(QStringLiteral("Inches"))))
        inches->menuAction()->setEnabled(state != UnitMenuState::ConvertedToMillimeters);
    if (QMenu* mm = menu(itemName(QStringLiteral("Millimeters"))))
        mm->menuAction()->setEnabled(state != UnitMenuState::ConvertedToInches);
}

}  // namespace mx
