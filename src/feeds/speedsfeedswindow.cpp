// The speeds-and-feeds window: its controls and menus, built from the table
// of their given names, and the proportional layout that follows a resize.
#include "feeds/speedsfeedswindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <array>
#include <tuple>
#include <type_traits>

#include "base/globals.h"
#include "widgets/resultboxfit.h"
#include "widgets/twips.h"
#include "widgets/windownames.h"
#include "widgets/writtentext.h"

namespace mx {

namespace {

const QString kCaptionSuffix = QStringLiteral(" Speeds and Feeds");
// The width the drop-down button of a list keeps free of its overlay box; it
// does not scale.
constexpr double kListButtonTwips = 268;
constexpr double kLayoutWidthTwips = 8064;
constexpr double kLayoutHeightTwips = 4236;

enum class Kind { Frame, Label, Box, List, Button };

// The layout at the window's first size, in the order of its controls, each under its
// given name. Positions are twips in the container (nullptr: the window).
struct ControlPlace {
    const char* name;
    Kind kind;
    const char* container;
    double left, top, width, height;
    const char* caption;
};

constexpr ControlPlace kLayout[] = {
    {"Frame2", Kind::Frame, nullptr, 120, 60, 4752, 1752, "Operations (Mode: SAFE)"},
    {"Label1", Kind::Label, "Frame2", 480, 240, 612, 192, "Machine"},
    {"Combo1", Kind::List, "Frame2", 180, 480, 1300, 288, ""},
    {"Label2", Kind::Label, "Frame2", 2220, 240, 336, 192, "Tool"},
    {"Combo2", Kind::List, "Frame2", 1740, 480, 1300, 288, ""},
    {"Text17", Kind::Box, "Frame2", 1740, 480, 1032, 288, ""},
    {"Label3", Kind::Label, "Frame2", 3480, 240, 948, 192, "Tool Material"},
    {"Combo3", Kind::List, "Frame2", 3300, 480, 1300, 288, ""},
    {"Text18", Kind::Box, "Frame2", 3300, 480, 1032, 288, ""},
    {"Label4", Kind::Label, "Frame2", 360, 1020, 1296, 192, "Material Being Cut"},
    {"Combo4", Kind::List, "Frame2", 180, 1260, 1716, 288, ""},
    {"Text19", Kind::Box, "Frame2", 180, 1260, 1032, 288, ""},
    {"Label5", Kind::Label, "Frame2", 2280, 1020, 900, 192, "Range: SFM"},
    {"Text1", Kind::Box, "Frame2", 2160, 1260, 1056, 288, ""},
    {"Label6", Kind::Label, "Frame2", 3600, 1020, 876, 192, "Range: FPT"},
    {"Text2", Kind::Box, "Frame2", 3480, 1260, 1056, 288, ""},
    {"Frame1", Kind::Frame, nullptr, 120, 1920, 4752, 1032, "REQUIRED DATA (Units: INCHES)"},
    {"Label7", Kind::Label, "Frame1", 180, 300, 936, 192, "Choose SFM"},
    {"Text3", Kind::Box, "Frame1", 180, 540, 912, 288, ""},
    {"Label8", Kind::Label, "Frame1", 1320, 300, 912, 192, "Choose FPT"},
    {"Text4", Kind::Box, "Frame1", 1320, 540, 912, 288, ""},
    {"Label9", Kind::Label, "Frame1", 2520, 300, 660, 192, "Tool Dia."},
    {"Text5", Kind::Box, "Frame1", 2460, 540, 912, 288, ""},
    {"Label10", Kind::Label, "Frame1", 3660, 300, 720, 192, "# of Teeth"},
    {"Text6", Kind::Box, "Frame1", 3600, 540, 912, 288, ""},
    {"Frame5", Kind::Frame, nullptr, 120, 3060, 4752, 1032, "Results"},
    {"Label16", Kind::Label, "Frame5", 360, 300, 360, 192, "RPM"},
    {"Text10", Kind::Box, "Frame5", 180, 540, 672, 288, ""},
    {"Label17", Kind::Label, "Frame5", 1200, 300, 276, 192, "IPM"},
    {"Text11", Kind::Box, "Frame5", 1080, 540, 672, 288, ""},
    {"Label18", Kind::Label, "Frame5", 2100, 300, 372, 192, "MRR"},
    {"Text12", Kind::Box, "Frame5", 1980, 540, 672, 288, ""},
    {"Label19", Kind::Label, "Frame5", 2820, 300, 792, 192, "Time in Cut"},
    {"Text13", Kind::Box, "Frame5", 2880, 540, 672, 288, ""},
    {"Label20", Kind::Label, "Frame5", 3780, 300, 684, 192, "Req. H.P."},
    {"Text16", Kind::Box, "Frame5", 3780, 540, 672, 288, ""},
    {"Frame4", Kind::Frame, nullptr, 5040, 60, 2892, 1092, "To Calculate Required H.P."},
    {"Label13", Kind::Label, "Frame4", 420, 240, 1908, 192, "Power Constant/HP Factor"},
    {"Text9", Kind::Box, "Frame4", 900, 540, 852, 288, ""},
    {"Frame3", Kind::Frame, nullptr, 5040, 1260, 2892, 1092, "To Calculate Metal Removal Rate"},
    {"Label11", Kind::Label, "Frame3", 240, 300, 864, 192, "Depth of Cut"},
    {"Text7", Kind::Box, "Frame3", 240, 600, 852, 288, ""},
    {"Label12", Kind::Label, "Frame3", 1620, 300, 840, 192, "Width of Cut"},
    {"Text8", Kind::Box, "Frame3", 1620, 600, 852, 288, ""},
    {"Frame6", Kind::Frame, nullptr, 5040, 2460, 2892, 1092, "To Calculate Cutting Time"},
    {"Label14", Kind::Label, "Frame6", 240, 300, 912, 192, "Length of Cut"},
    {"Text14", Kind::Box, "Frame6", 240, 600, 852, 288, ""},
    {"Label15", Kind::Label, "Frame6", 1440, 300, 1092, 192, "Number of Cuts"},
    {"Text15", Kind::Box, "Frame6", 1560, 600, 852, 288, ""},
    {"Command1", Kind::Button, nullptr, 5040, 3660, 1332, 432, "Calculate!"},
    {"Command2", Kind::Button, nullptr, 6600, 3660, 1332, 432, "Clear &All"},
};

// The fractions of that first layout, taken once per run: every later layout,
// also after the window is closed and opened again, derives from them.
struct ControlFraction {
    double height, width, top, left;
};
struct ListFraction {
    double left, top, width;  // of the window's width, height, width
};
struct Fractions {
    QList<ControlFraction> controls;
    QList<double> fonts;
    std::array<ListFraction, 4> lists{};  // in the order of the layout
};
Fractions& fractions() {
    static Fractions taken;
    return taken;
}

double defaultPointSize() {
    const QFont font = QApplication::font();
    return font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
}

}  // namespace

// --- Load ---

static FrameSetup speedsFeedsSetup() {
    FrameSetup setup;
    setup.formName = QString(WindowName::SpeedsFeeds);
    setup.title = QStringLiteral("Mill") + kCaptionSuffix;
    setup.clientWidthTwips = int(kLayoutWidthTwips);
    setup.clientHeightTwips = int(kLayoutHeightTwips);
    setup.menus = FrameSetup::Menus::NavigationOnly;
    setup.fileMenuName = QStringLiteral("File");
    setup.exitItemName = QStringLiteral("Exit");
    setup.navigateItemNames = {{QString(WindowName::RightTriangle), QStringLiteral("RightTri")},
                              {QString(WindowName::ObliqueTriangle), QStringLiteral("OblTri")},
                              {QString(WindowName::BoltCircle), QStringLiteral("BoltC")},
                              {QString(WindowName::SinePlate), QStringLiteral("Sin")},
                              {QString(WindowName::Polygon), QStringLiteral("Poly")},
                              {QString(WindowName::Geometry), QStringLiteral("Geom")}};
    setup.itemNames = {{QStringLiteral("Hlp"), QStringLiteral("Help")}};
    // This window's "&About" item has no action, unlike the other windows'.
    setup.aboutShowsWindow = false;
    setup.sizeable = true;
    setup.recordsFocusedBox = false;
    setup.tooltipsFollowText = false;
    return setup;
}

SpeedsFeedsWindow::SpeedsFeedsWindow(QWidget* parent) : CalculatorFrame(speedsFeedsSetup(), parent) {
    buildControls();
    setUpControls();
    buildMenus();
    takeLayoutFractions();
    // Lower or narrower than its first size, the captions at the frames' tops
    // would rise into the frames' top lines, which a smaller font does not
    // raise: the window keeps at least that size.
    client()->setMinimumSize(twipsSize(kLayoutWidthTwips, kLayoutHeightTwips));
    client()->installEventFilter(this);

    // 1. Placement.
    placeWindow(setup().title);
    // 2. The one machine, chosen as the list would choose it.
    machineList_->addItem(feeds::machines().first().name);
    machineList_->setCurrentIndex(0);
    machinePicked();
    // 3. The caption names the machine after a blank.
    setWindowTitle(globals().titlePrefix + QStringLiteral(" ") + machineList_->currentText() + kCaptionSuffix);
    // 4. Enter anywhere presses Calculate.
    setCalculateButton(calculateButton_);
    // 5-8. No conversion yet; the data file exists (the machine choice made
    // it, or said why not) and the tool list is filled.
    convertAction_->setEnabled(false);
    machineName_ = machineList_->currentText();
    fillLists();
    applyLayout();
}

SpeedsFeedsWindow::~SpeedsFeedsWindow() = default;

void SpeedsFeedsWindow::buildControls() {
    QHash<QString, QWidget*> built;
    for (const ControlPlace& place : kLayout) {
        QWidget* container = place.container ? built.value(QString::fromLatin1(place.container)) : client();
        const QString caption = QString::fromLatin1(place.caption);
        QWidget* widget = nullptr;
        switch (place.kind) {
        case Kind::Frame: widget = new QGroupBox(caption, container); break;
        case Kind::Label: {
            auto* label = new QLabel(caption, container);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            widget = label;
            break;
        }
        case Kind::Box: widget = new QLineEdit(container); break;
        case Kind::List: {
            auto* list = new QComboBox(container);
            list->setEditable(false);
            setupPickList(list);
            widget = list;
            break;
        }
        case Kind::Button: widget = new QPushButton(caption, container); break;
        }
        widget->setObjectName(QString::fromLatin1(place.name));
        placeTwips(widget, place.left, place.top, place.width, place.height);
        built.insert(widget->objectName(), widget);
        controls_ << widget;
    }

    // Each member and the given name of its control.
    auto bind = [&built](auto*& member, const char* name) {
        member = qobject_cast<std::remove_reference_t<decltype(member)>>(built.value(QString::fromLatin1(name)));
        Q_ASSERT(member);
    };
    bind(toolBox_, "Text17");
    bind(toolMaterialBox_, "Text18");
    bind(materialBox_, "Text19");
    bind(speedRangeBox_, "Text1");
    bind(feedRangeBox_, "Text2");
    bind(surfaceSpeedBox_, "Text3");
    bind(feedPerToothBox_, "Text4");
    bind(toolDiameterBox_, "Text5");
    bind(teethBox_, "Text6");
    bind(depthOfCutBox_, "Text7");
    bind(widthOfCutBox_, "Text8");
    bind(powerConstantBox_, "Text9");
    bind(spindleSpeedBox_, "Text10");
    bind(feedRateBox_, "Text11");
    bind(removalRateBox_, "Text12");
    bind(timeInCutBox_, "Text13");
    bind(lengthOfCutBox_, "Text14");
    bind(numberOfCutsBox_, "Text15");
    bind(powerBox_, "Text16");
    bind(machineList_, "Combo1");
    bind(toolList_, "Combo2");
    bind(toolMaterialList_, "Combo3");
    bind(materialList_, "Combo4");
    bind(calculateButton_, "Command1");
    bind(clearButton_, "Command2");
    bind(requiredDataFrame_, "Frame1");
    bind(operationsFrame_, "Frame2");
    bind(powerFrame_, "Frame4");
    bind(speedRangeLabel_, "Label5");
    bind(feedRangeLabel_, "Label6");
    bind(surfaceSpeedLabel_, "Label7");
    bind(feedPerToothLabel_, "Label8");
    bind(toolDiameterLabel_, "Label9");
    bind(teethLabel_, "Label10");
    bind(widthOfCutLabel_, "Label12");
    bind(powerConstantLabel_, "Label13");
    bind(spindleSpeedLabel_, "Label16");
    bind(feedRateLabel_, "Label17");
    bind(removalRateLabel_, "Label18");
    bind(powerLabel_, "Label20");
}

void SpeedsFeedsWindow::setUpControls() {
    for (QComboBox* list : {toolList_, toolMaterialList_, materialList_}) {
        list->setFocusPolicy(Qt::ClickFocus);  // no tab stop
        // The layout places the lists and takes only the height of their size
        // hint: it need not measure thousands of names.
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }

    // The inputs and their key filters; pasted text obeys them too.
    KeyFilterOptions options;
    options.filterPaste = true;
    setupInputBox(speedRangeBox_, KeyFilterKind::WholeRange, options);
    setupInputBox(feedRangeBox_, KeyFilterKind::DecimalRange, options);
    for (QLineEdit* box : {surfaceSpeedBox_, teethBox_}) setupInputBox(box, KeyFilterKind::Digit, options);
    for (QLineEdit* box : {feedPerToothBox_, toolDiameterBox_, depthOfCutBox_, widthOfCutBox_, powerConstantBox_,
                           lengthOfCutBox_, numberOfCutsBox_})
        setupInputBox(box, KeyFilterKind::Decimal, options);
    for (QLineEdit* box : nameBoxes()) {
        setupResultBox(box);  // select all on focus
        // A name takes any character the file can hold, typed or pasted; the
        // others would be stored as "?".
        KeyFilterOptions textOptions;
        textOptions.filterPaste = true;
        box->installEventFilter(new KeyFilter(KeyFilterKind::FileText, textOptions, box));
        box->setReadOnly(true);
        box->hide();
    }
    speedRangeBox_->setReadOnly(true);
    feedRangeBox_->setReadOnly(true);
    connect(toolBox_, &QLineEdit::textChanged, this, [this] { nameBoxEdited(toolBox_, toolList_); });
    connect(toolMaterialBox_, &QLineEdit::textChanged, this,
            [this] { nameBoxEdited(toolMaterialBox_, toolMaterialList_); });
    connect(materialBox_, &QLineEdit::textChanged, this, [this] { nameBoxEdited(materialBox_, materialList_); });

    // The results: locked, out of the tab order, with tooltips that say what
    // they hold (in inch words in both systems).
    for (QLineEdit* box : {spindleSpeedBox_, feedRateBox_, removalRateBox_, timeInCutBox_, powerBox_}) {
        fitTextToResultBox(box);  // a time of 163 hours is wider than its box
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::ClickFocus);
        box->setAcceptDrops(false);
        box->installEventFilter(this);
    }
    const std::tuple<QLabel*, QLineEdit*, const char*> tips[] = {
        {spindleSpeedLabel_, spindleSpeedBox_, "Revolutions Per Minute"},
        {feedRateLabel_, feedRateBox_, "Inches Per Minute"},
        {removalRateLabel_, removalRateBox_, "Metal Removal Rate"},
        {powerLabel_, powerBox_, "Required Horse Power"}};
    for (const auto& [label, box, tip] : tips) {
        label->setToolTip(QString::fromLatin1(tip));
        box->setToolTip(QString::fromLatin1(tip));
    }

    // The tab order: the machine, the names, the ranges, the power constant,
    // the cutting data, then the two buttons.
    const QList<QWidget*> order{machineList_,      toolBox_,         toolMaterialBox_, materialBox_,
                                speedRangeBox_,    feedRangeBox_,    powerConstantBox_, surfaceSpeedBox_,
                                feedPerToothBox_,  toolDiameterBox_, teethBox_,        depthOfCutBox_,
                                widthOfCutBox_,    lengthOfCutBox_,  numberOfCutsBox_, calculateButton_,
                                clearButton_};
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    connect(calculateButton_, &QPushButton::clicked, this, [this] { calculatePressed(); });
    connect(clearButton_, &QPushButton::clicked, this, [this] { clearAll(); });
    // A choice made by the user; a selection made by the program raises nothing.
    connect(machineList_, &QComboBox::activated, this, [this] { machinePicked(); });
    connect(toolList_, &QComboBox::activated, this, [this] { toolPicked(); });
    connect(toolMaterialList_, &QComboBox::activated, this, [this] { toolMaterialPicked(); });
    connect(materialList_, &QComboBox::activated, this, [this] { materialPicked(); });
}

void SpeedsFeedsWindow::buildMenus() {
    // The frame gives File, Navigate and Help; this window adds Edit before
    // Navigate, and Units and Operations before Help.
    QMenu* edit = addWindowMenu(QStringLiteral("Edit"), QStringLiteral("&Edit"), QStringLiteral("Navigate"));
    convertAction_ = addMenuItem(edit, QStringLiteral("ConvDat"), QStringLiteral("CONVERT To Metric Data"));
    convertAction_->setCheckable(true);
    edit->addSeparator();
    deleteAction_ = addMenuItem(edit, QStringLiteral("DelDat"), QStringLiteral("DELETE This Operations Data"));
    convertAction_->setEnabled(false);
    deleteAction_->setEnabled(false);

    QMenu* unitsMenu = addWindowMenu(QStringLiteral("Units"), QStringLiteral("&Units"));
    inchAction_ = addMenuItem(unitsMenu, QStringLiteral("InchTo"), QStringLiteral("Enter Inch Data"));
    unitsMenu->addSeparator();
    metricAction_ = addMenuItem(unitsMenu, QStringLiteral("MMTo"), QStringLiteral("Enter Metric Data"));
    inchAction_->setCheckable(true);
    metricAction_->setCheckable(true);

    QMenu* operations = addWindowMenu(QStringLiteral("Operations"), QStringLiteral("&Operations"));
    enterDataAction_ = addMenuItem(operations, QStringLiteral("DataOp"), QStringLiteral("ENTER New INCH Data"));
    enterDataAction_->setCheckable(true);
    // The other captions of the units follow once the machine is chosen.
    inchAction_->setChecked(units_ == LengthUnit::Inches);
    metricAction_->setChecked(units_ == LengthUnit::Millimeters);

    connect(convertAction_, &QAction::triggered, this, [this] { convertPressed(); });
    connect(deleteAction_, &QAction::triggered, this, [this] { deletePressed(); });
    connect(inchAction_, &QAction::triggered, this, [this] { unitItemChosen(); });
    connect(metricAction_, &QAction::triggered, this, [this] { unitItemChosen(); });
    connect(enterDataAction_, &QAction::triggered, this, [this] { enterDataToggled(); });
}

// --- Helpers ---

QList<QLineEdit*> SpeedsFeedsWindow::dataBoxes() const {
    return {surfaceSpeedBox_, feedPerToothBox_, toolDiameterBox_, teethBox_,       depthOfCutBox_,
            widthOfCutBox_,   powerConstantBox_, spindleSpeedBox_, feedRateBox_,   removalRateBox_,
            timeInCutBox_,    lengthOfCutBox_,  numberOfCutsBox_, powerBox_};
}

QList<QLineEdit*> SpeedsFeedsWindow::nameBoxes() const { return {toolBox_, toolMaterialBox_, materialBox_}; }

void SpeedsFeedsWindow::stop(const QString& text, int style, QLineEdit* focus) {
    mx::beep();
    showMessage(text, style, QStringLiteral("Mensurex"), this);
    if (focus) focusBox(focus);
}

void SpeedsFeedsWindow::focusBox(QLineEdit* box) { focusWholeText(box); }

void SpeedsFeedsWindow::setBoxText(QLineEdit* box, const QString& text) {
    // The same text again is no change (and raises no change handler).
    if (box->text() != text) writeBoxText(box, text);
}

QComboBox* SpeedsFeedsWindow::listBeneath(QObject* box) const {
    if (box == toolBox_) return toolList_;
    if (box == toolMaterialBox_) return toolMaterialList_;
    if (box == materialBox_) return materialList_;
    return nullptr;
}

bool SpeedsFeedsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client() && event->type() == QEvent::Resize) applyLayout();
    // A locked name box (SAFE mode) opens its list with the keys that open a
    // list; what is picked there then goes as a pick made with the mouse.
    if (event->type() == QEvent::KeyPress) {
        QComboBox* list = listBeneath(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        const bool opens = (key->key() == Qt::Key_Down && (mods == Qt::NoModifier || mods == Qt::AltModifier)) ||
                           (key->key() == Qt::Key_F4 && mods == Qt::NoModifier);
        if (list && opens && !enteringData_) {
            openList(list);
            return true;
        }
    }
    // A result box does not keep the window's shortcuts (Ctrl+C) for itself.
    if (event->type() == QEvent::ShortcutOverride && qobject_cast<QLineEdit*>(watched) &&
        static_cast<QLineEdit*>(watched)->window() == this) {
        const QKeySequence keys(static_cast<QKeyEvent*>(event)->keyCombination());
        for (QAction* a : findChildren<QAction*>())
            if (a->isEnabled() && !a->menu() && a->shortcut() == keys) {
                event->ignore();
                return true;
            }
    }
    return CalculatorFrame::eventFilter(watched, event);
}

void SpeedsFeedsWindow::openList(QComboBox* list) {
    // It opens on the name in use, or on the first name when none is in use
    // (openListsOnShownItem, set up by the frame for every list).
    list->showPopup();
}

// --- Proportional layout ---

void SpeedsFeedsWindow::takeLayoutFractions() {
    Fractions& layout = fractions();
    if (!layout.controls.isEmpty()) return;
    const double fontSize = defaultPointSize();
    int list = 0;
    for (const ControlPlace& place : kLayout) {
        layout.controls << ControlFraction{place.height / kLayoutHeightTwips, place.width / kLayoutWidthTwips,
                                      place.top / kLayoutHeightTwips, place.left / kLayoutWidthTwips};
        layout.fonts << fontSize / kLayoutWidthTwips;
        if (place.kind == Kind::List)
            layout.lists[list++] = {place.left / kLayoutWidthTwips, place.top / kLayoutHeightTwips, place.width / kLayoutWidthTwips};
    }
}

void SpeedsFeedsWindow::applyLayout() {
    const Fractions& layout = fractions();
    if (layout.controls.size() != controls_.size()) return;
    const double clientWidth = pxToTwips(client()->width());
    const double clientHeight = pxToTwips(client()->height());
    // The fonts grow with the width as far as the height gives them room: the
    // labels' heights and the frames' captions follow the height, so a window
    // wider than its first proportions takes the fonts of its height.
    const QSize first = twipsSize(kLayoutWidthTwips, kLayoutHeightTwips);
    const double widthGrowth = double(client()->width()) / first.width();
    const double heightGrowth = double(client()->height()) / first.height();
    const double fontShare = heightGrowth < widthGrowth ? heightGrowth / widthGrowth : 1.0;
    for (int i = 0; i < controls_.size(); ++i) {
        QWidget* widget = controls_[i];
        const ControlFraction& fraction = layout.controls[i];
        if (!qobject_cast<QComboBox*>(widget)) {
            const int width = twipsToPx(clientWidth * fraction.width), height = twipsToPx(clientHeight * fraction.height);
            if (width >= 0 && height >= 0)
                widget->setGeometry(twipsToPx(clientWidth * fraction.left), twipsToPx(clientHeight * fraction.top), width, height);
        }
        const double points = clientWidth * layout.fonts[i] * fontShare;
        if (points > 0) {
            QFont font = QApplication::font();
            font.setPointSizeF(points);
            widget->setFont(font);
        }
        // The stand-in families run wider than the ones the layout was drawn
        // for: a caption longer than its label widens the label to the right.
        if (auto* caption = qobject_cast<QLabel*>(widget); caption && caption->sizeHint().width() > caption->width())
            caption->resize(caption->sizeHint().width(), caption->height());
    }
    // The lists keep the height their font gives them; each overlay box covers
    // its list but the drop-down button.
    const std::pair<QComboBox*, QLineEdit*> lists[4] = {
        {machineList_, nullptr}, {toolList_, toolBox_}, {toolMaterialList_, toolMaterialBox_},
        {materialList_, materialBox_}};
    for (int j = 0; j < 4; ++j) {
        const auto [list, overlay] = lists[j];
        const int width = twipsToPx(clientWidth * layout.lists[j].width);
        if (width < 0) continue;
        list->setGeometry(twipsToPx(clientWidth * layout.lists[j].left), twipsToPx(clientHeight * layout.lists[j].top), width,
                          list->sizeHint().height());
        if (overlay) {
            const int overlayWidth = twipsToPx(pxToTwips(list->width()) - kListButtonTwips);
            if (overlayWidth >= 0) overlay->resize(overlayWidth, list->height());
        }
    }
    for (QLineEdit* box : QList<QLineEdit*>{speedRangeBox_, feedRangeBox_} + dataBoxes())
        box->resize(box->width(), machineList_->height());
}

}  // namespace mx
