/*
 * Builds the geometry window, where circles, lines and points are typed into one of seven tool
 * panels, appended by `store_` to a work file and drawn on a scaled canvas with scroll bars, zoom
 * and fit. `create()` first takes a lock file named after the current directory, held for the
 * whole run, and then checks that the work file can be prepared; only then is a window made. The
 * constructor builds the controls, toolbar and menus, and `load()` puts them in their first state.
 * After that, the toolbar chooses the visible panel and Place It runs the placement for that
 * panel. A unit switch converts the work file and puts the old scale back if the conversion fails.
 */
#include "geometry/canvas/geometrywindow.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolBar>
#include <memory>

#include "common/globals.h"
#include "common/platform.h"
#include "common/textfile.h"
#include "common/twips.h"
#include "common/windownames.h"
#include "geometry/canvas/geometrycanvas.h"
#include "geometry/canvas/geometrywindownames.h"
#include "geometry/canvas/toolicons.h"
#include "geometry/canvas/drawingscrollbar.h"
#include "geometry/model/intersections.h"
#include "geometry/model/unitconversion.h"

namespace mx {

using namespace geometry;

namespace {

// Used for the placement by `load()`, and again after New, with the global title prefix in front.
const QString kTitle = QStringLiteral("Geometry");
// The caption of every message box the window shows.
const QString kMessageTitle = QStringLiteral("Mensurex");
// Place It's own caption, put back on each tool click because the ID tool renames the button Show,
// Hide or Delete.
const QString kPlaceIt = QStringLiteral("&Place It");

// The colour of new entities, set again by `placeIt()` and `cancelPending()`; `newDrawing()` sets
// black instead.
const QColor kNormalColor(0, 0, 255);
const QColor kCrossHairColor(150, 150, 150);

// The designed client area and drawing area, in twips.
constexpr double kClientWidth = 7452;
// With the picture's top and height this gives the space under the drawing: (6672 − (2640 + 3444))
// / 1440 = 588 / 1440 ≈ 0.408 inch, which the constructor keeps in `drawingBottomGap_`.
constexpr double kClientHeight = 6672;
constexpr double kPictureTop = 2640;
constexpr double kPictureHeight = 3444;
// Twips per inch, used to turn the designed twip positions into the inch values that
// `layOutDrawingArea()` works in.
constexpr double kTwipsPerInch = 1440;

// Entry boxes hold at most a record field; the entity-number boxes a 16-bit number.
constexpr int kEntryLength = kMaxValueLength;
// Five characters hold any 16-bit unsigned number, up to 65535.
constexpr int kNumberLength = 5;

// A free function because the spec must exist before `CalculatorFrame` is built, which is before
// any member of the window. The navigation pairs map a window name to the item name it gets in the
// menu.
FrameSpec frameSpec() {
    FrameSpec spec;
    spec.formName = QString(WindowName::Geometry);
    spec.title = kTitle;
    spec.clientWidthTwips = static_cast<int>(kClientWidth);
    spec.clientHeightTwips = static_cast<int>(kClientHeight);
    spec.menus = FrameSpec::Menus::NavigationOnly;
    spec.sizeable = true;  // its controls are laid out again on resize
    spec.fileMenuName = QStringLiteral("File");
    spec.exitItemName = QStringLiteral("Exit");
    spec.navigateItemNames = {{QString(WindowName::RightTriangle), QStringLiteral("RightTri")},
                              {QString(WindowName::ObliqueTriangle), QStringLiteral("Oblique")},
                              {QString(WindowName::BoltCircle), QStringLiteral("BoltCirc")},
                              {QString(WindowName::SinePlate), QStringLiteral("Sines")},
                              {QString(WindowName::Polygon), QStringLiteral("Polygons")}};
    spec.itemNames = {{QStringLiteral("Hlp"), QStringLiteral("Help")}};
    spec.recordsFocusedBox = false;
    spec.sizeable = true;
    return spec;
}

// Whole texts Place It takes: a number whose last character is a digit.
bool completeSigned(const QString& text) {
    // An optional minus, digits, an optional point, then at least one digit: "-1.5" and ".5" pass,
    // while "-", "1." and an empty text fail. A text longer than an entry box allows also fails.
    static const QRegularExpression re(QStringLiteral("^-?[0-9]*\\.?[0-9]+$"));
    return text.size() <= kEntryLength && re.match(text).hasMatch();
}
bool completeUnsigned(const QString& text) {
    // The same rule without the minus, so "-2" fails; used for diameters and radii.
    static const QRegularExpression re(QStringLiteral("^[0-9]*\\.?[0-9]+$"));
    return text.size() <= kEntryLength && re.match(text).hasMatch();
}

// The characters a box admits, whatever way they come; the key filters judge
// the keys, Place It the whole text.
QValidator* charactersValidator(const QString& pattern, QObject* parent) {
    // The character patterns also admit partial texts such as "-" or "1.", so typing can pass
    // through them. Only the whole-text checks above refuse such a text when Place It is pressed.
    return new QRegularExpressionValidator(QRegularExpression(pattern), parent);
}

// Sets the object name and hands back the same pointer, so a widget can be made and named in one
// expression.
template <typename W>
W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// A label placed in twips within its parent.
QLabel* newLabel(QWidget* parent, const char* name, const QString& text, double l, double t, double w,
                 double h) {
    auto* label = named(new QLabel(text, parent), QString::fromLatin1(name));
    placeTwips(label, l, t, w, h);
    return label;
}

// Qt does not let an auto-exclusive button that is checked be unchecked on its own, so exclusivity
// is switched off for the change and then put back as it was.
void setChecked(QRadioButton* option, bool checked) {
    // An exclusive option cannot be unselected by itself.
    const bool exclusive = option->autoExclusive();
    option->setAutoExclusive(false);
    option->setChecked(checked);
    option->setAutoExclusive(exclusive);
}

// Held from the first load of the window to the end of the run.
std::unique_ptr<QLockFile>& workFilesLock() {
    // A function-local static, so it is made on first use and lives to the end of the program
    // unless `releaseWorkFiles()` resets it.
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

}  // namespace

// The lock path uses the first 16 hex characters of the SHA-1 of the canonical current directory.
// Two runs started in the same directory therefore share one lock, and runs in different
// directories do not.
QString GeometryWindow::workFilesLockPath() {
    const QByteArray dir = QDir::current().canonicalPath().toUtf8();
    const QByteArray key = QCryptographicHash::hash(dir, QCryptographicHash::Sha1).toHex().left(16);
    return QDir::tempPath() + QStringLiteral("/mensurex-geometry-") + QString::fromLatin1(key) +
           QStringLiteral(".lock");
}

// Destroying the `QLockFile` unlocks it, so any later `create()` has to take the lock again.
void GeometryWindow::releaseWorkFiles() { workFilesLock().reset(); }

// The work file is removed only while this run holds the lock. A run that was refused the lock
// never deletes the file of the run that owns it.
void GeometryWindow::removeWorkFilesAtEnd() {
    const auto& lock = workFilesLock();
    if (!lock || !lock->isLocked()) return;
    GeometryStore().removeWorkFile();
}

// The lock is taken at most once per run: when a held lock already exists, this step is skipped.
// If the lock is refused, the pointer is reset so that a later call tries again, and no window is
// made.
GeometryWindow* GeometryWindow::create() {
    auto& lock = workFilesLock();
    if (!lock || !lock->isLocked()) {
        lock = std::make_unique<QLockFile>(workFilesLockPath());
        // Only a lock whose program has ended is stale, however old it is.
        lock->setStaleLockTime(0);
        // A timeout of zero tries once and returns at once instead of waiting for the other run.
        if (!lock->tryLock(0)) {
            lock.reset();
            mx::beep();
            showMessage(QStringLiteral("The work files of the geometry window in \"%1\" are in "
                                       "use by another run of Mensurex.")
                            .arg(QDir::toNativeSeparators(QDir::currentPath())),
                        StyleWarning, kMessageTitle);
            return nullptr;
        }
    }
    // A separate store is prepared before the window exists, so a work file that cannot be made
    // stops the window from being built at all. The window's own `store_` is prepared again in
    // `load()`.
    GeometryStore probe;
    if (const StoreResult made = probe.prepareForWindow(); !made) {
        mx::beep();
        showMessage(QStringLiteral("The work file \"%1\" could not be created:\r\n%2")
                        .arg(kWorkFileName, made.error),
                    StyleWarning, kMessageTitle);
        return nullptr;
    }
    return new GeometryWindow;
}

// The build steps run in order: `load()` uses the tool buttons, actions and panels that the
// earlier steps make, and `buildMenus()` inserts its items before the frame's Exit item.
GeometryWindow::GeometryWindow(QWidget* parent) : CalculatorFrame(frameSpec(), parent) {
    // The space below the drawing area in the designed layout, kept on resize.
    drawingBottomGap_ = static_cast<float>((kClientHeight - (kPictureTop + kPictureHeight)) / kTwipsPerInch);
    buildControls();
    buildToolbar();
    buildMenus();
    buildFileCommands();
    setUpMouse();
    // The user may resize and maximise the window; the layout follows.
    client()->installEventFilter(this);
    load();
}

// --- Building ---

void GeometryWindow::buildControls() {
    namespace n = geometrynames;
    // The lambdas below all give the new widget its object name and a twip placement. Boxes and
    // combo lists are 288 twips tall, and options are 252.
    QWidget* c = client();

    auto newFrame = [&](const char* name, const QString& caption, QWidget* parent, double l, double t,
                        double w, double h) {
        auto* f = named(new QGroupBox(caption, parent), QString::fromLatin1(name));
        placeTwips(f, l, t, w, h);
        return f;
    };
    auto newBox = [&](const char* name, QWidget* parent, double l, double t, double w) {
        auto* b = named(new QLineEdit(parent), QString::fromLatin1(name));
        placeTwips(b, l, t, w, 288);
        return b;
    };
    auto newCommand = [&](const char* name, const QString& caption, QWidget* parent, double l, double t,
                          double w, double h) {
        auto* b = named(new QPushButton(caption, parent), QString::fromLatin1(name));
        placeTwips(b, l, t, w, h);
        b->setAutoDefault(false);
        return b;
    };
    auto newOption = [&](const char* name, const QString& caption, QWidget* parent, double l, double t,
                         double w) {
        auto* o = named(new QRadioButton(caption, parent), QString::fromLatin1(name));
        placeTwips(o, l, t, w, 252);
        return o;
    };
    auto newCombo = [&](const char* name, QWidget* parent, double l, double t, double w) {
        auto* cb = named(new QComboBox(parent), QString::fromLatin1(name));
        placeTwips(cb, l, t, w, 288);
        // Pick lists get the frame's common set-up; their items are filled later by the
        // intersection and entity routines.
        setupPickList(cb);
        return cb;
    };
    // Every label made this way is kept in `labels_`, so `fitCaptions()` can widen it.
    auto newText = [&](QWidget* parent, const char* name, const QString& text, double l, double t, double w,
                       double h) {
        QLabel* label = newLabel(parent, name, text, l, t, w, h);
        labels_.append(label);
        return label;
    };
    // One row of "X:" and "Y:" with their boxes, from left; the labels stand
    // 30 twips below the boxes' top.
    auto xyRow = [&](QWidget* panel, const char* xLabel, QLineEdit*& xBox, const char* xName,
                     const char* yLabel, QLineEdit*& yBox, const char* yName, double left, double boxTop,
                     double boxWidth) {
        // With left 240 and width 1300: the X label is at 240, the X box at 480, the Y label at
        // 240 + 240 + 1300 + 140 = 1920, and the Y box at 2160.
        newText(panel, xLabel, QStringLiteral("X:"), left, boxTop + 30, 240, 252);
        xBox = newBox(xName, panel, left + 240, boxTop, boxWidth);
        const double yLeft = left + 240 + boxWidth + 140;
        newText(panel, yLabel, QStringLiteral("Y:"), yLeft, boxTop + 30, 240, 252);
        yBox = newBox(yName, panel, yLeft + 240, boxTop, boxWidth);
    };

    // Circle panel.
    circlePanel_ = newFrame(n::kCirclePanel, QStringLiteral("Create a Diameter"), c, 360, 720, 5172, 1572);
    newText(circlePanel_, n::kCircleCentreLabel, QStringLiteral("Place Center at:"), 240, 300, 1800, 252);
    xyRow(circlePanel_, n::kCircleXLabel, circleXBox_, n::kCircleXBox, n::kCircleYLabel, circleYBox_,
          n::kCircleYBox, 240, 690, 1300);
    sizeLabel_ = newText(circlePanel_, n::kSizeLabel, QStringLiteral("Diameter:"), 3660, 420, 1300, 252);
    circleSizeBox_ = newBox(n::kCircleSizeBox, circlePanel_, 3660, 690, 1300);
    radiusCheck_ = named(new QCheckBox(QStringLiteral("This is the Radius."), circlePanel_),
                         QString::fromLatin1(n::kRadiusCheck));
    placeTwips(radiusCheck_, 240, 1140, 2600, 288);

    // Line panel.
    linePanel_ = newFrame(n::kLinePanel, QStringLiteral("Create a Line"), c, 360, 720, 5172, 1572);
    newText(linePanel_, n::kLineStartLabel, QStringLiteral("Line Starts at"), 120, 420, 1200, 252);
    xyRow(linePanel_, n::kLineStartXLabel, lineStartXBox_, n::kLineStartXBox, n::kLineStartYLabel,
          lineStartYBox_, n::kLineStartYBox, 1380, 390, 1300);
    newText(linePanel_, n::kLineEndLabel, QStringLiteral("Line Ends at"), 120, 840, 1200, 252);
    xyRow(linePanel_, n::kLineEndXLabel, lineEndXBox_, n::kLineEndXBox, n::kLineEndYLabel, lineEndYBox_,
          n::kLineEndYBox, 1380, 810, 1300);
    continueLineCheck_ = named(new QCheckBox(QStringLiteral("Begin next line here."), linePanel_),
                               QString::fromLatin1(n::kContinueLineCheck));
    placeTwips(continueLineCheck_, 120, 1200, 2600, 288);

    // Point panel.
    pointPanel_ = newFrame(n::kPointPanel, QStringLiteral("Create a Point"), c, 360, 720, 5172, 1572);
    newText(pointPanel_, n::kPointLabel, QStringLiteral("Locate Point At:"), 240, 360, 1800, 252);
    xyRow(pointPanel_, n::kPointXLabel, pointXBox_, n::kPointXBox, n::kPointYLabel, pointYBox_, n::kPointYBox,
          240, 780, 1500);

    // Connect panel.
    connectPanel_ = newFrame(n::kConnectPanel, QStringLiteral("Connect Two Entities"), c, 360, 720, 5172, 1572);
    // The Connect panel holds three frames side by side: the first entity, the second entity, and
    // the Keep buttons.
    QGroupBox* firstSide = newFrame(n::kConnectFirstFrame, QStringLiteral("Connect"), connectPanel_, 60, 200, 1860, 1320);
    QGroupBox* secondSide = newFrame(n::kConnectSecondFrame, QStringLiteral("To"), connectPanel_, 1980, 200, 1860, 1320);
    QGroupBox* connectKeep = newFrame(n::kConnectKeepFrame, QStringLiteral("Keep"), connectPanel_, 3900, 200, 1200, 1320);
    const QStringList firstCaptions = {QStringLiteral("&Circle"), QStringLiteral("&Line"),
                                       QStringLiteral("P&oint")};
    const QStringList secondCaptions = {QStringLiteral("C&ircle"), QStringLiteral("Li&ne"),
                                        QStringLiteral("Poin&t")};
    // Rows are 340 twips apart. Each number box sits 20 twips above its option so that the two
    // line up.
    for (int i = 0; i < 3; ++i) {
        firstKindOptions_[i] = newOption(n::kFirstKindOptions[i], firstCaptions[i], firstSide, 100, 280 + i * 340, 960);
        firstEntityBoxes_[i] = newBox(n::kFirstEntityBoxes[i], firstSide, 1080, 260 + i * 340, 700);
        secondKindOptions_[i] = newOption(n::kSecondKindOptions[i], secondCaptions[i], secondSide, 100, 280 + i * 340, 960);
        secondEntityBoxes_[i] = newBox(n::kSecondEntityBoxes[i], secondSide, 1080, 260 + i * 340, 700);
    }
    // A 2 × 2 grid: i % 2 picks the column and i / 2 the row. For example, i = 3 is placed at left
    // 90 + 540 = 630 and top 300 + 480 = 780. The captions start empty.
    for (int i = 0; i < 4; ++i)
        connectKeepButtons_[i] = newCommand(n::kConnectKeepButtons[i], QString(), connectKeep,
                                            90 + (i % 2) * 540, 300 + (i / 2) * 480, 480, 372);

    // Circle Tangent to Angle panel.
    angleCirclePanel_ = newFrame(n::kAngleCirclePanel, QStringLiteral("Circle Tangent to  Angle"), c, 360, 720, 5172, 1572);
    QGroupBox* sizeFrame = newFrame(n::kAngleCircleSizeFrame, QStringLiteral("Circle:"), angleCirclePanel_, 120, 200, 2000, 1320);
    diameterOption_ = newOption(n::kDiameterOption, QStringLiteral("Diameter"), sizeFrame, 120, 360, 1000);
    radiusOption_ = newOption(n::kRadiusOption, QStringLiteral("Radius"), sizeFrame, 120, 780, 1000);
    angleCircleSizeBox_ = newBox(n::kAngleCircleSizeBox, sizeFrame, 1140, 540, 780);
    newText(angleCirclePanel_, n::kCrossingLabel, QStringLiteral("Lines"), 2280, 300, 1200, 252);
    crossingList_ = newCombo(n::kCrossingList, angleCirclePanel_, 2280, 600, 1500);
    QGroupBox* angleKeep = newFrame(n::kAngleKeepFrame, QStringLiteral("Keep"), angleCirclePanel_, 3900, 200, 1200, 1320);
    for (int i = 0; i < 4; ++i)
        angleKeepButtons_[i] = newCommand(n::kAngleKeepButtons[i], QString(), angleKeep, 90 + (i % 2) * 540,
                                          300 + (i / 2) * 480, 480, 372);

    // Extend panel.
    extendPanel_ = newFrame(n::kExtendPanel, QStringLiteral("Extend Lines to Intersection"), c, 360, 720, 5172, 1572);
    newText(extendPanel_, n::kPotentialLabel, QStringLiteral("Potential Intersections:"), 300, 420, 1596, 192);
    potentialList_ = newCombo(n::kPotentialList, extendPanel_, 2160, 420, 972);
    meetsAtLabel_ = newText(extendPanel_, n::kMeetsAtLabel, QStringLiteral("Will Intersect At:"), 300, 1020, 1116, 192);
    meetingPointBox_ = newBox(n::kMeetingPointBox, extendPanel_, 1500, 960, 2052);
    // A read-only display that is never focused; `potentialIntersectionPicked()` fills it from the
    // chosen list item.
    meetingPointBox_->setReadOnly(true);
    meetingPointBox_->setFocusPolicy(Qt::NoFocus);

    // Show, Hide, Delete panel.
    showHidePanel_ = newFrame(n::kShowHidePanel, QStringLiteral("Show, Hide, Delete Entities"), c, 360, 720, 5172, 1572);
    // Six lists side by side at 840-twip steps, from left 120 to left 4320.
    for (int i = 0; i < 6; ++i) entityLists_[i] = newCombo(n::kEntityLists[i], showHidePanel_, 120 + i * 840, 360, 780);
    showOnlyOption_ = newOption(n::kShowOnlyOption, QStringLiteral("Show Only"), showHidePanel_, 120, 900, 1300);
    hideOnlyOption_ = newOption(n::kHideOnlyOption, QStringLiteral("Hide Only"), showHidePanel_, 1560, 900, 1300);
    deleteOption_ = newOption(n::kDeleteOption, QStringLiteral("Delete"), showHidePanel_, 3000, 900, 1100);
    resetButton_ = newCommand(n::kResetButton, QStringLiteral("Reset"), showHidePanel_, 4200, 840, 840, 372);

    // The command column.
    placeItButton_ = newCommand(n::kPlaceItButton, kPlaceIt, c, 5760, 840, 1332, 372);
    // Remove and Keep All are placed at the same spot; `load()` hides both.
    removeButton_ = newCommand(n::kRemoveButton, QStringLiteral("&Remove"), c, 5760, 1440, 1332, 372);
    keepAllButton_ = newCommand(n::kKeepAllButton, QStringLiteral("&Keep All"), c, 5760, 1440, 1332, 372);
    cancelButton_ = newCommand(n::kCancelButton, QStringLiteral("C&ancel"), c, 5760, 2040, 1332, 372);
    const double mirrorLefts[] = {5700, 6060, 6420, 6780};
    for (int i = 0; i < 4; ++i)
        mirrorKeepButtons_[i] = newCommand(n::kMirrorKeepButtons[i], QString(), c, mirrorLefts[i], 1200, 372, 252);
    mirrorKeepLabel_ = newText(c, n::kMirrorKeepLabel, QStringLiteral("Keep"), 6180, 660, 390, 195);
    mirrorKeepAllButton_ = newCommand(n::kMirrorKeepAllButton, QStringLiteral("All"), c, 6540, 1800, 372, 252);
    mirrorCancelButton_ = newCommand(n::kMirrorCancelButton, QStringLiteral("Cancel"), c, 5880, 1800, 672, 252);

    // Read-outs.
    pointerXCaption_ = newText(c, n::kPointerXCaption, QStringLiteral("Position:  X"), 720, 2400, 1000, 228);
    pointerXLabel_ = newText(c, n::kPointerXLabel, QString(), 1740, 2340, 1200, 288);
    pointerYCaption_ = newText(c, n::kPointerYCaption, QStringLiteral("Y"), 3000, 2400, 300, 228);
    pointerYLabel_ = newText(c, n::kPointerYLabel, QString(), 3360, 2400, 900, 228);
    scaleCaption_ = newText(c, n::kScaleCaption, QStringLiteral("Scale:"), 4320, 2400, 700, 228);
    unitLabel_ = newText(c, n::kUnitLabel, QString(), 5040, 2400, 1300, 228);
    zoomCaption_ = newText(c, n::kZoomCaption, QStringLiteral("Zoom Factor"), 420, 6480, 1050, 228);
    zoomLabel_ = newText(c, n::kZoomLabel, QString(), 1500, 6480, 700, 228);
    scrollXCaption_ = newText(c, n::kScrollXCaption, QStringLiteral("Scroll X Position"), 2280, 6480, 1300, 228);
    scrollXLabel_ = newText(c, n::kScrollXLabel, QString(), 3600, 6480, 1000, 228);
    scrollYCaption_ = newText(c, n::kScrollYCaption, QStringLiteral("Scroll Y Position"), 4920, 6480, 1300, 228);
    scrollYLabel_ = newText(c, n::kScrollYLabel, QString(), 6240, 6480, 1000, 228);

    // The drawing area and its companions.
    drawingBackdrop_ = named(new QWidget(c), QString::fromLatin1(n::kDrawingBackdrop));
    placeTwips(drawingBackdrop_, 1560, 2640, 4452, 3132);
    picture_ = named(new GeometryCanvas(c), QString::fromLatin1(n::kDrawing));
    placeTwips(picture_, 420, kPictureTop, 6444, kPictureHeight);
    // The vertical bar's high end (the top of the drawing) is at its top.
    vScroll_ = named(new DrawingScrollBar(Qt::Vertical, c), QString::fromLatin1(n::kVerticalBar));
    placeTwips(vScroll_, 6844, 2580, 252, 3492);
    hScroll_ = named(new DrawingScrollBar(Qt::Horizontal, c), QString::fromLatin1(n::kHorizontalBar));
    placeTwips(hScroll_, 420, 6060, 6492, 252);
    enlargeButton_ = newCommand(n::kEnlargeButton, QStringLiteral("+"), c, 6840, 6060, 252, 252);
    enlargeButton_->setToolTip(QStringLiteral("Maximize"));
    // Lowered so it stays behind the canvas and the bars.
    drawingBackdrop_->lower();

    // Entry boxes: the frame's key filters, each box's message style.
    auto entry = [&](QLineEdit* b, KeyFilterKind kind, int style, const QString& chars, int length) {
        KeyFilterOptions options;
        options.messageStyle = style;
        setupInputBox(b, kind, options);
        b->setMaxLength(length);
        b->setValidator(charactersValidator(chars, b));
    };
    const QString signedChars = QStringLiteral("[-0-9.]*");
    const QString decimalChars = QStringLiteral("[0-9.]*");
    // Only the circle's X box reports its refusals in the warning style; the other coordinate
    // boxes use the plain style.
    entry(circleXBox_, KeyFilterKind::SignedDecimal, StyleWarning, signedChars, kEntryLength);
    for (QLineEdit* b : {circleYBox_, lineStartXBox_, lineStartYBox_, lineEndXBox_, lineEndYBox_, pointXBox_,
                         pointYBox_})
        entry(b, KeyFilterKind::SignedDecimal, StylePlain, signedChars, kEntryLength);
    for (QLineEdit* b : {circleSizeBox_, angleCircleSizeBox_})
        entry(b, KeyFilterKind::Decimal, StylePlain, decimalChars, kEntryLength);
    // The Connect entity boxes take digits only, up to five characters.
    for (QLineEdit* b : connectEntryBoxes())
        entry(b, KeyFilterKind::Digit, StylePlain, QStringLiteral("[0-9]*"), kNumberLength);

    setCalculateButton(placeItButton_);
    connect(placeItButton_, &QPushButton::clicked, this, [this] { placeIt(); });
    // Only the caption follows the check box; `placeCircle()` reads the check box itself when it
    // computes the radius.
    connect(radiusCheck_, &QCheckBox::clicked, this, [this](bool checked) {
        sizeLabel_->setText(checked ? QStringLiteral("Radius:") : QStringLiteral("Diameter:"));
    });
    connect(continueLineCheck_, &QCheckBox::clicked, this, [this](bool checked) { continueLineClicked(checked); });
    // The size box gets the focus only while its panel is shown, because
    // `rebuildIntersectionLists()` can change the list when the panel is hidden.
    connect(crossingList_, &QComboBox::activated, this, [this] {
        if (angleCirclePanel_->isVisible()) angleCircleSizeBox_->setFocus();
    });
    connect(potentialList_, &QComboBox::activated, this, [this] { potentialIntersectionPicked(); });
    connect(hScroll_, &QScrollBar::valueChanged, this, [this](int v) { hScrollChanged(v); });
    connect(vScroll_, &QScrollBar::valueChanged, this, [this](int v) { vScrollChanged(v); });
    connectConstructionSignals();
    // Runs after every label exists, because it measures each caption against the width it was
    // given.
    fitCaptions();
}

void GeometryWindow::fitCaptions() {
    // The system's stand-in for the designed font may be wider than the
    // designed widths allow: a label too narrow for its caption is widened.
    for (QLabel* l : std::as_const(labels_))
        if (!l->text().isEmpty() && l->sizeHint().width() > l->width())
            l->resize(l->sizeHint().width(), l->height());
    // The meeting point's box steps right of "Will Intersect At:", keeping its right edge.
    QLineEdit* meeting = meetingPointBox_;
    // `clear` is the first pixel allowed for the box: one past the label's right edge plus a
    // 60-twip gap. For example, a label ending at 200 px with a box at 190–400 px moves the box to
    // 201 px plus the gap, and its width shrinks so its right edge stays at 400.
    const int clear = meetsAtLabel_->geometry().right() + 1 + twipsToPx(60);
    if (meeting->x() < clear) {
        const int right = meeting->geometry().right();
        meeting->setGeometry(clear, meeting->y(), right - clear + 1, meeting->height());
    }
}

// 40 px tall and as wide as the client when it is built; `eventFilter()` widens it on each resize.
void GeometryWindow::buildToolbar() {
    toolbar_ = named(new QToolBar(client()), QString::fromLatin1(geometrynames::kToolbar));
    toolbar_->setMovable(false);
    toolbar_->setIconSize({24, 24});
    toolbar_->setGeometry(0, 0, client()->width(), 40);
    struct Button {
        const char* key;
        const char* tip;
        bool tool;
    };
    // An entry with a null key stands for a separator. Only the seven panel tools have their third
    // field set, which makes them checkable.
    const Button buttons[] = {
        {"Circle", "Create a Circle", true},
        {"Line", "Create a Line", true},
        {"Point", "Create a Point", true},
        {"Connect", "Connect 2 Entities", true},
        {"CircTan", "Circle Tangent To Angle", true},
        {"PotInt", "Extend Lines to Intersection", true},
        {"ID", "Show, Hide, Delete Entities", true},
        {nullptr, nullptr, false},
        {"Zoom", "Zoom In", false},
        {"UnZoom", "Zoom Out", false},
        {"Fit", "Fit In Window", false},
        {nullptr, nullptr, false},
        {"Delete", "Delete Entity", false},
    };
    // Exclusive, so checking one panel tool unchecks the others. Zoom, UnZoom, Fit and Delete stay
    // plain actions outside the group.
    auto* tools = new QActionGroup(toolbar_);
    tools->setExclusive(true);
    for (const Button& b : buttons) {
        if (!b.key) {
            toolbar_->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(b.key);
        QAction* a = toolbar_->addAction(toolIcon(key), key);
        a->setObjectName(key);
        a->setToolTip(QString::fromLatin1(b.tip));
        if (b.tool) {
            a->setCheckable(true);
            tools->addAction(a);
        }
        // Every later lookup through `toolButtons_.value()` uses these same key strings.
        toolButtons_.insert(key, a);
        // The key is captured by value, because the loop's string goes out of scope after each
        // pass.
        connect(a, &QAction::triggered, this, [this, key] { toolbarClicked(key); });
    }
}

void GeometryWindow::buildMenus() {
    QMenu* file = menu(QStringLiteral("File"));
    QAction* exit = action(QStringLiteral("Exit"));
    // Each File item is inserted before Exit, so Exit stays the last item.
    connect(addMenuItem(file, QStringLiteral("NewGeo"), QStringLiteral("New"), {}, exit),
            &QAction::triggered, this, [this] {
                newDrawing();
                setWindowTitle(globals().TitlePrefix + kTitle);
            });
    addMenuItem(file, QStringLiteral("OpenIt"), QStringLiteral("Open"),
                QKeySequence(Qt::CTRL | Qt::Key_Z), exit);
    addMenuItem(file, QStringLiteral("SaveAs"), QStringLiteral("Save As"),
                QKeySequence(Qt::CTRL | Qt::Key_V), exit);
    file->insertSeparator(exit)->setObjectName(QStringLiteral("Sep1"));
    // Both the submenu and its menu action carry the name "Prnt".
    auto* print = named(new QMenu(QStringLiteral("Print"), file), QStringLiteral("Prnt"));
    print->menuAction()->setObjectName(QStringLiteral("Prnt"));
    file->insertMenu(exit, print);
    addMenuItem(print, QStringLiteral("PrntWin"), QStringLiteral("&Window"),
                QKeySequence(Qt::CTRL | Qt::Key_W));
    addMenuItem(print, QStringLiteral("PrntPic"), QStringLiteral("&Picture"),
                QKeySequence(Qt::CTRL | Qt::Key_P));
    addMenuItem(print, QStringLiteral("Rep"), QStringLiteral("Repor&t"),
                QKeySequence(Qt::CTRL | Qt::Key_T));
    file->insertSeparator(exit)->setObjectName(QStringLiteral("Sep2"));

    QMenu* edit = addWindowMenu(QStringLiteral("Edit"), QStringLiteral("&Edit"),
                                QStringLiteral("Navigate"));
    addMenuItem(edit, QStringLiteral("RemoveIt"), QStringLiteral("Remove"));
    edit->addSeparator()->setObjectName(QStringLiteral("sep3"));
    // `placeIt()` reads this mark and chooses between fitting the view and only widening the
    // scroll ranges.
    QAction* autoFit = addMenuItem(edit, QStringLiteral("AutoFit"), QStringLiteral("Auto Fit"));
    autoFit->setCheckable(true);
    // The three draw routines read this mark, so toggling it only needs a full repaint.
    QAction* noNums = addMenuItem(edit, QStringLiteral("NoNums"), QStringLiteral("No Numbers"));
    noNums->setCheckable(true);
    connect(noNums, &QAction::triggered, this, [this] { paintAll(); });

    QMenu* units = addWindowMenu(QStringLiteral("Units"), QStringLiteral("&Units"));
    QAction* inchTo = addMenuItem(units, QStringLiteral("InchTo"), QStringLiteral("Scale In Inches"));
    units->addSeparator()->setObjectName(QStringLiteral("Sep5"));
    QAction* mm = addMenuItem(units, QStringLiteral("MM"), QStringLiteral("Scale In Millimeters"));
    inchTo->setCheckable(true);
    mm->setCheckable(true);
    // The check mark changes only through the switch, which may refuse.
    connect(inchTo, &QAction::triggered, this, [this](bool) {
        renderUnit();
        switchUnit(LengthUnit::Inches);
    });
    connect(mm, &QAction::triggered, this, [this](bool) {
        renderUnit();
        switchUnit(LengthUnit::Millimeters);
    });

    QMenu* geom = addWindowMenu(QStringLiteral("Geom"), QStringLiteral("Geometry"));
    addMenuItem(geom, QStringLiteral("GeoRpt"), QStringLiteral("Report"));
}

void GeometryWindow::load() {
    // If the work file cannot be prepared, this is reported, but the window still loads and is
    // placed.
    const StoreResult prepared = store_.prepareForWindow();
    PlaceWindow(kTitle);
    if (!prepared) reportWorkFile(prepared.error);

    // Both bars reach 20 either side of 0 and stand at 0.
    setScrollRanges({});
    for (QScrollBar* bar : {vScroll_, hScroll_}) {
        bar->setPageStep(20);
        bar->setSingleStep(1);
        bar->setValue(0);
    }
    // The scale starts at origin 0,0 with the inch sizes; `newDrawing()` and an inch switch set
    // the same values.
    picture_->setScale(0, 0, kInchScaleWidth, kInchScaleHeight);
    picture_->clear();
    drawCrossHairs();

    // Only the circle panel stays visible, matching the Circle tool that is checked below.
    for (QGroupBox* panel : {linePanel_, pointPanel_, connectPanel_, angleCirclePanel_, extendPanel_, showHidePanel_}) {
        panel->hide();
        panel->setEnabled(false);
    }
    scrollXLabel_->setText(QString::number(hScroll_->value()));
    scrollYLabel_->setText(QString::number(vScroll_->value()));
    zoomLabel_->setText(QStringLiteral("0"));
    action(QStringLiteral("RemoveIt"))->setEnabled(false);
    // Connect stays off until `layOutDrawingArea()` finds at least two records in the work file.
    toolButtons_.value(QStringLiteral("Connect"))->setEnabled(false);
    toolButtons_.value(QStringLiteral("Delete"))->setEnabled(false);
    toolButtons_.value(QStringLiteral("Circle"))->setChecked(true);
    removeButton_->hide();
    cancelButton_->hide();
    action(QStringLiteral("SaveAs"))->setEnabled(false);
    // The entity boxes stay hidden and read-only until a Connect pick shows them.
    for (QLineEdit* b : connectEntryBoxes()) {
        b->hide();
        b->setReadOnly(true);
    }
    enlargeButton_->hide();
    entityFound_ = false;
    for (KeepSet set : {KeepSet::Connect, KeepSet::CircTan})
        for (QPushButton* keep : keepButtons(set)) keep->setEnabled(false);
    setChecked(diameterOption_, true);
    setChecked(showOnlyOption_, true);
    state_.setUnit(LengthUnit::Inches);
    renderUnit();
    placeItButton_->setText(kPlaceIt);
    hideMirrorRow();
    keepAllButton_->hide();
    // An index of −1 leaves each list with no item chosen.
    for (QComboBox* list : allLists()) list->setCurrentIndex(-1);

    // From here on, `eventFilter()` lays the window out on each resize; the first layout follows
    // at once.
    loading_ = false;
    layOutDrawingArea();
}

// --- Drawing ---

double GeometryWindow::pointMargin() const {
    // Half the size of a point's cross mark, which differs between inches and millimetres.
    return state_.unit() == LengthUnit::Inches ? kPointMarkInches : kPointMarkMillimeters;
}

// One line across the scale at half its width and one at half its height.
void GeometryWindow::drawCrossHairs() {
    const float l = picture_->scaleLeft(), t = picture_->scaleTop();
    const float w = picture_->scaleWidth(), h = picture_->scaleHeight();
    picture_->drawLine(w / 2, t, w / 2, t + h, kCrossHairColor, true);
    picture_->drawLine(l, h / 2, l + w, h / 2, kCrossHairColor, true);
}

// `circleData` is flat: each circle takes `kCircleSlot` values, with x, y and radius first and its
// number at i + 3. `circleCount` counts values, not circles, so i steps by a whole slot.
void GeometryWindow::drawCircles() {
    const EntityArrays& a = store_.arrays();
    const bool numbers = !isChecked(QStringLiteral("NoNums"));
    for (int i = 0; i < a.circleCount; i += kCircleSlot) {
        const double x = a.circleData[i], y = a.circleData[i + 1], r = a.circleData[i + 2];
        pickEntity(EntityKind::Circle, i);
        bool labelled = true;
        // `shownByFilter()` decides both whether the circle is drawn and, through `labelled`,
        // whether its number is printed.
        if (shownByFilter(a.circleData[i + 3], &labelled)) picture_->drawCircle(x, y, r, drawColor_);
        // The number is printed at the circle's left edge, (x − r, y).
        if (numbers && labelled) picture_->print(x - r, y, numberText(a.circleData[i + 3]) + QLatin1Char(' '));
    }
}

void GeometryWindow::drawLines() {
    const EntityArrays& a = store_.arrays();
    const bool numbers = !isChecked(QStringLiteral("NoNums"));
    // Each line slot holds x1, y1, x2, y2, with its number at i + 4.
    for (int i = 0; i < a.lineCount; i += kLineSlot) {
        const double x1 = a.lineData[i], y1 = a.lineData[i + 1];
        const double x2 = a.lineData[i + 2], y2 = a.lineData[i + 3];
        pickEntity(EntityKind::Line, i);
        bool labelled = true;
        if (shownByFilter(a.lineData[i + 4], &labelled)) picture_->drawLine(x1, y1, x2, y2, drawColor_);
        // x1 − (x1 − x2) / 2 equals (x1 + x2) / 2, so the number sits at the line's midpoint. For
        // example, (0,0)–(2,1) puts it at (1, 0.5).
        if (numbers && labelled)
            picture_->print(x1 - (x1 - x2) / 2, y1 - (y1 - y2) / 2,
                            numberText(a.lineData[i + 4]) + QLatin1Char(' '));
    }
}

// Two diagonals that reach `pointMargin()` each way from the point form an X.
void GeometryWindow::drawPointMark(double x, double y, const QColor& color) {
    const double s = pointMargin();
    picture_->drawLine(x - s, y + s, x + s, y - s, color);
    picture_->drawLine(x + s, y + s, x - s, y - s, color);
}

void GeometryWindow::drawPoints() {
    const EntityArrays& a = store_.arrays();
    const bool numbers = !isChecked(QStringLiteral("NoNums"));
    // Each point slot holds x and y, with its number at i + 2.
    for (int i = 0; i < a.pointCount; i += kPointSlot) {
        const double x = a.pointData[i], y = a.pointData[i + 1];
        pickEntity(EntityKind::Point, i);
        bool labelled = true;
        if (shownByFilter(a.pointData[i + 2], &labelled)) drawPointMark(x, y, drawColor_);
        if (numbers && labelled) picture_->print(x, y, numberText(a.pointData[i + 2]) + QLatin1Char(' '));
    }
}

// Drawn in this order, so points are painted over lines and lines over circles.
void GeometryWindow::drawEntities() {
    drawCrossHairs();
    drawCircles();
    drawLines();
    drawPoints();
}

// Clears first; `drawEntities()` on its own paints over what is already there.
void GeometryWindow::paintAll() {
    picture_->clear();
    drawEntities();
}

// Empties the six Show/Hide lists and paints the entities again over the canvas without clearing
// it first.
void GeometryWindow::clearShowHide() {
    showHideActive_ = false;
    for (QComboBox* list : entityLists_) list->clear();
    drawEntities();
}

// --- View ---

PictureOffset GeometryWindow::offset() const {
    // The offset depends only on the current scale size, so every zoom or unit change gives a new
    // one.
    return PictureOffset::fromScale(picture_->scaleWidth(), picture_->scaleHeight());
}

void GeometryWindow::reloadArrays() {
    // A failure is reported only when the work file exists; a missing file, as after Exit with
    // nothing placed, passes without a message.
    const StoreResult loaded = store_.reload(offset());
    if (!loaded && QFile::exists(store_.workFilePath())) reportWorkFile(loaded.error);
}

void GeometryWindow::redraw() {
    reloadArrays();
    paintAll();
}

void GeometryWindow::updateExtents() {
    // The previous `ext_` is passed in as the starting point, so `resetExtents()` must run after
    // each measure for the next one to start fresh.
    ext_ = measureExtents(store_.arrays(), pointMargin(), ext_);
}

void GeometryWindow::setScrollRanges(const ScrollRanges& r) {
    hScroll_->setRange(r.hMin, r.hMax);
    // The vertical bar's Min is its high end, shown at the top.
    vScroll_->setRange(r.vMax, r.vMin);
}

bool GeometryWindow::updateScrollRanges() {
    // The halves are kept in members because `fitView()` and `scrollRanges()` both measure from
    // them.
    halfScaleHeight_ = picture_->scaleHeight() / 2;
    halfScaleWidth_ = picture_->scaleWidth() / 2;
    const auto ranges = scrollRanges(ext_, halfScaleWidth_, halfScaleHeight_);
    // When no ranges can be computed, the bars keep their old ranges and the caller decides what
    // to do.
    if (!ranges) return false;
    setScrollRanges(*ranges);
    return true;
}

// A failed fit beeps and shows a message. Any outcome other than Fitted returns without changing
// the view.
Fit::Outcome GeometryWindow::fitToMeasured() {
    const auto cannotFit = [this] {
        mx::beep();
        showMessage(QStringLiteral("Cannot fit the view to the drawing."), StyleWarning,
                    kMessageTitle, this);
        return Fit::Outcome::Failed;
    };
    if (!updateScrollRanges()) return cannotFit();
    zoomLabel_->setText(QStringLiteral("0"));
    const Fit fit = fitView(ext_, halfScaleWidth_, halfScaleHeight_);
    if (fit.outcome == Fit::Outcome::Failed) return cannotFit();
    if (fit.outcome != Fit::Outcome::Fitted) return fit.outcome;
    picture_->setScaleSize(fit.scaleWidth, fit.scaleHeight);
    // Setting the values calls `vScrollChanged()` and `hScrollChanged()` whenever the value
    // actually changes, and those move the scale's top and left.
    vScroll_->setValue(fit.centreY);
    hScroll_->setValue(fit.centreX);
    redraw();
    return fit.outcome;
}

// Measures, fits, and then resets the extents, so the next measure starts from nothing.
Fit::Outcome GeometryWindow::fitToExtents() {
    updateExtents();
    const Fit::Outcome outcome = fitToMeasured();
    resetExtents();
    return outcome;
}

// Uses the same measuring steps as a fit, but changes only the scroll ranges and leaves the view
// as it is; a failed range update is ignored.
void GeometryWindow::widenScroll() {
    updateExtents();
    updateScrollRanges();
    resetExtents();
}

void GeometryWindow::hScrollChanged(int value) {
    // Any scroll withdraws the Delete and Remove offer for a caught entity and enables Place It
    // again.
    toolButtons_.value(QStringLiteral("Delete"))->setEnabled(false);
    removeButton_->hide();
    placeItButton_->setEnabled(true);
    // The bar's value becomes the scale's left edge directly, in drawing units.
    picture_->setScaleLeft(static_cast<float>(value));
    paintAll();
    scrollXLabel_->setText(QString::number(value));
}

void GeometryWindow::vScrollChanged(int value) {
    toolButtons_.value(QStringLiteral("Delete"))->setEnabled(false);
    removeButton_->hide();
    placeItButton_->setEnabled(true);
    picture_->setScaleTop(static_cast<float>(value));
    paintAll();
    scrollYLabel_->setText(QString::number(value));
}

void GeometryWindow::showZoom() {
    // Shows the zoom count with a trailing "x"; a fit or a new drawing sets the label back to "0".
    zoomLabel_->setText(numberText(state_.zoomFactor()) + QLatin1Char('x'));
}

// --- Layout ---

bool GeometryWindow::eventFilter(QObject* watched, QEvent* event) {
    // The layout of an enlarged view is undone first, so the ordinary layout is computed from the
    // new size.
    if (watched == client() && event->type() == QEvent::Resize && !loading_) {
        toolbar_->setGeometry(0, 0, client()->width(), toolbar_->height());
        if (enlargeButton_->text() == QLatin1String("-")) leaveEnlargedLayout();
        layOutDrawingArea();
    }
    // Runs for every event, not only resizes, before the base class sees the event.
    clearReadOutOver(watched, event);
    return CalculatorFrame::eventFilter(watched, event);
}

// Enables the panel tools again, and Connect only if the work file has at least two records.
void GeometryWindow::layOutDrawingArea() {
    enlargeButton_->setText(QStringLiteral("+"));
    for (const char* key : {"Circle", "Line", "Point", "Connect", "CircTan", "PotInt", "ID"})
        toolButtons_.value(QString::fromLatin1(key))->setEnabled(true);
    // Connect needs two entities to join.
    connectToolFromFile();
    // On a screen no taller than 7200 twips (5 inches at 1440 per inch), the designed layout is
    // kept and nothing below runs.
    if (pxToTwips(Platform::get().screenHeightPx()) <= 7200) return;

    const double scaleHeight = pxToInches(client()->height());
    // Client height in inches, minus the designed gap under the drawing, minus 1.75 inches for its
    // top. For example, a 6-inch client gives 6 − 0.408 − 1.75 ≈ 3.84 inches. The width then
    // follows from `drawingAspect_`.
    const double h = scaleHeight - drawingBottomGap_ - 1.75;
    // A height that is zero or less leaves the canvas where it was; the bars and labels are still
    // placed around it.
    if (h > 0) placeInches(picture_, 0.278, 1.75, h / drawingAspect_, h);
    const QRect p = picture_->geometry();
    // The bars hug the canvas's right and bottom edges, and the enlarge button sits in the corner
    // between them.
    vScroll_->setGeometry(p.right() + 1, p.top(), vScroll_->width(), p.height());
    hScroll_->setGeometry(p.left(), p.bottom() + 1, p.width(), hScroll_->height());
    for (QLabel* l : readOutLabels()) l->move(l->x(), twipsToPx(1.583 * kTwipsPerInch));
    // The lower read-outs stand 0.275 inch below the canvas.
    const int lowerTop = p.bottom() + 1 + twipsToPx(0.275 * kTwipsPerInch);
    for (QLabel* l : lowerReadOutLabels()) l->move(l->x(), lowerTop);
    enlargeButton_->move(hScroll_->geometry().right() + 1, vScroll_->geometry().bottom() + 1);
    drawingBackdrop_->setGeometry(p);

    reloadArrays();
    paintAll();
    placeItButton_->setEnabled(true);
    enlargeButton_->setText(QStringLiteral("+"));
    for (QGroupBox* panel : toolPanels()) panel->move(panel->x(), twipsToPx(0.5 * kTwipsPerInch));
    placeItButton_->show();
    // The enlarge button is offered only when the window fills at least 90% of the screen height,
    // as `screenHeightShare()` reports it.
    enlargeButton_->setVisible(screenHeightShare() >= 0.9f);
}

// --- Tools and panels ---

void GeometryWindow::clearPickAndOffers() {
    // Clears the pick kind, unchecks all six kind options through `setChecked()`, empties and
    // hides the entity boxes, and withdraws both keep offers.
    state_.pick.kind = 0;
    cancelButton_->hide();
    for (const auto* side : {&firstKindOptions_, &secondKindOptions_})
        for (QRadioButton* o : *side) setChecked(o, false);
    for (QLineEdit* b : connectEntryBoxes()) {
        b->clear();
        b->setReadOnly(true);
        b->hide();
    }
    withdrawOffer(KeepSet::Connect);
    withdrawOffer(KeepSet::CircTan);
}

void GeometryWindow::cancelPending() {
    // Kind, number and step all go to zero, so the next click starts a new pick.
    state_.pick.kind = state_.pick.number = state_.pick.step = 0;
    toolButtons_.value(QStringLiteral("Delete"))->setEnabled(false);
    removeButton_->hide();
    cancelButton_->hide();
    keepAllButton_->hide();
    action(QStringLiteral("RemoveIt"))->setEnabled(false);
    placeItButton_->setEnabled(true);
    clearPickAndOffers();
    // The canvas is cleared and everything is drawn again in the normal colour, which removes any
    // highlight of a caught entity.
    picture_->clear();
    drawColor_ = kNormalColor;
    pickWindowMode_ = false;
    drawEntities();
}

// Shows and enables only the given panel; `placeIt()` relies on this, because it runs the
// placement of whichever panel is visible.
void GeometryWindow::showPanel(QGroupBox* panel) {
    for (QGroupBox* p : toolPanels()) {
        const bool shown = p == panel;
        p->setVisible(shown);
        p->setEnabled(shown);
    }
}

void GeometryWindow::toolbarClicked(const QString& key) {
    toolButtons_.value(QStringLiteral("Delete"))->setEnabled(false);
    removeButton_->hide();
    placeItButton_->setText(kPlaceIt);

    struct Tool {
        const char* key;
        QGroupBox* panel;
        QWidget* focus;  // none for the panels that start with a choice
    };
    // The panel tools and the box or list that takes the focus; a null entry leaves the focus
    // where it is.
    const Tool tools[] = {{"Point", pointPanel_, pointXBox_},
                          {"Circle", circlePanel_, circleSizeBox_},
                          {"Line", linePanel_, lineStartXBox_},
                          {"Connect", connectPanel_, nullptr},
                          {"CircTan", angleCirclePanel_, angleCircleSizeBox_},
                          {"PotInt", extendPanel_, potentialList_},
                          {"ID", showHidePanel_, nullptr}};
    for (const Tool& t : tools) {
        if (key != QLatin1String(t.key)) continue;
        // The toolbar button, the tool state and the panel are all moved to the same tool before
        // anything else.
        toolButtons_.value(key)->setChecked(true);
        if (const auto tool = toolOfKey(key)) state_.setTool(*tool);
        cancelPending();
        // The Show/Hide lists are emptied for every tool except ID, which refills them below.
        if (key != QLatin1String("ID")) clearShowHide();
        showPanel(t.panel);
        if (t.focus) t.focus->setFocus();
        // Both of these panels list intersections of the lines, so the lists are rebuilt each time
        // the panel opens.
        if (key == QLatin1String("CircTan") || key == QLatin1String("PotInt")) refreshIntersections();
        if (key == QLatin1String("ID")) {
            fillEntityLists();
            // Place It is renamed after the option that is checked. `load()` checks Show Only, so
            // at least one option has been set.
            if (showOnlyOption_->isChecked())
                placeItButton_->setText(QStringLiteral("&Show"));
            else if (hideOnlyOption_->isChecked())
                placeItButton_->setText(QStringLiteral("H&ide"));
            else if (deleteOption_->isChecked())
                placeItButton_->setText(QStringLiteral("&Delete"));
        }
        return;
    }

    if (key == QLatin1String("Zoom") || key == QLatin1String("UnZoom")) {
        const bool in = key == QLatin1String("Zoom");
        const float w = picture_->scaleWidth(), h = picture_->scaleHeight();
        const auto width = in ? zoomedInWidth(w) : zoomedOutWidth(w);
        // An empty width means the zoom limit has been reached; the scale and the zoom count stay
        // as they are.
        if (!width) {
            mx::beep();
            showMessage(in ? QStringLiteral("Maximum Zoom!") : QStringLiteral("Minimum UnZoom!"),
                        StylePlain, kMessageTitle, this);
            return;
        }
        // Zooming in halves the height and zooming out doubles it, while the width comes from the
        // zoom routines.
        picture_->setScaleSize(*width, in ? h / 2 : h * 2);
        redraw();
        // The zoom count changes only after a successful redraw, and `showZoom()` displays it.
        if (in)
            state_.zoomIn();
        else
            state_.zoomOut();
        showZoom();
    } else if (key == QLatin1String("Fit")) {
        // Fit also sets the zoom count back, so the label shows "0" after `fitToMeasured()`.
        state_.resetZoom();
        fitToExtents();
    } else if (key == QLatin1String("Delete")) {
        removeCaught();
    }
}

void GeometryWindow::connectToolFromFile() {
    // If the records cannot be read, the Connect tool keeps its state; otherwise it needs two or
    // more records.
    const auto lines = store_.readRecords();
    if (lines) toolButtons_.value(QStringLiteral("Connect"))->setEnabled(lines->size() >= 2);
}

void GeometryWindow::updateConnectTool() {
    // Either an unknown count or an undecided answer leaves the Connect tool as it was.
    const auto count = store_.checkStuff();
    if (!count) return;
    if (const auto enabled = GeometryStore::connectToolEnabled(*count))
        toolButtons_.value(QStringLiteral("Connect"))->setEnabled(*enabled);
}

// Returns false and leaves both lists untouched when the intersections cannot be rebuilt.
// Otherwise the record lines can be handed back to the caller as well.
bool GeometryWindow::rebuildIntersectionLists(QStringList* lineRecords) {
    const auto lists = rebuildIntersections(store_);
    if (!lists) return false;
    if (lineRecords) *lineRecords = lists->lineRecords;
    QComboBox* crossing = crossingList_;
    QComboBox* potential = potentialList_;
    // The texts chosen before are kept, so the selection routines can choose them again in the new
    // lists.
    const QString crossingBefore = crossing->currentText();
    const QString potentialBefore = potential->currentText();
    for (QComboBox* list : {crossing, potential}) {
        list->clear();
        list->setCurrentIndex(-1);
    }
    crossing->addItems(lists->crossing);
    potential->addItems(lists->potential);
    crossing->setCurrentIndex(crossingSelection(lists->crossing, crossingBefore));
    potential->setCurrentIndex(potentialSelection(lists->potential, potentialBefore));
    // A restored pick fills the meeting-point box at once, as a user's pick from the list would.
    if (potential->currentIndex() >= 0) potentialIntersectionPicked();
    if (crossing->currentIndex() >= 0 && angleCirclePanel_->isVisible()) angleCircleSizeBox_->setFocus();
    return true;
}

void GeometryWindow::potentialIntersectionPicked() {
    // The meeting point is worked out from the text of the chosen item.
    meetingPointBox_->setText(meetingPointText(potentialList_->currentText()));
}

// --- Place It ---

void GeometryWindow::refuse(const QString& text, int style, QLineEdit* focus, bool empty) {
    mx::beep();
    showMessage(text, style, kMessageTitle, this);
    // Only refusals that pass true here empty the box; the others keep the typed text for
    // correction.
    if (empty) focus->clear();
    focus->setFocus();
}

void GeometryWindow::reportWorkFile(const QString& error) {
    mx::beep();
    showMessage(QStringLiteral("The work file \"%1\" could not be written:\r\n%2")
                    .arg(kWorkFileName, error),
                StyleWarning, kMessageTitle, this);
}

void GeometryWindow::reportStoreFailure(const StoreResult& result) {
    // Out of range and used-up numbers each have their own message. None and a work-file failure
    // both fall through to the work-file message, with the error text from the result.
    switch (result.cause) {
    case StoreFailure::OutOfRange:
        mx::beep();
        showMessage(QStringLiteral("The result is out of range."), StyleWarning, kMessageTitle, this);
        return;
    case StoreFailure::NumbersUsedUp:
        mx::beep();
        showMessage(QStringLiteral("No more entity numbers: start a new drawing."), StyleWarning, kMessageTitle,
                    this);
        return;
    case StoreFailure::None:
    case StoreFailure::WorkFile:
        break;
    }
    reportWorkFile(result.error);
}

void GeometryWindow::warnNotTangentCandidates() {
    // The flag is cleared before the message, so each pending warning is shown once.
    if (!notTangentPending_) return;
    notTangentPending_ = false;
    mx::beep();
    showMessage(QStringLiteral("Some candidates are not tangent: the circles overlap, or the point lies inside "
                               "the circle."),
                StyleWarning, kMessageTitle, this);
}

bool GeometryWindow::completeSize(const QString& text) { return completeUnsigned(text); }

bool GeometryWindow::storeEntity(const NewEntity& entity) {
    // A one-item list is appended; any failure is reported here, so callers only stop.
    const StoreResult stored = store_.append({entity});
    if (!stored) reportStoreFailure(stored);
    return stored.ok;
}

bool GeometryWindow::placeCircle(PictureOffset off) {
    QLineEdit* xBox = circleXBox_;
    QLineEdit* yBox = circleYBox_;
    QLineEdit* sizeBox = circleSizeBox_;
    const double size = numericValue(sizeBox->text());
    // The checks run in a fixed order: a zero size, an incomplete size, X, Y, then a size below
    // 0.002. Only the size refusals empty their box.
    if (size == 0) {
        refuse(QStringLiteral("What is the Diameter?"), StyleQuestion, sizeBox, true);
        return false;
    }
    if (!completeUnsigned(sizeBox->text())) {
        refuse(QStringLiteral("The Form Has Not Been Completed#"), StyleCritical, sizeBox, true);
        return false;
    }
    if (!completeSigned(xBox->text())) {
        refuse(QStringLiteral("Where is X located?"), StyleQuestion, xBox);
        return false;
    }
    if (!completeSigned(yBox->text())) {
        refuse(QStringLiteral("Where is Y located?"), StyleQuestion, yBox);
        return false;
    }
    if (size < 0.002) {
        refuse(QStringLiteral("No Diameter less than .002 Allowed!"), StyleWarning, sizeBox, true);
        return false;
    }
    // With the check box set, the number typed is the radius; otherwise it is halved. For example,
    // a diameter of 1.5 gives r = 0.75.
    const double r = radiusCheck_->isChecked() ? size : size / 2;
    const NewEntity circle =
        placedCircle(store_.lastNumber() + 1, r, xBox->text(), yBox->text(), off);
    if (!storeEntity(circle)) return false;
    // It is drawn from the stored slot, which `placedCircle()` computed with the offset, not from
    // the typed text.
    const double x = circle.slot[0], y = circle.slot[1];
    picture_->drawCircle(x, y, r, drawColor_);
    picture_->print(x - r, y, numberText(circle.number) + QLatin1Char(' '));
    sizeBox->setFocus();
    return true;
}

bool GeometryWindow::placeLine(PictureOffset off) {
    static const char* const messages[] = {"Where does X start?", "Where does Y start?",
                                           "Where does X end?", "Where does Y end?"};
    std::array<QString, 4> texts;
    QLineEdit* const boxes[] = {lineStartXBox_, lineStartYBox_, lineEndXBox_, lineEndYBox_};
    // The four boxes are checked in order. The first incomplete one is refused with its own
    // question and keeps its text.
    for (int i = 0; i < 4; ++i) {
        QLineEdit* b = boxes[i];
        if (!completeSigned(b->text())) {
            refuse(QString::fromLatin1(messages[i]), StyleQuestion, b);
            return false;
        }
        texts[i] = b->text();
    }
    const NewEntity line = placedLine(store_.lastNumber() + 1, texts, off);
    if (!storeEntity(line)) return false;
    const auto& s = line.slot;
    picture_->drawLine(s[0], s[1], s[2], s[3], drawColor_);
    // The typed midpoint, shifted by the offset's half sizes. For example, (0,0) to (2,1) labels
    // at (1 + halfWidth, 0.5 + halfHeight).
    picture_->print((numericValue(texts[0]) + numericValue(texts[2])) / 2 + off.halfWidth,
                    (numericValue(texts[1]) + numericValue(texts[3])) / 2 + off.halfHeight,
                    numberText(line.number) + QLatin1Char(' '));
    // With Begin next line here checked, the end becomes the next start and the end boxes are
    // emptied for the next point.
    if (continueLineCheck_->isChecked()) {
        lineStartXBox_->setText(lineEndXBox_->text());
        lineStartYBox_->setText(lineEndYBox_->text());
        lineEndXBox_->clear();
        lineEndYBox_->clear();
        lineEndXBox_->setFocus();
    } else {
        lineStartXBox_->setFocus();
    }
    // A new line can cross the others, so both intersection lists are rebuilt.
    refreshIntersections();
    return true;
}

bool GeometryWindow::placePoint(PictureOffset off) {
    QLineEdit* xBox = pointXBox_;
    QLineEdit* yBox = pointYBox_;
    if (!completeSigned(xBox->text())) {
        refuse(QStringLiteral("Where is X at?"), StyleQuestion, xBox);
        return false;
    }
    if (!completeSigned(yBox->text())) {
        refuse(QStringLiteral("Where is Y at?"), StyleQuestion, yBox);
        return false;
    }
    const NewEntity point =
        placedPoint(store_.lastNumber() + 1, xBox->text(), yBox->text(), off);
    // A failed store is reported by `storeEntity()`; nothing is drawn and the boxes keep their
    // text.
    if (!storeEntity(point)) return false;
    drawPointMark(point.slot[0], point.slot[1], drawColor_);
    picture_->print(point.slot[0], point.slot[1], numberText(point.number) + QLatin1Char(' '));
    xBox->setFocus();
    return true;
}

void GeometryWindow::placeIt() {
    const EntityArrays& a = store_.arrays();
    auto full = [this](const QString& text, std::initializer_list<QLineEdit*> boxes) {
        mx::beep();
        showMessage(text, StyleWarning, kMessageTitle, this);
        for (QLineEdit* b : boxes) b->clear();
    };
    // The counts are in values. With `kMaxCircles` circles already stored, the count equals
    // `kMaxCircles * kCircleSlot`, one more slot would pass the limit, and the boxes are emptied.
    if (circlePanel_->isVisible() && a.circleCount + kCircleSlot > kMaxCircles * kCircleSlot) {
        full(QStringLiteral("Sorry. Only 12 Circles Can Be Created!"), {circleSizeBox_, circleXBox_, circleYBox_});
        return;
    }
    if (linePanel_->isVisible() && a.lineCount + kLineSlot > kMaxLines * kLineSlot) {
        full(QStringLiteral("Sorry. Only 14 Lines Can Be Created!"), {lineStartXBox_, lineStartYBox_, lineEndXBox_, lineEndYBox_});
        return;
    }
    if (pointPanel_->isVisible() && a.pointCount + kPointSlot > kMaxPoints * kPointSlot) {
        full(QStringLiteral("Sorry. Only 14 Points Can Be Created!"), {pointXBox_, pointYBox_});
        return;
    }
    // Taken before any placement, so every entity placed in this press uses the same offset.
    const PictureOffset off = offset();

    // Every press starts in the normal colour, with no Connect offers and the mirror Keep row
    // hidden.
    drawColor_ = kNormalColor;
    state_.withdrawAll(KeepSet::Connect);
    renderKeepCaptions(KeepSet::Connect);
    for (QPushButton* mirror : mirrorKeepButtons_) {
        mirror->setText(QString());
        mirror->hide();
    }
    mirrorKeepLabel_->hide();

    // Only the one visible panel places anything. A refusal or failure returns before the menus
    // and the view are updated.
    if (circlePanel_->isVisible() && !placeCircle(off)) return;
    if (linePanel_->isVisible() && !placeLine(off)) return;
    if (pointPanel_->isVisible() && !placePoint(off)) return;
    if (connectPanel_->isVisible() && !placeConnect()) return;
    if (angleCirclePanel_->isVisible() && !placeCircTan()) return;
    if (extendPanel_->isVisible() && !placeExtend()) return;
    if (showHidePanel_->isVisible() && !placeShowHide()) return;

    // After a placement, Zoom, UnZoom and Save As are enabled, and Remove is disabled.
    updateConnectTool();
    action(QStringLiteral("RemoveIt"))->setEnabled(false);
    toolButtons_.value(QStringLiteral("Zoom"))->setEnabled(true);
    toolButtons_.value(QStringLiteral("UnZoom"))->setEnabled(true);
    action(QStringLiteral("SaveAs"))->setEnabled(true);
    // With Auto Fit checked, the zoom count is reset and the view is fitted; otherwise only the
    // scroll ranges grow to cover the new entity.
    if (isChecked(QStringLiteral("AutoFit"))) {
        state_.resetZoom();
        fitToExtents();
    } else {
        widenScroll();
    }
}

void GeometryWindow::continueLineClicked(bool checked) {
    // Checking the box with all four coordinates complete moves the end to the start. Otherwise
    // the first incomplete box gets the focus and no text moves.
    if (checked) {
        for (QLineEdit* b : {lineStartXBox_, lineStartYBox_, lineEndXBox_, lineEndYBox_}) {
            if (!completeSigned(b->text())) {
                b->setFocus();
                return;
            }
        }
        lineStartXBox_->setText(lineEndXBox_->text());
        lineStartYBox_->setText(lineEndYBox_->text());
        lineEndXBox_->clear();
        lineEndYBox_->clear();
        lineEndXBox_->setFocus();
    } else if (!lineStartXBox_->text().isEmpty() && !lineStartYBox_->text().isEmpty()) {
        lineEndXBox_->setFocus();
    }
}

// --- New drawing, units, leaving ---

void GeometryWindow::newDrawing() {
    // A failure to empty the work file is reported, but the window is still reset.
    const StoreResult emptied = store_.startEmpty();
    if (!emptied) reportWorkFile(emptied.error);
    state_.resetZoom();
    resetExtents();
    halfScaleHeight_ = halfScaleWidth_ = 0;
    // Black here; the next `placeIt()` sets the normal colour again before drawing.
    drawColor_ = QColor(0, 0, 0);
    removeWindowMode_ = pickWindowMode_ = false;
    action(QStringLiteral("SaveAs"))->setEnabled(false);
    state_.pick.number = state_.pick.step = 0;
    picture_->setScale(0, 0, kInchScaleWidth, kInchScaleHeight);
    zoomLabel_->setText(QStringLiteral("0"));
    vScroll_->setValue(0);
    hScroll_->setValue(0);
    setScrollRanges({});
    action(QStringLiteral("RemoveIt"))->setEnabled(false);
    toolButtons_.value(QStringLiteral("Delete"))->setEnabled(false);
    removeButton_->hide();
    cancelButton_->hide();
    keepAllButton_->hide();
    for (QLineEdit* b : {circleXBox_, circleYBox_, circleSizeBox_, meetingPointBox_, lineStartXBox_, lineStartYBox_,
                         lineEndXBox_, lineEndYBox_, pointXBox_, pointYBox_})
        b->clear();
    for (QLineEdit* b : connectEntryBoxes()) b->clear();
    // A new drawing offers no candidates and no pick from the old one.
    clearPickAndOffers();
    picture_->clear();
    drawCrossHairs();
    placeItButton_->setEnabled(true);
    showHideActive_ = false;
    for (QComboBox* list : allLists()) list->clear();
    // A new drawing always starts in inches, whatever unit was in use before.
    state_.setUnit(LengthUnit::Inches);
    renderUnit();
}

void GeometryWindow::switchUnit(LengthUnit unit) {
    // Choosing the unit already in use changes nothing; the menu marks were already put back by
    // the caller.
    if (state_.unit() == unit) return;
    // A drawing left by Exit has no work file until something is placed.
    if (!QFile::exists(store_.workFilePath())) touchFile(store_.workFilePath());
    QString error;
    const auto records = store_.readRecords(&error);
    if (!records) {
        reportWorkFile(error);
        return;
    }
    // A record list holding any empty line leaves the unit as it is, without a message.
    for (const QString& line : *records)
        if (line.isEmpty()) return;
    // The old scale and unit are kept so that a failed conversion can put the window back as it
    // was.
    const float oldLeft = picture_->scaleLeft(), oldTop = picture_->scaleTop();
    const float oldWidth = picture_->scaleWidth(), oldHeight = picture_->scaleHeight();
    const LengthUnit oldUnit = state_.unit();
    state_.setUnit(unit);
    renderUnit();
    if (unit == LengthUnit::Inches)
        picture_->setScale(0, 0, kInchScaleWidth, kInchScaleHeight);
    else
        picture_->setScale(0, 0, kMillimeterScaleWidth, kMillimeterScaleHeight);

    // The offset is taken after the new scale is set, so the conversion uses the new unit's
    // offset.
    const StoreResult converted = convertWorkFile(store_, unit, offset());
    if (!converted) {
        // The work file keeps the old unit, and so does the window.
        state_.setUnit(oldUnit);
        renderUnit();
        picture_->setScale(oldLeft, oldTop, oldWidth, oldHeight);
        redraw();
        reportStoreFailure(converted);
        return;
    }
    // On success the view is fitted to the converted drawing, and the intersection lists are
    // rebuilt in the new unit.
    fitToExtents();
    refreshIntersections();
}

void GeometryWindow::renderUnit() {
    // Sets both menu marks and the scale label from the state alone, which lets the menu handlers
    // and `switchUnit()` undo a mark that a trigger toggled.
    const bool inches = state_.unit() == LengthUnit::Inches;
    action(QStringLiteral("InchTo"))->setChecked(inches);
    action(QStringLiteral("MM"))->setChecked(!inches);
    unitLabel_->setText(state_.unitWord());
}

void GeometryWindow::exitRequested() {
    // Clears the drawing first and then removes its work file before returning to the main menu.
    newDrawing();
    store_.removeWorkFile();
    ReturnToMainMenu(false);
}

void GeometryWindow::closeEvent(QCloseEvent* event) {
    // Closing the window empties the drawing and removes the work file in the same way as Exit,
    // then passes the event to the frame.
    newDrawing();
    store_.removeWorkFile();
    CalculatorFrame::closeEvent(event);
}

}  // namespace mx
