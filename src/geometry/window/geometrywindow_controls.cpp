// The geometry window's controls built: the tool panels, the command column,
// the read-outs and the drawing area, each named from the names table; the
// toolbar and the menus.
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QToolBar>

#include "base/globals.h"
#include "widgets/resultboxfit.h"
#include "widgets/twips.h"
#include "geometry/window/drawingscrollbar.h"
#include "geometry/view/entrychecks.h"
#include "geometry/window/geometrycanvas.h"
#include "geometry/window/geometrywindow.h"
#include "geometry/window/geometrywindownames.h"
#include "geometry/window/geometrywindowparts.h"
#include "geometry/window/toolicons.h"

namespace mx {

using namespace geometry;
using namespace geometrywindowparts;

namespace {

// The characters a box admits, whatever way they come; the key filters judge
// the keys, Place It the whole text.
QValidator* charactersValidator(const QString& pattern, QObject* parent) {
    // QRegularExpressionValidator matches the pattern against the whole text. The parent given
    // here owns the validator; the entry boxes pass themselves.
    return new QRegularExpressionValidator(QRegularExpression(pattern), parent);
}

// Sets the object name and hands back the same widget, so a widget is made and named in one
// expression.
template <typename W>
W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// Makes a named label inside its parent, placed and sized in twips.
QLabel* newLabel(QWidget* parent, const char* name, const QString& text, double l, double t, double w,
                 double h) {
    auto* label = named(new QLabel(text, parent), QString::fromLatin1(name));
    placeTwips(label, l, t, w, h);
    return label;
}

}  // namespace

// Builds every tool panel, command, read-out and the drawing area in twips on the client widget,
// naming each from geometrynames. It then sets the entry boxes' filters and validators, wires the
// signals, and finally widens any caption that does not fit.
void GeometryWindow::buildControls() {
    namespace n = geometrynames;
    QWidget* c = client();

    // Every tool panel below is made with this lambda at one place and size: 5172 by 1572 twips at
    // 360, 720.
    auto newFrame = [&](const char* name, const QString& caption, QWidget* parent, double l, double t,
                        double w, double h) {
        auto* f = named(new QGroupBox(caption, parent), QString::fromLatin1(name));
        placeTwips(f, l, t, w, h);
        return f;
    };
    // The frames inside the Connect and Circle Tangent panels stand 75 twips
    // below their given top of 200 twips and end 30 twips below their given
    // bottom (1320 high), still inside the panel: the style draws a panel's
    // top line under its caption, where the given top would put their own
    // captions.
    constexpr double kInnerFrameDrop = 75, kInnerFrameBottomDrop = 30;
    // With these numbers, an inner frame's top is at 275 twips and its height is 1275, so it ends
    // at 1550, inside the panel's 1572.
    auto newInnerFrame = [&](const char* name, const QString& caption, QGroupBox* panel, double l, double w) {
        return newFrame(name, caption, panel, l, 200 + kInnerFrameDrop, w,
                        1320 - kInnerFrameDrop + kInnerFrameBottomDrop);
    };
    // Entry boxes are 288 twips high; options below are 252.
    auto newBox = [&](const char* name, QWidget* parent, double l, double t, double w) {
        auto* b = named(new QLineEdit(parent), QString::fromLatin1(name));
        placeTwips(b, l, t, w, 288);
        return b;
    };
    auto newCommand = [&](const char* name, const QString& caption, QWidget* parent, double l, double t,
                          double w, double h) {
        auto* b = named(new QPushButton(caption, parent), QString::fromLatin1(name));
        placeTwips(b, l, t, w, h);
        // Not auto-default, so the button does not take the default role that Enter presses in a
        // dialog.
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
        setupPickList(cb);
        return cb;
    };
    auto newText = [&](QWidget* parent, const char* name, const QString& text, double l, double t, double w,
                       double h) {
        QLabel* label = newLabel(parent, name, text, l, t, w, h);
        // Only labels made through newText are collected, so fitCaptions can widen them later.
        labels_.append(label);
        return label;
    };
    // One row of "X:" and "Y:" with their boxes, from left; the labels stand
    // 30 twips below the boxes' top.
    auto xyRow = [&](QWidget* panel, const char* xLabel, QLineEdit*& xBox, const char* xName,
                     const char* yLabel, QLineEdit*& yBox, const char* yName, double left, double boxTop,
                     double boxWidth) {
        // For the circle panel (left 240, box width 1300), X stands at 240 with its box at 480,
        // and Y stands at 1920 with its box at 2160, 140 twips past the end of the X box.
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
    // Kept so the radius check can relabel it later.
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
    // The three frames sit side by side: Connect from 60, To from 1980 and Keep from 3900. Each
    // ends 60 twips before the next one starts, and Keep ends at 5100, inside the panel.
    QGroupBox* firstSide = newInnerFrame(n::kConnectFirstFrame, QStringLiteral("Connect"), connectPanel_, 60, 1860);
    QGroupBox* secondSide = newInnerFrame(n::kConnectSecondFrame, QStringLiteral("To"), connectPanel_, 1980, 1860);
    QGroupBox* connectKeep = newInnerFrame(n::kConnectKeepFrame, QStringLiteral("Keep"), connectPanel_, 3900, 1200);
    // Each side uses different mnemonic letters, so each of the six kind options has its own key.
    const QStringList firstCaptions = {QStringLiteral("&Circle"), QStringLiteral("&Line"),
                                       QStringLiteral("P&oint")};
    const QStringList secondCaptions = {QStringLiteral("C&ircle"), QStringLiteral("Li&ne"),
                                        QStringLiteral("Poin&t")};
    // Rows are 340 twips apart, and each row's option stands 20 twips below the top of its box.
    for (int i = 0; i < 3; ++i) {
        firstKindOptions_[i] = newOption(n::kFirstKindOptions[i], firstCaptions[i], firstSide, 100, 280 + i * 340, 960);
        firstEntityBoxes_[i] = newBox(n::kFirstEntityBoxes[i], firstSide, 1080, 260 + i * 340, 700);
        secondKindOptions_[i] = newOption(n::kSecondKindOptions[i], secondCaptions[i], secondSide, 100, 280 + i * 340, 960);
        secondEntityBoxes_[i] = newBox(n::kSecondEntityBoxes[i], secondSide, 1080, 260 + i * 340, 700);
    }
    // The Keep buttons form a two-by-two grid: i % 2 picks the column and i / 2 the row, so button
    // 3 sits at 630, 780.
    for (int i = 0; i < 4; ++i)
        connectKeepButtons_[i] = newCommand(n::kConnectKeepButtons[i], QString(), connectKeep,
                                            90 + (i % 2) * 540, 300 + (i / 2) * 480, 480, 372);

    // Circle Tangent to Angle panel.
    angleCirclePanel_ = newFrame(n::kAngleCirclePanel, QStringLiteral("Circle Tangent to  Angle"), c, 360, 720, 5172, 1572);
    QGroupBox* sizeFrame = newInnerFrame(n::kAngleCircleSizeFrame, QStringLiteral("Circle:"), angleCirclePanel_, 120, 2000);
    // These two are not wired in connectConstructionSignals, so they keep Qt's own exclusivity
    // within their frame.
    diameterOption_ = newOption(n::kDiameterOption, QStringLiteral("Diameter"), sizeFrame, 120, 360, 1000);
    radiusOption_ = newOption(n::kRadiusOption, QStringLiteral("Radius"), sizeFrame, 120, 780, 1000);
    angleCircleSizeBox_ = newBox(n::kAngleCircleSizeBox, sizeFrame, 1140, 540, 780);
    newText(angleCirclePanel_, n::kCrossingLabel, QStringLiteral("Lines"), 2280, 300, 1200, 252);
    crossingList_ = newCombo(n::kCrossingList, angleCirclePanel_, 2280, 600, 1500);
    QGroupBox* angleKeep = newInnerFrame(n::kAngleKeepFrame, QStringLiteral("Keep"), angleCirclePanel_, 3900, 1200);
    for (int i = 0; i < 4; ++i)
        angleKeepButtons_[i] = newCommand(n::kAngleKeepButtons[i], QString(), angleKeep, 90 + (i % 2) * 540,
                                          300 + (i / 2) * 480, 480, 372);

    // Extend panel.
    extendPanel_ = newFrame(n::kExtendPanel, QStringLiteral("Extend Lines to Intersection"), c, 360, 720, 5172, 1572);
    newText(extendPanel_, n::kPotentialLabel, QStringLiteral("Potential Intersections:"), 300, 420, 1596, 192);
    potentialList_ = newCombo(n::kPotentialList, extendPanel_, 2160, 420, 972);
    // Kept so fitCaptions can move the meeting point box clear of it.
    meetsAtLabel_ = newText(extendPanel_, n::kMeetsAtLabel, QStringLiteral("Will Intersect At:"), 300, 1020, 1116, 192);
    meetingPointBox_ = newBox(n::kMeetingPointBox, extendPanel_, 1500, 960, 2052);
    // The box only shows the meeting point and never takes the keyboard.
    meetingPointBox_->setReadOnly(true);
    meetingPointBox_->setFocusPolicy(Qt::NoFocus);
    fitTextToResultBox(meetingPointBox_);  // far-off lines meet at long coordinates

    // Show, Hide, Delete panel.
    showHidePanel_ = newFrame(n::kShowHidePanel, QStringLiteral("Show, Hide, Delete Entities"), c, 360, 720, 5172, 1572);
    // The six lists sit 840 twips apart, each 780 wide, leaving 60 twips between them.
    for (int i = 0; i < 6; ++i) entityLists_[i] = newCombo(n::kEntityLists[i], showHidePanel_, 120 + i * 840, 360, 780);
    showOnlyOption_ = newOption(n::kShowOnlyOption, QStringLiteral("Show Only"), showHidePanel_, 120, 900, 1300);
    hideOnlyOption_ = newOption(n::kHideOnlyOption, QStringLiteral("Hide Only"), showHidePanel_, 1560, 900, 1300);
    deleteOption_ = newOption(n::kDeleteOption, QStringLiteral("Delete"), showHidePanel_, 3000, 900, 1100);
    resetButton_ = newCommand(n::kResetButton, QStringLiteral("Reset"), showHidePanel_, 4200, 840, 840, 372);

    // The command column.
    placeItButton_ = newCommand(n::kPlaceItButton, kPlaceIt, c, 5760, 840, 1332, 372);
    removeButton_ = newCommand(n::kRemoveButton, QStringLiteral("&Remove"), c, 5760, 1440, 1332, 372);
    keepAllButton_ = newCommand(n::kKeepAllButton, QStringLiteral("&Keep All"), c, 5760, 1440, 1332, 372);
    cancelButton_ = newCommand(n::kCancelButton, QStringLiteral("C&ancel"), c, 5760, 2040, 1332, 372);
    // Lefts of the four mirror Keep buttons, in the order of the Keep buttons.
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
    // Sits where the bars meet: at the vertical bar's left, 6844, and the horizontal bar's top,
    // 6060.
    enlargeButton_ = newCommand(n::kEnlargeButton, QStringLiteral("+"), c, 6840, 6060, 252, 252);
    enlargeButton_->setToolTip(QStringLiteral("Maximize"));
    drawingBackdrop_->lower();

    // Entry boxes: the frame's key filters, each box's message style.
    auto entry = [&](QLineEdit* b, KeyFilterKind kind, int style, const QString& chars, int length) {
        KeyFilterOptions options;
        options.messageStyle = style;
        setupInputBox(b, kind, options);
        b->setMaxLength(length);
        b->setValidator(charactersValidator(chars, b));
    };
    // Both patterns admit any mix of their characters, such as "1.2.3"; whether the whole text is
    // a number is left to Place It.
    const QString signedChars = QStringLiteral("[-0-9.]*");
    const QString decimalChars = QStringLiteral("[0-9.]*");
    // The circle's X box alone uses the warning style; the other coordinate boxes use the plain
    // one.
    entry(circleXBox_, KeyFilterKind::SignedDecimal, StyleWarning, signedChars, kEntryLength);
    for (QLineEdit* b : {circleYBox_, lineStartXBox_, lineStartYBox_, lineEndXBox_, lineEndYBox_, pointXBox_,
                         pointYBox_})
        entry(b, KeyFilterKind::SignedDecimal, StylePlain, signedChars, kEntryLength);
    for (QLineEdit* b : {circleSizeBox_, angleCircleSizeBox_})
        entry(b, KeyFilterKind::Decimal, StylePlain, decimalChars, kEntryLength);
    // Connect boxes admit digits only, up to the entity number length.
    for (QLineEdit* b : connectEntryBoxes())
        entry(b, KeyFilterKind::Digit, StylePlain, QStringLiteral("[0-9]*"), kEntityNumberLength);

    setCalculateButton(placeItButton_);
    connect(placeItButton_, &QPushButton::clicked, this, [this] { placeIt(); });
    // Only the size label follows the radius check; the value in the box is left unchanged.
    connect(radiusCheck_, &QCheckBox::clicked, this, [this](bool checked) {
        sizeLabel_->setText(checked ? QStringLiteral("Radius:") : QStringLiteral("Diameter:"));
    });
    connect(continueLineCheck_, &QCheckBox::clicked, this, [this](bool checked) { continueLineClicked(checked); });
    // Choosing a crossing pair moves focus to the size box only while the angle-circle tool is
    // live.
    connect(crossingList_, &QComboBox::activated, this, [this] {
        if (state_.tool() == Tool::AngleCircles) angleCircleSizeBox_->setFocus();
    });
    connect(potentialList_, &QComboBox::activated, this, [this] { potentialIntersectionPicked(); });
    connect(hScroll_, &QScrollBar::valueChanged, this, [this](int v) { hScrollChanged(v); });
    connect(vScroll_, &QScrollBar::valueChanged, this, [this](int v) { vScrollChanged(v); });
    // Runs last because the wiring and the fitting reach into controls made above.
    connectConstructionSignals();
    fitCaptions();
}

// Widens captions that overflow, then moves the meeting point box clear of its label.
void GeometryWindow::fitCaptions() {
    // The system's stand-in for the designed font may be wider than the
    // designed widths allow: a label too narrow for its caption is widened.
    for (QLabel* l : std::as_const(labels_))
        if (!l->text().isEmpty() && l->sizeHint().width() > l->width())
            l->resize(l->sizeHint().width(), l->height());
    // The meeting point's box steps right of "Will Intersect At:", keeping its right edge.
    QLineEdit* meeting = meetingPointBox_;
    // The box must start 60 twips past the label's right edge: if the label ends at pixel 190 and
    // 60 twips are 4 pixels, the box starts at 195 or later.
    const int clear = meetsAtLabel_->geometry().right() + 1 + twipsToPx(60);
    if (meeting->x() < clear) {
        const int right = meeting->geometry().right();
        // A width of right - clear + 1 keeps the right edge: a box from x 180 with right edge 300
        // moved to 195 gets width 106.
        meeting->setGeometry(clear, meeting->y(), right - clear + 1, meeting->height());
    }
}

// Lays out a fixed toolbar with one action for each table row that has a key, and a separator for
// each row without one.
void GeometryWindow::buildToolbar() {
    toolbar_ = named(new QToolBar(client()), QString::fromLatin1(geometrynames::kToolbar));
    toolbar_->setMovable(false);
    toolbar_->setIconSize({24, 24});
    // Sized to the client's width at build time, 40 pixels high, at the top left.
    toolbar_->setGeometry(0, 0, client()->width(), 40);
    struct Button {
        const char* key;
        const char* tip;
        bool tool;
    };
    // Rows with tool set choose a drawing tool; the other rows run one-off commands.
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
    auto* tools = new QActionGroup(toolbar_);
    // The checkable tool actions form one exclusive group, so checking one unchecks the rest;
    // command actions stay outside it.
    tools->setExclusive(true);
    for (const Button& b : buttons) {
        if (!b.key) {
            toolbar_->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(b.key);
        QAction* a = toolbar_->addAction(toolIcon(key), key);
        // The key serves as the action's text, object name, icon lookup and its key in
        // toolButtons_.
        a->setObjectName(key);
        a->setToolTip(QString::fromLatin1(b.tip));
        if (b.tool) {
            a->setCheckable(true);
            tools->addAction(a);
        }
        // Every action, tool or command, is kept under its key.
        toolButtons_.insert(key, a);
        connect(a, &QAction::triggered, this, [this, key] { toolbarClicked(key); });
    }
}

// Items are inserted before Exit, so Exit stays last in the File menu.
void GeometryWindow::buildMenus() {
    QMenu* file = menu(QStringLiteral("File"));
    QAction* exit = action(QStringLiteral("Exit"));
    connect(addMenuItem(file, QStringLiteral("NewGeo"), QStringLiteral("New"), {}, exit),
            &QAction::triggered, this, [this] {
                newDrawing();
                // New also restores the window title from the global prefix.
                setWindowTitle(globals().titlePrefix + kTitle);
            });
    addMenuItem(file, QStringLiteral("OpenIt"), QStringLiteral("Open"),
                QKeySequence(Qt::CTRL | Qt::Key_Z), exit);
    addMenuItem(file, QStringLiteral("SaveAs"), QStringLiteral("Save As"),
                QKeySequence(Qt::CTRL | Qt::Key_V), exit);
    // The separators put the Print submenu between two lines, just above Exit.
    file->insertSeparator(exit)->setObjectName(QStringLiteral("Sep1"));
    // The submenu and its action both get the name Prnt, so either can be found by it.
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
    QAction* autoFit = addMenuItem(edit, QStringLiteral("AutoFit"), QStringLiteral("Auto Fit"));
    autoFit->setCheckable(true);
    QAction* noNums = addMenuItem(edit, QStringLiteral("NoNums"), QStringLiteral("No Numbers"));
    noNums->setCheckable(true);
    // A check mark follows the switch in the working state, which the item turns.
    connect(autoFit, &QAction::triggered, this, [this](bool checked) {
        state_.autoFit = checked;
        renderEditSwitches();
    });
    connect(noNums, &QAction::triggered, this, [this](bool checked) {
        state_.noNumbers = checked;
        renderEditSwitches();
        // No Numbers changes what every drawing pass writes, so it repaints; Auto Fit does not.
        paintAll();
    });
    renderEditSwitches();

    QMenu* units = addWindowMenu(QStringLiteral("Units"), QStringLiteral("&Units"));
    QAction* inchTo = addMenuItem(units, QStringLiteral("InchTo"), QStringLiteral("Scale In Inches"));
    units->addSeparator()->setObjectName(QStringLiteral("Sep5"));
    QAction* mm = addMenuItem(units, QStringLiteral("MM"), QStringLiteral("Scale In Millimeters"));
    inchTo->setCheckable(true);
    mm->setCheckable(true);
    // The check mark changes only through the switch, which may refuse.
    connect(inchTo, &QAction::triggered, this, [this](bool) {
        // renderUnit is called before switchUnit, so Qt's own toggle of the mark does not decide
        // the mark on its own.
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

// Check marks are set from the state, never the reverse. This runs once at build and again after
// each toggle.
void GeometryWindow::renderEditSwitches() {
    action(QStringLiteral("AutoFit"))->setChecked(state_.autoFit);
    action(QStringLiteral("NoNums"))->setChecked(state_.noNumbers);
}

}  // namespace mx
