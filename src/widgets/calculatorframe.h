// The frame every calculator window shares: the menu bar of five menus, the
// placement and caption, the behaviour of the text boxes (select all on focus,
// key filters, tooltips), copy and paste of one box, navigation, the unit
// conversion of the inputs, the settings file, the inputs file and the two
// print commands. A window is a subclass that lays out its controls on
// client(), tells the frame which boxes play which role, and fills in the hooks.
// The code is in calculatorframe*.cpp, one file per group below.
#pragma once

#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "base/lengthunit.h"
#include "widgets/keyfilters.h"
#include "widgets/platform.h"

class QAction;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QPlainTextEdit;

namespace mx {

class PictureBox;


// Which way the inputs were last converted; the frame keeps it and shows it
// as the enabled flags of the two unit submenus.
enum class UnitMenuState {
    AsTyped,                 // both submenus enabled
    ConvertedToMillimeters,  // "Inches To" disabled
    ConvertedToInches,       // "Millimeters To" disabled
};

struct FrameSetup {
    QString formName;   // "Form1": the window's objectName
    QString title;      // "Solutions To Right Triangles", shown after the prefix
    int clientWidthTwips = 0;
    int clientHeightTwips = 0;

    // Object names of the File menu, its Print submenu and its Exit item, which
    // differ between windows ("Tri"/"Prnt"/"Ext" in RightTriangleWindow, "TriO"/"PRNTO"/"Ext2" in ObliqueTriangleWindow).
    QString fileMenuName = QStringLiteral("Tri");
    QString printMenuName = QStringLiteral("Prnt");
    QString exitItemName = QStringLiteral("Ext");
    // Object names of Navigate items where a window differs from the usual ones
    // (target form name -> item name). Usual: RightTriangleWindow "TriR", ObliqueTriangleWindow "Obl", BoltCircleWindow
    // "BoltHoles", SinePlateWindow "Sines", PolygonWindow "Poly", GeometryWindow "Geometry", SpeedsFeedsWindow "SpdFd".
    QHash<QString, QString> navigateItemNames;

    QString settingsFile;   // "trigr.ini" in the current directory; empty: none
    QString inputsFilter;   // Qt file-dialog filter, "Right Triangle Files (*.rgt)"
    int inputsFileLines = 0;  // lines of one group of the inputs file
    int incompleteMessageStyle = StyleWarning;  // "The Form Has Not Been Completed!"

    // Which menus the frame builds: all five, or (the geometry and the
    // speeds-and-feeds windows) only "&File" with "&Exit", "&Navigate" and "&Help";
    // such a window adds its own menus with addWindowMenu.
    enum class Menus { Full, NavigationOnly };
    Menus menus = Menus::Full;
    // The print items of the File menu: the "Print" submenu with "&Window" and
    // "&Picture", or one item "PrntWin" directly in the File menu.
    // PictureOnly: the submenu holds only "&Picture"; the window appends the
    // print items of its own.
    enum class PrintItems { WindowAndPicture, WindowOnly, PictureOnly };
    PrintItems printItems = PrintItems::WindowAndPicture;
    // Any other menu or item whose object name, caption or shortcut differs
    // from the usual one, keyed by the usual object name ("Hlp" -> "HelpMe",
    // "Menu" -> Ctrl+M, "PrntWin" -> "&Print Window"); for the menus and items
    // named by the fields above, keyed by that name.
    // A key that names no item the frame builds is an error at start
    // (CalculatorFrame's constructor throws std::logic_error).
    QHash<QString, QString> itemNames;
    QHash<QString, QString> itemCaptions;
    QHash<QString, QKeySequence> itemShortcuts;
    // Whether "&About" shows the About window (the speeds-and-feeds window's
    // item has no action).
    bool aboutShowsWindow = true;

    // A sizeable window: the client area starts at the size above and follows
    // the window's size (the window lays out its controls on each resize: the
    // geometry and the speeds-and-feeds windows). Any other window keeps its
    // size, with no maximise button.
    bool sizeable = false;
    // Whether a box's focus is recorded in focusedBox (for Copy and Paste), and
    // whether a box's tooltip repeats its text.
    bool recordsFocusedBox = true;
    bool tooltipsFollowText = true;
};

// Selects a box's whole text with the caret at its start, so that a value
// longer than the box reads from its first digit (selectAll would show its
// end). In calculatorframe_boxes.cpp.
void selectWholeText(QLineEdit* box);

// At the end of the program, after every window has unloaded: one message
// naming each settings file that could not be written and why; none when all
// were. In calculatorframe_files.cpp.
void reportSettingsNotSavedAtEnd(QWidget* parent);

class CalculatorFrame : public QMainWindow {
    Q_OBJECT
public:
    // --- Construction (calculatorframe.cpp) ---
    explicit CalculatorFrame(const FrameSetup& setup, QWidget* parent = nullptr);
    ~CalculatorFrame() override;

    const FrameSetup& setup() const { return setup_; }
    // The client area, of the window's client size in twips; controls go on it.
    QWidget* client() const { return client_; }

    // --- Menus (calculatorframe_menus.cpp) ---
    // Any menu, submenu or item of the window by its object name ("OpenFile",
    // "DIDMS", "Inches"); nullptr when there is none. A submenu is found by its
    // menu action's name, which is the menu's name.
    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;
    // Adds an item to the Edit menu, after the separator that follows Paste, in
    // the order of the calls. The item carries name as its objectName. nullptr
    // in a window whose frame has no Edit menu (FrameSetup::Menus::NavigationOnly).
    QAction* addEditItem(const QString& name, const QString& caption,
                         const QKeySequence& shortcut, bool checkable);
    // A right button released over the figure pops up the Units menu there.
    void popUpUnitsMenu(Qt::MouseButton button, const QPoint& globalPos);
    // Whether the Units menu is offered, in the menu bar and over the figure:
    // a window whose inputs carry no unit at the moment turns it off.
    void setUnitsMenuOffered(bool offered);

    // --- Placement and caption (calculatorframe.cpp) ---
    // First step of a window's load: top left corner when the screen is below
    // 600 pixels high, else centred; caption titlePrefix & title.
    void placeWindow(const QString& title);
    // Caption = prefix & the file just opened or saved (once), else prefix & title.
    void showFileNameOnce(const QString& title);
    // The file name of the last successful Open or Save As, until the next
    // showFileNameOnce clears it.
    QString dialogFileName() const { return dialogFileName_; }

    // --- Boxes (calculatorframe_boxes.cpp) ---
    // An input box: select all on focus, tooltip repeating its text, and its key filter.
    void setupInputBox(QLineEdit* box, KeyFilterKind kind, const KeyFilterOptions& options);
    // A result box: select all on focus, the tooltip, and the whole of its
    // value always in view (see fitTextToResultBox).
    void setupResultBox(QLineEdit* box);
    // A multi-line report box: the window's menu shortcuts come first, and the
    // focus records its name in focusedBox without selecting anything; its
    // rows break only at blanks (call it before the box is given its text).
    void setupReportBox(QPlainTextEdit* box);
    // The choice list: every typed key refused with a beep.
    void setupPickList(QComboBox* list) { setupList(list, KeyFilterKind::PickOnly); }
    // A list that also takes typing, through the given key filter.
    void setupList(QComboBox* list, KeyFilterKind kind);
    // Makes a list one that takes a typed value: the value stays as typed,
    // never completed from the items nor added to them.
    static void makeTypedList(QComboBox* list);
    // A box given the focus by the program shows its whole text selected (a
    // list's edit field too), read from its first character.
    static void focusWholeText(QWidget* box);

    // --- Copy and Paste of the focused box (calculatorframe_boxes.cpp) ---
    // Object names of the boxes that Copy and Paste act on.
    void setCopyBoxes(const QStringList& names) { copyBoxes_ = names; }
    void setPasteBoxes(const QStringList& names) { pasteBoxes_ = names; }
    void copyFocusedBox();
    void pasteFocusedBox();
    void enablePasteIfText();

    // --- The calculate button (calculatorframe_boxes.cpp) ---
    // Enter anywhere in the window presses it.
    void setCalculateButton(QPushButton* button);
    // Presses the calculate button in code; its calculation runs before this returns.
    void pressCalculate();

    // --- Navigation (calculatorframe.cpp) ---
    // Save step (when save and the window has a settings file), hide, show target.
    void navigateTo(const QString& targetForm, bool save);
    void returnToMainMenu(bool save);
    void startDesktopCalculator();
    void showAbout();

    // --- Units (calculatorframe.cpp) ---
    void setUnitLabel(QLabel* label) { unitLabel_ = label; }
    // The unit label names the unit the inputs were just converted to, or
    // nothing (nullopt) once they are as typed again.
    void setUnitCaption(std::optional<LengthUnit> unit);
    std::optional<LengthUnit> unitCaption() const { return unitCaption_; }
    // Converts the length inputs (when every input is filled) and presses
    // Calculate. The unit items run it; a window with its own unit behaviour
    // overrides it.
    virtual void convertUnits(LengthUnit target);
    UnitMenuState unitMenuState() const;
    void setUnitMenuState(UnitMenuState state);
    // Both unit submenus enabled again: the inputs are as typed.
    void resetUnitMenus() { setUnitMenuState(UnitMenuState::AsTyped); }

    // --- Settings file (calculatorframe_files.cpp) ---
    // Rewrites the settings file from settingsLines(); a failure is reported.
    // A file the load could not read is left as it is.
    void saveSettingsFile();
    // Reads the settings file (creating it empty first) by line position; each
    // value is the line without as many leading characters as its key has.
    // Values not read are empty. A file that is there but cannot be read (in
    // another encoding, too large, not a regular file, not readable) is named
    // once in the run, and this load of the window never writes it.
    QStringList loadWindowSettings(const QStringList& keys);

    // --- Inputs file (calculatorframe_files.cpp) ---
    void openInputsFile();
    void saveInputsFileAs();

    // --- Printing (calculatorframe_print.cpp) ---
    void printWindowCommand();
    // "&Picture"; a window that prints its figure otherwise overrides it.
    virtual void printPictureCommand();

protected:
    // --- The window's own menus and items ---
    // Adds an item of the window's own to one of its menus (appended, or placed
    // before `before`); action(name) finds it and its shortcut is window-wide.
    QAction* addMenuItem(QMenu* menu, const QString& name, const QString& caption,
                         const QKeySequence& shortcut = {}, QAction* before = nullptr);
    // Adds a menu of the window's own to the menu bar, before the menu named
    // beforeMenu (by default before "&Help").
    QMenu* addWindowMenu(const QString& name, const QString& caption,
                         const QString& beforeMenu = {});

    // --- What the window tells the frame (hooks with do-nothing defaults) ---
    // Exit in the File menu; by default the save step and the main menu.
    virtual void exitRequested() { returnToMainMenu(true); }
    // The settings file's lines in their order ("DMS=-1", ...).
    virtual QStringList settingsLines() const { return {}; }

    // Units: every input that must hold text before the units are converted.
    virtual QList<QLineEdit*> unitInputs() const { return {}; }
    // The inputs converted, in the order they are written (angles left out).
    virtual QList<QLineEdit*> unitConvertedInputs() const { return {}; }
    // The text a converted input receives; by default the value times or
    // divided by kMillimetersPerInch with 15 decimals.
    virtual QString convertedText(double value, LengthUnit target) const;

    // The inputs file: the values of one group, in order.
    virtual QStringList inputsFileValues() const { return {}; }
    // Whether a group read from a file can be placed (its choice is known).
    virtual bool acceptsInputsGroup(const QStringList& group) const { Q_UNUSED(group); return true; }
    // Places a group read from a file into the controls. A whole group sets
    // everything it places, whatever was there: later groups override earlier
    // ones, and Open places only the last whole group (and a partial one after it).
    virtual void applyInputsGroup(const QStringList& group) { Q_UNUSED(group); }
    // Save As refuses with "The Form Has Not Been Completed!" without a result.
    virtual bool hasSaveableResult() const { return false; }

    // Printing: the print commands refuse with "Nothing to Print!" without a result.
    virtual bool hasPrintableResult() const { return false; }
    // The figure and the controls printed with it ("&Picture").
    virtual PictureBox* figure() const { return nullptr; }
    virtual QList<QWidget*> figureControls() const { return {}; }

    // --- Events ---
    // Closing the window returns to the main menu (saving where the window has
    // a settings file) and unloads it (calculatorframe.cpp).
    void closeEvent(QCloseEvent* event) override;
    // The boxes' focus, keys, mouse and context menu (calculatorframe_boxes.cpp).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Menus.
    void buildMenus();
    QString itemName(const QString& usual) const;
    void checkSetupOverrides() const;
    QAction* addAction(QMenu* menu, const QString& name, const QString& caption,
                       const QKeySequence& shortcut = {});

    // Boxes and the calculate button.
    // What input and result boxes share: select all on focus, the tooltip.
    void setupBox(QLineEdit* box);
    bool isWindowShortcut(const QKeySequence& keys) const;
    friend class EnterKeyRouter;
    bool pressCalculateFromKeyboard(QObject* receiver, QKeyEvent* key);

    FrameSetup setup_;
    QWidget* client_ = nullptr;

    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QSet<QString> builtItems_;  // usual names of the items the frame built
    QAction* editItemsAnchor_ = nullptr;
    bool unitsMenuOffered_ = true;

    QStringList copyBoxes_;
    QStringList pasteBoxes_;
    QPointer<QPushButton> calculateButton_;

    QPointer<QLabel> unitLabel_;
    UnitMenuState unitMenuState_ = UnitMenuState::AsTyped;
    std::optional<LengthUnit> unitCaption_;

    QString dialogFileName_;
    // The settings file was there and could not be read when the window loaded.
    bool settingsRefused_ = false;
};

}  // namespace mx
