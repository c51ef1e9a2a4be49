// The speeds-and-feeds window: its controls and menus, the calculation's
// press, the operations lists, the two modes, the unit systems with the data
// conversion, and the proportional layout.
#include "feeds/speedsfeedswindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "common/globals.h"
#include "common/platform.h"
#include "common/twips.h"
#include "common/windownames.h"

namespace mx {

namespace {

using feeds::CuttingBox;
using feeds::UnitSystem;

const QString kTitle = QStringLiteral("Mensurex");
const QString kCaptionSuffix = QStringLiteral(" Speeds and Feeds");
const QString kSafeCaption = QStringLiteral("Operations (Mode: SAFE)");
const QString kEnterCaption = QStringLiteral("Operations (Mode: ENTER DATA)");
const QString kToMetric = QStringLiteral("CONVERT To Metric Data");
const QString kToInch = QStringLiteral("CONVERT To Inch Data");
// The width the drop-down button of a list keeps free of its overlay box; it
// does not scale.
constexpr double kListButtonTwips = 268;
constexpr double kDesignWidthTwips = 8064;
constexpr double kDesignHeightTwips = 4236;

enum class Kind { Frame, Label, Box, List, Button };

// The design layout, in the order of the window's controls. Positions are
// twips in the container (0: the window, n: Frame n).
struct Design {
    const char* name;
    Kind kind;
    int container;
    double left, top, width, height;
    const char* caption;
};

constexpr Design kLayout[] = {
    {"Frame2", Kind::Frame, 0, 120, 60, 4752, 1752, "Operations (Mode: SAFE)"},
    {"Label1", Kind::Label, 2, 480, 240, 612, 192, "Machine"},
    {"Combo1", Kind::List, 2, 180, 480, 1300, 288, ""},
    {"Label2", Kind::Label, 2, 2220, 240, 336, 192, "Tool"},
    {"Combo2", Kind::List, 2, 1740, 480, 1300, 288, ""},
    {"Text17", Kind::Box, 2, 1740, 480, 1032, 288, ""},
    {"Label3", Kind::Label, 2, 3480, 240, 948, 192, "Tool Material"},
    {"Combo3", Kind::List, 2, 3300, 480, 1300, 288, ""},
    {"Text18", Kind::Box, 2, 3300, 480, 1032, 288, ""},
    {"Label4", Kind::Label, 2, 360, 1020, 1296, 192, "Material Being Cut"},
    {"Combo4", Kind::List, 2, 180, 1260, 1716, 288, ""},
    {"Text19", Kind::Box, 2, 180, 1260, 1032, 288, ""},
    {"Label5", Kind::Label, 2, 2280, 1020, 900, 192, "Range: SFM"},
    {"Text1", Kind::Box, 2, 2160, 1260, 1056, 288, ""},
    {"Label6", Kind::Label, 2, 3600, 1020, 876, 192, "Range: FPT"},
    {"Text2", Kind::Box, 2, 3480, 1260, 1056, 288, ""},
    {"Frame1", Kind::Frame, 0, 120, 1920, 4752, 1032, "REQUIRED DATA (Units: INCHES)"},
    {"Label7", Kind::Label, 1, 180, 300, 936, 192, "Choose SFM"},
    {"Text3", Kind::Box, 1, 180, 540, 912, 288, ""},
    {"Label8", Kind::Label, 1, 1320, 300, 912, 192, "Choose FPT"},
    {"Text4", Kind::Box, 1, 1320, 540, 912, 288, ""},
    {"Label9", Kind::Label, 1, 2520, 300, 660, 192, "Tool Dia."},
    {"Text5", Kind::Box, 1, 2460, 540, 912, 288, ""},
    {"Label10", Kind::Label, 1, 3660, 300, 720, 192, "# of Teeth"},
    {"Text6", Kind::Box, 1, 3600, 540, 912, 288, ""},
    {"Frame5", Kind::Frame, 0, 120, 3060, 4752, 1032, "Results"},
    {"Label16", Kind::Label, 5, 360, 300, 360, 192, "RPM"},
    {"Text10", Kind::Box, 5, 180, 540, 672, 288, ""},
    {"Label17", Kind::Label, 5, 1200, 300, 276, 192, "IPM"},
    {"Text11", Kind::Box, 5, 1080, 540, 672, 288, ""},
    {"Label18", Kind::Label, 5, 2100, 300, 372, 192, "MRR"},
    {"Text12", Kind::Box, 5, 1980, 540, 672, 288, ""},
    {"Label19", Kind::Label, 5, 2820, 300, 792, 192, "Time in Cut"},
    {"Text13", Kind::Box, 5, 2880, 540, 672, 288, ""},
    {"Label20", Kind::Label, 5, 3780, 300, 684, 192, "Req. H.P."},
    {"Text16", Kind::Box, 5, 3780, 540, 672, 288, ""},
    {"Frame4", Kind::Frame, 0, 5040, 60, 2892, 1092, "To Calculate Required H.P."},
    {"Label13", Kind::Label, 4, 420, 240, 1908, 192, "Power Constant/HP Factor"},
    {"Text9", Kind::Box, 4, 900, 540, 852, 288, ""},
    {"Frame3", Kind::Frame, 0, 5040, 1260, 2892, 1092, "To Calculate Metal Removal Rate"},
    {"Label11", Kind::Label, 3, 240, 300, 864, 192, "Depth of Cut"},
    {"Text7", Kind::Box, 3, 240, 600, 852, 288, ""},
    {"Label12", Kind::Label, 3, 1620, 300, 840, 192, "Width of Cut"},
    {"Text8", Kind::Box, 3, 1620, 600, 852, 288, ""},
    {"Frame6", Kind::Frame, 0, 5040, 2460, 2892, 1092, "To Calculate Cutting Time"},
    {"Label14", Kind::Label, 6, 240, 300, 912, 192, "Length of Cut"},
    {"Text14", Kind::Box, 6, 240, 600, 852, 288, ""},
    {"Label15", Kind::Label, 6, 1440, 300, 1092, 192, "Number of Cuts"},
    {"Text15", Kind::Box, 6, 1560, 600, 852, 288, ""},
    {"Command1", Kind::Button, 0, 5040, 3660, 1332, 432, "Calculate!"},
    {"Command2", Kind::Button, 0, 6600, 3660, 1332, 432, "Clear &All"},
};

// The fractions of the design layout, taken once per run: every later layout,
// also after the window is closed and opened again, derives from them.
struct ControlFraction {
    double height, width, top, left;
};
struct Fractions {
    QList<ControlFraction> ControlFractions;
    QList<double> FontFractions;
    std::array<double, 12> ComboFractions{};  // lefts / W, tops / H, widths / W of Combo1..4
};
Fractions& fractions() {
    static Fractions f;
    return f;
}

double defaultPointSize() {
    const QFont font = QApplication::font();
    return font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
}

int numberOf(const char* name, const char* prefix) {
    return QString::fromLatin1(name).mid(int(qstrlen(prefix))).toInt();
}

}  // namespace

// --- Load ---

static FrameSpec speedsFeedsSpec() {
    FrameSpec spec;
    spec.formName = QString(WindowName::SpeedsFeeds);
    spec.title = QStringLiteral("Mill") + kCaptionSuffix;
    spec.clientWidthTwips = int(kDesignWidthTwips);
    spec.clientHeightTwips = int(kDesignHeightTwips);
    spec.menus = FrameSpec::Menus::NavigationOnly;
    spec.fileMenuName = QStringLiteral("File");
    spec.exitItemName = QStringLiteral("Exit");
    spec.navigateItemNames = {{QString(WindowName::RightTriangle), QStringLiteral("RightTri")},
                              {QString(WindowName::ObliqueTriangle), QStringLiteral("OblTri")},
                              {QString(WindowName::BoltCircle), QStringLiteral("BoltC")},
                              {QString(WindowName::SinePlate), QStringLiteral("Sin")},
                              {QString(WindowName::Polygon), QStringLiteral("Poly")},
                              {QString(WindowName::Geometry), QStringLiteral("Geom")}};
    spec.itemNames = {{QStringLiteral("Hlp"), QStringLiteral("Help")}};
    // This window's "&About" item has no action, unlike the other windows'.
    spec.aboutShowsWindow = false;
    spec.sizeable = true;
    spec.recordsFocusedBox = false;
    spec.tooltipsFollowText = false;
    return spec;
}

SpeedsFeedsWindow::SpeedsFeedsWindow(QWidget* parent) : CalculatorFrame(speedsFeedsSpec(), parent) {
    buildControls();
    buildMenus();
    GetSizes();
    client()->installEventFilter(this);

    // 1. Placement.
    PlaceWindow(spec().title);
    // 2. The one machine, chosen as the list would choose it.
    Combo1->addItem(feeds::Machines().first().name);
    Combo1->setCurrentIndex(0);
    Combo1_Click();
    // 3. The caption names the machine after a blank.
    setWindowTitle(globals().TitlePrefix + QStringLiteral(" ") + Combo1->currentText() + kCaptionSuffix);
    // 4. Enter anywhere presses Command1.
    setCalculateButton(Command1);
    // 5-8. No conversion yet; the data file exists (the machine choice made
    // it, or said why not) and the tool list is filled.
    ConvDat->setEnabled(false);
    MachName = Combo1->currentText();
    FilCmbos();
    UseSizes();
}

SpeedsFeedsWindow::~SpeedsFeedsWindow() = default;

void SpeedsFeedsWindow::buildControls() {
    frames_[0] = nullptr;
    for (const Design& d : kLayout) {
        QWidget* container = d.container == 0 ? client() : static_cast<QWidget*>(frames_[d.container]);
        const QString name = QString::fromLatin1(d.name);
        const QString caption = QString::fromLatin1(d.caption);
        QWidget* w = nullptr;
        switch (d.kind) {
        case Kind::Frame: {
            auto* frame = new QGroupBox(caption, container);
            frames_[numberOf(d.name, "Frame")] = frame;
            w = frame;
            break;
        }
        case Kind::Label: {
            auto* label = new QLabel(caption, container);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            labels_[numberOf(d.name, "Label")] = label;
            w = label;
            break;
        }
        case Kind::Box: {
            auto* box = new QLineEdit(container);
            texts_[numberOf(d.name, "Text")] = box;
            w = box;
            break;
        }
        case Kind::List: {
            auto* list = new QComboBox(container);
            list->setEditable(false);
            setupPickList(list);
            const int n = numberOf(d.name, "Combo");
            (n == 1 ? Combo1 : n == 2 ? Combo2 : n == 3 ? Combo3 : Combo4) = list;
            if (n > 1) {
                list->setFocusPolicy(Qt::ClickFocus);  // no tab stop
                // The layout places the lists and takes only the height of
                // their size hint: it need not measure thousands of names.
                list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            }
            w = list;
            break;
        }
        case Kind::Button: {
            auto* button = new QPushButton(caption, container);
            (QLatin1String(d.name) == QLatin1String("Command1") ? Command1 : Command2) = button;
            w = button;
            break;
        }
        }
        w->setObjectName(name);
        placeTwips(w, d.left, d.top, d.width, d.height);
        controls_ << w;
    }

    // The inputs and their key filters; pasted text obeys them too.
    KeyFilterOptions options;
    options.filterPaste = true;
    setupInputBox(Text(1), KeyFilterKind::WholeRange, options);
    setupInputBox(Text(2), KeyFilterKind::DecimalRange, options);
    for (int n : {3, 6}) setupInputBox(Text(n), KeyFilterKind::Digit, options);
    for (int n : {4, 5, 7, 8, 9, 14, 15}) setupInputBox(Text(n), KeyFilterKind::Decimal, options);
    for (int n : {17, 18, 19}) {
        setupResultBox(Text(n));  // select all on focus, no key filter
        Text(n)->setReadOnly(true);
        Text(n)->hide();
    }
    Text(1)->setReadOnly(true);
    Text(2)->setReadOnly(true);
    connect(Text(17), &QLineEdit::textChanged, this, [this] { NameBoxChanged(Text(17), Combo2); });
    connect(Text(18), &QLineEdit::textChanged, this, [this] { NameBoxChanged(Text(18), Combo3); });
    connect(Text(19), &QLineEdit::textChanged, this, [this] { NameBoxChanged(Text(19), Combo4); });

    // The results: locked, out of the tab order, with tooltips that say what
    // they hold (in inch words in both systems).
    for (int n : {10, 11, 12, 13, 16}) {
        Text(n)->setReadOnly(true);
        Text(n)->setFocusPolicy(Qt::ClickFocus);
        Text(n)->setAcceptDrops(false);
        Text(n)->installEventFilter(this);
    }
    const std::pair<int, const char*> tips[] = {{16, "Revolutions Per Minute"},
                                                {17, "Inches Per Minute"},
                                                {18, "Metal Removal Rate"},
                                                {20, "Required Horse Power"}};
    for (const auto& [label, tip] : tips) {
        labels_[label]->setToolTip(QString::fromLatin1(tip));
        Text(label == 20 ? 16 : label - 6)->setToolTip(QString::fromLatin1(tip));
    }

    // The tab order: the machine, the names, the ranges, the power constant,
    // the cutting data, then the two buttons.
    QList<QWidget*> order{Combo1};
    for (int n : {17, 18, 19, 1, 2, 9, 3, 4, 5, 6, 7, 8, 14, 15}) order << Text(n);
    order << Command1 << Command2;
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { ClearAll(); });
    // A choice made by the user; a selection made by the program raises nothing.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });
    connect(Combo4, &QComboBox::activated, this, [this] { Combo4_Click(); });
}

void SpeedsFeedsWindow::buildMenus() {
    // The frame gives File, Navigate and Help; this window adds Edit before
    // Navigate, and Units and Operations before Help.
    QMenu* edit = addWindowMenu(QStringLiteral("Edit"), QStringLiteral("&Edit"), QStringLiteral("Navigate"));
    ConvDat = addMenuItem(edit, QStringLiteral("ConvDat"), kToMetric);
    ConvDat->setCheckable(true);
    edit->addSeparator();
    DelDat = addMenuItem(edit, QStringLiteral("DelDat"), QStringLiteral("DELETE This Operations Data"));
    ConvDat->setEnabled(false);
    DelDat->setEnabled(false);

    QMenu* unitsMenu = addWindowMenu(QStringLiteral("Units"), QStringLiteral("&Units"));
    InchTo = addMenuItem(unitsMenu, QStringLiteral("InchTo"), QStringLiteral("Enter Inch Data"));
    unitsMenu->addSeparator();
    MMTo = addMenuItem(unitsMenu, QStringLiteral("MMTo"), QStringLiteral("Enter Metric Data"));
    InchTo->setCheckable(true);
    MMTo->setCheckable(true);
    InchTo->setChecked(true);

    QMenu* operations = addWindowMenu(QStringLiteral("Operations"), QStringLiteral("&Operations"));
    DataOp = addMenuItem(operations, QStringLiteral("DataOp"), QStringLiteral("ENTER New INCH Data"));
    DataOp->setCheckable(true);

    connect(ConvDat, &QAction::triggered, this, [this] { ConvDat_Click(); });
    connect(DelDat, &QAction::triggered, this, [this] { DelDat_Click(); });
    connect(InchTo, &QAction::triggered, this, [this] { InchTo_Click(); });
    connect(MMTo, &QAction::triggered, this, [this] { MMTo_Click(); });
    connect(DataOp, &QAction::triggered, this, [this] { DataOp_Click(); });
}

// --- Helpers ---

UnitSystem SpeedsFeedsWindow::units() const {
    return InchTo->isChecked() ? UnitSystem::Inch : UnitSystem::Metric;
}

QString SpeedsFeedsWindow::unitLetter() const { return QString::fromLatin1(feeds::UnitLetter(units()).data(), 1); }

const feeds::OperationsFile* SpeedsFeedsWindow::operationsFile() const {
    const auto machine = feeds::FindMachine(MachName);
    if (!machine) return nullptr;
    if (!dataFile_ || dataFile_->path() != machine->dataFile) dataFile_.emplace(machine->dataFile);
    return &*dataFile_;
}

const feeds::OperationsIndex& SpeedsFeedsWindow::operations() {
    static const feeds::OperationsIndex none;
    const feeds::OperationsFile* file = operationsFile();
    if (!file) return none;
    QString refusal;
    const feeds::OperationsIndex& index = file->operations(&refusal);
    // Said once for the file as it is: the next change to it is read again.
    if (!refusal.isEmpty())
        stop(QStringLiteral("The operations file \"%1\" could not be read:\r\n%2\r\nIts operations are not "
                            "listed; the file was left as it was.")
                 .arg(file->path(), refusal),
             StyleWarning, nullptr);
    return index;
}

bool SpeedsFeedsWindow::ensureDataFile() {
    const auto file = operationsFile();
    if (!file) return false;
    QString error;
    if (file->ensureExists(&error)) return true;
    stop(QStringLiteral("The operations file \"%1\" could not be created:\r\n%2").arg(file->path(), error),
         StyleCritical, nullptr);
    return false;
}

feeds::OpsRecord SpeedsFeedsWindow::recordOnScreen() const {
    return {unitLetter(), Text(17)->text(), Text(18)->text(), Text(19)->text(),
            Text(1)->text(),  Text(2)->text(),  Text(9)->text()};
}

void SpeedsFeedsWindow::stop(const QString& text, int style, QLineEdit* focus) {
    mx::beep();
    showMessage(text, style, kTitle, this);
    if (focus) focusBox(focus);
}

void SpeedsFeedsWindow::focusBox(QLineEdit* box) {
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

QLineEdit* SpeedsFeedsWindow::cuttingBox(CuttingBox which) const {
    switch (which) {
    case CuttingBox::SpeedRange: return Text(1);
    case CuttingBox::FeedRange: return Text(2);
    case CuttingBox::SurfaceSpeed: return Text(3);
    case CuttingBox::FeedPerTooth: return Text(4);
    case CuttingBox::ToolDiameter: return Text(5);
    case CuttingBox::Teeth: return Text(6);
    case CuttingBox::None: break;
    }
    return nullptr;
}

void SpeedsFeedsWindow::setBoxText(QLineEdit* box, const QString& text) {
    // The same text again is no change (and raises no change handler).
    if (box->text() != text) box->setText(text);
}

void SpeedsFeedsWindow::fillList(QComboBox* list, const feeds::ListItems& items) {
    list->clear();
    list->addItems(items.items);
    // A list given no name in use shows nothing.
    list->setCurrentIndex(items.keptIndex);
}

void SpeedsFeedsWindow::enableDeleteWhenFilled() {
    if (!DataOp->isChecked()) return;
    for (int n : {17, 18, 19, 1, 2})
        if (Text(n)->text().isEmpty()) return;
    DelDat->setEnabled(true);
}

QComboBox* SpeedsFeedsWindow::listBeneath(QObject* box) const {
    if (box == Text(17)) return Combo2;
    if (box == Text(18)) return Combo3;
    if (box == Text(19)) return Combo4;
    return nullptr;
}

bool SpeedsFeedsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client() && event->type() == QEvent::Resize) UseSizes();
    // A locked name box (SAFE mode) opens its list with the keys that open a
    // list; what is picked there then goes as a pick made with the mouse.
    if (event->type() == QEvent::KeyPress) {
        QComboBox* list = listBeneath(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        const bool opens = (key->key() == Qt::Key_Down && (mods == Qt::NoModifier || mods == Qt::AltModifier)) ||
                           (key->key() == Qt::Key_F4 && mods == Qt::NoModifier);
        if (list && opens && static_cast<QLineEdit*>(watched)->isReadOnly()) {
            list->showPopup();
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

// --- The press ---

void SpeedsFeedsWindow::Command1_Click() {
    if (DataOp->isChecked() && !checkNewOperation()) return;
    for (int n : {3, 4, 5, 6}) {
        if (Text(n)->text().isEmpty()) continue;
        if (!runCalculation()) return;
        break;
    }
    if (DataOp->isChecked() && !Combo1->currentText().isEmpty()) {
        bool filled = true;
        for (int n : {17, 18, 19, 1, 2}) filled = filled && !Text(n)->text().isEmpty();
        if (filled && !saveOperation()) return;
    }
    ConvDat->setEnabled(true);
}

bool SpeedsFeedsWindow::checkNewOperation() {
    const std::pair<int, const char*> required[] = {
        {17, "What Type Of Tool? Drill etc."},
        {18, "What Tool Material? High Speed, Carbide etc."},
        {19, "What Material? Stainless-406, Tool Steel-D2 etc."},
        {1, "What Suggested Range For SFM/SMM?"},
        {2, "What Suggested Range For Feed Per Tooth?"}};
    for (const auto& [n, question] : required) {
        if (!Text(n)->text().isEmpty()) continue;
        stop(QString::fromLatin1(question), StyleCritical, Text(n));
        return false;
    }
    // The data file keeps its fields apart by these characters: a name, range
    // or constant holding one would be stored unreadable.
    for (int n : {17, 18, 19, 1, 2, 9}) {
        const QString refused = feeds::RefusedCharacters(Text(n)->text());
        if (refused.isEmpty()) continue;
        stop(feeds::RefusedCharactersMessage(refused), StyleCritical, Text(n));
        return false;
    }
    return true;
}

bool SpeedsFeedsWindow::runCalculation() {
    feeds::CuttingInputs in;
    in.surfaceSpeed = Text(3)->text().toStdString();
    in.feedPerTooth = Text(4)->text().toStdString();
    in.toolDiameter = Text(5)->text().toStdString();
    in.teeth = Text(6)->text().toStdString();
    in.depthOfCut = Text(7)->text().toStdString();
    in.widthOfCut = Text(8)->text().toStdString();
    in.powerConstant = Text(9)->text().toStdString();
    in.lengthOfCut = Text(14)->text().toStdString();
    in.numberOfCuts = Text(15)->text().toStdString();

    if (const auto missing = feeds::MissingInput(in)) {
        stop(QString::fromStdString(missing->text), missing->style, cuttingBox(missing->focus));
        return false;
    }
    CheckItAll();
    if (ChkErr) return false;

    const feeds::CuttingResults out = feeds::Calculate(in, units());
    auto put = [](QLineEdit* box, const std::optional<std::string>& text) {
        if (text) box->setText(QString::fromStdString(*text));
    };
    put(Text(10), out.spindleSpeed);
    put(Text(11), out.feedRate);
    put(Text(12), out.removalRate);
    put(Text(13), out.timeInCut);
    put(Text(9), out.powerConstant);
    put(Text(16), out.power);
    return true;
}

bool SpeedsFeedsWindow::saveOperation() {
    const auto file = operationsFile();
    if (!file) return false;
    QString error;
    if (!file->save(recordOnScreen(), &error)) {
        stop(QStringLiteral("The operation could not be stored: the operations file \"%1\" could not be "
                            "written.\r\n%2\r\nThe file was left as it was.")
                 .arg(file->path(), error),
             StyleCritical, nullptr);
        return false;
    }
    FilCmbos();
    bool noCalculation = true;
    for (int n : {3, 4, 5, 6}) noCalculation = noCalculation && Text(n)->text().isEmpty();
    if (noCalculation) {
        // Ready for the next operation.
        for (int n : {1, 2, 17, 18, 19}) Text(n)->clear();
        focusBox(Text(17));
    }
    return true;
}

void SpeedsFeedsWindow::CheckItAll() {
    ChkErr = false;
    const auto rejection = feeds::CheckRanges(Text(1)->text().toStdString(), Text(2)->text().toStdString(),
                                              Text(3)->text().toStdString(), Text(4)->text().toStdString());
    if (!rejection) return;
    stop(QString::fromStdString(rejection->text), rejection->style, cuttingBox(rejection->focus));
    ChkErr = true;
}

void SpeedsFeedsWindow::FlTxt() {
    const feeds::ProposedValues p =
        feeds::ProposeFromRanges(Text(1)->text().toStdString(), Text(2)->text().toStdString());
    Text(3)->setText(QString::fromStdString(p.surfaceSpeed));
    Text(4)->setText(QString::fromStdString(p.feedPerTooth));
    focusBox(Text(5));
}

// --- Clearing and the modes ---

void SpeedsFeedsWindow::ClearAll() {
    for (int n = 3; n <= 19; ++n) Text(n)->clear();
    for (int n : {17, 18, 19}) {
        Text(n)->raise();
        Text(n)->show();
        if (!DataOp->isChecked()) Text(n)->setReadOnly(true);
    }
    Text(1)->clear();
    Text(2)->clear();
    ConvDat->setEnabled(false);
}

void SpeedsFeedsWindow::DataOp_Click() {
    // Qt has already moved the check mark.
    if (DataOp->isChecked()) {
        ClearAll();
        for (int n : {17, 18, 19}) {
            Text(n)->show();
            Text(n)->setReadOnly(false);
            Text(n)->raise();
        }
        for (int n : {1, 2}) {
            Text(n)->setReadOnly(false);
            Text(n)->clear();
        }
        frames_[2]->setTitle(kEnterCaption);
        focusBox(Text(17));
        Command1->setText(QStringLiteral("Enter Data"));
    } else {
        for (int n : {17, 18, 19}) {
            Text(n)->clear();
            Text(n)->setReadOnly(true);
        }
        for (int n : {1, 2}) {
            Text(n)->clear();
            Text(n)->setReadOnly(true);
        }
        frames_[2]->setTitle(kSafeCaption);
        focusBox(Text(3));
        Command1->setText(QStringLiteral("Calculate!"));
        DelDat->setEnabled(false);
    }
}

void SpeedsFeedsWindow::NameBoxChanged(QLineEdit* box, QComboBox* list) {
    box->setToolTip(box->text());
    list->setToolTip(box->text());
    for (int n = 3; n <= 16; ++n) Text(n)->clear();
}

// --- The lists ---

void SpeedsFeedsWindow::Combo1_Click() {
    ClearAll();
    MachName = Combo1->currentText();
    ensureDataFile();
    ChkMach();
    FilCmbos();
    Combo1->setToolTip(Combo1->currentText());
}

void SpeedsFeedsWindow::FilCmbos() {
    Filling = true;
    const QString names[3] = {Text(17)->text(), Text(18)->text(), Text(19)->text()};
    // The names in use stay listed and chosen; the tools join the first list.
    const QStringList tools = operationsFile() ? operations().tools(unitLetter()) : QStringList();
    fillList(Combo2, feeds::SortedListItems(tools, names[0]));
    fillList(Combo3, feeds::SortedListItems({}, names[1]));
    fillList(Combo4, feeds::SortedListItems({}, names[2]));
    Filling = false;
}

void SpeedsFeedsWindow::SortItOut() {
    Filling = true;
    auto kept = [](const QString& name) { return name.isEmpty() ? std::nullopt : std::optional<QString>(name); };
    const QString toolMaterial = Combo3->currentText();
    const QString material = Combo4->currentText();
    const feeds::OperationsIndex& ops = operations();
    const QString letter = unitLetter();
    const QString tool = Combo2->currentText();
    fillList(Combo3,
             feeds::SortedListItems(tool.isEmpty() ? QStringList() : ops.toolMaterials(letter, tool), kept(toolMaterial)));
    const QString chosenToolMaterial = Combo3->currentText();
    const bool twoChosen = !tool.isEmpty() && !chosenToolMaterial.isEmpty();
    fillList(Combo4, feeds::SortedListItems(twoChosen ? ops.materials(letter, tool, chosenToolMaterial) : QStringList(),
                                            kept(material)));
    const QString chosenMaterial = Combo4->currentText();
    if (!twoChosen || chosenMaterial.isEmpty()) return;
    if (const auto found = ops.find(letter, tool, chosenToolMaterial, chosenMaterial)) {
        Text(1)->setText(found->speedRange);
        Text(2)->setText(found->feedRange);
        if (found->powerConstant) Text(9)->setText(*found->powerConstant);
    }
}

void SpeedsFeedsWindow::Combo2_Click() {
    setBoxText(Text(17), Combo2->currentText());
    Combo2->setToolTip(Text(17)->toolTip());
    Combo3->clear();
    Combo4->clear();
    for (int n : {18, 19, 1, 2}) Text(n)->clear();
    if (!Filling) SortItOut();
    Filling = false;
    enableDeleteWhenFilled();
}

void SpeedsFeedsWindow::Combo3_Click() {
    setBoxText(Text(18), Combo3->currentText());
    Combo3->setToolTip(Text(18)->toolTip());
    Combo4->clear();
    for (int n : {1, 2, 19}) Text(n)->clear();
    if (!Filling) SortItOut();
    Filling = false;
    enableDeleteWhenFilled();
}

void SpeedsFeedsWindow::Combo4_Click() {
    setBoxText(Text(19), Combo4->currentText());
    Combo4->setToolTip(Text(19)->toolTip());
    for (int n : {1, 2}) Text(n)->clear();
    if (!Filling) SortItOut();
    Filling = false;
    if (!DataOp->isChecked()) FlTxt();
    enableDeleteWhenFilled();
}

void SpeedsFeedsWindow::DelDat_Click() {
    if (showMessage(QStringLiteral("Delete This Operations Data?"), StyleYesNoCritical, kTitle, this) !=
        MessageAnswer::Yes)
        return;
    const auto file = operationsFile();
    if (!file) return;
    QString error;
    switch (file->remove(recordOnScreen(), &error)) {
    case feeds::OperationsFile::DeleteOutcome::NotFound:
        stop(QStringLiteral("This operation was not found in %1; nothing was deleted.").arg(file->path()),
             StyleWarning, nullptr);
        return;
    case feeds::OperationsFile::DeleteOutcome::Failed:
        stop(QStringLiteral("The operation could not be deleted: the operations file \"%1\" could not be "
                            "written.\r\n%2\r\nThe file was left as it was.")
                 .arg(file->path(), error),
             StyleCritical, nullptr);
        return;
    case feeds::OperationsFile::DeleteOutcome::Deleted:
        break;
    }
    for (int n : {1, 2, 17, 18, 19}) Text(n)->clear();
    FilCmbos();
    DelDat->setEnabled(false);
}

// --- Unit systems and the conversion ---

void SpeedsFeedsWindow::ChkMach() {
    const bool inch = InchTo->isChecked();
    if (!inch && !MMTo->isChecked()) return;
    auto pick = [inch](const char* inchText, const char* metricText) {
        return QString::fromLatin1(inch ? inchText : metricText);
    };
    frames_[1]->setTitle(pick("REQUIRED DATA (Units: INCHES)", "REQUIRED DATA (Units: METRIC)"));
    frames_[4]->setTitle(pick("To Calculate Required H.P.", "To Calculate Required KW"));
    DataOp->setText(pick("ENTER New INCH Data", "ENTER New METRIC Data"));
    labels_[5]->setText(pick("Range: SFM", "Range: SMM"));
    labels_[6]->setText(QStringLiteral("Range: FPT"));
    labels_[7]->setText(pick("Choose SFM", "Choose SMM"));
    labels_[8]->setText(QStringLiteral("Choose FPT"));
    labels_[9]->setText(QStringLiteral("Tool Dia."));
    labels_[10]->setEnabled(true);
    Text(6)->setEnabled(true);
    labels_[12]->setText(QStringLiteral("Width of Cut"));
    Text(8)->setReadOnly(false);
    labels_[13]->setText(pick("Power Constant/HP Factor", "Power Constant/KW Factor"));
    labels_[17]->setText(pick("IPM", "MPM"));
    labels_[20]->setText(pick("Req. H.P.", "Req. KW"));
    ConvDat->setText(inch ? kToMetric : kToInch);
    UseSizes();  // a longer caption widens its label
}

void SpeedsFeedsWindow::InchTo_Click() {
    // Qt has toggled the item: its new mark is the opposite of the old one,
    // so choosing the checked item switches too.
    MMTo->setChecked(!InchTo->isChecked());
    unitsSwitched();
}

void SpeedsFeedsWindow::MMTo_Click() {
    InchTo->setChecked(!MMTo->isChecked());
    unitsSwitched();
}

void SpeedsFeedsWindow::unitsSwitched() {
    ChkMach();
    if (!ConvDat->isChecked()) ClearAll();
    ConvDat->setChecked(false);
    FilCmbos();
}

void SpeedsFeedsWindow::ConvertData() {
    std::optional<feeds::Conversion> direction;
    if (ConvDat->text() == kToMetric) direction = feeds::Conversion::ToMetric;
    else if (ConvDat->text() == kToInch) direction = feeds::Conversion::ToInch;
    if (!direction) return;
    const feeds::ConvertibleValues before{Text(3)->text(), Text(4)->text(),  Text(5)->text(),  Text(7)->text(),
                                          Text(8)->text(), Text(9)->text(), Text(14)->text(), Text(15)->text()};
    const feeds::ConvertibleValues after = feeds::ConvertValues(before, *direction);
    setBoxText(Text(3), after.surfaceSpeed);
    setBoxText(Text(4), after.feedPerTooth);
    setBoxText(Text(5), after.toolDiameter);
    setBoxText(Text(7), after.depthOfCut);
    setBoxText(Text(8), after.widthOfCut);
    setBoxText(Text(9), after.powerConstant);
    setBoxText(Text(14), after.lengthOfCut);
}

void SpeedsFeedsWindow::ConvTxt() {
    std::optional<feeds::Conversion> direction;
    if (!InchTo->isChecked()) direction = feeds::Conversion::ToMetric;
    else if (!MMTo->isChecked()) direction = feeds::Conversion::ToInch;
    if (!direction) return;
    if (const auto ranges = feeds::ConvertRanges(Text(1)->text(), Text(2)->text(), *direction)) {
        Text(1)->setText(ranges->speedRange);
        Text(2)->setText(ranges->feedRange);
    }
}

void SpeedsFeedsWindow::ConvDat_Click() {
    ConvDat->setChecked(true);
    ConvertData();
    if (ConvDat->text() == kToMetric) {
        InchTo->setChecked(false);
        MMTo->setChecked(true);
    } else if (ConvDat->text() == kToInch) {
        InchTo->setChecked(true);
        MMTo->setChecked(false);
    }
    ChkMach();
    ConvTxt();
    FlTxt();
    PressCalculate();
    ConvDat->setChecked(false);
}

// --- Proportional layout ---

void SpeedsFeedsWindow::GetSizes() {
    Fractions& f = fractions();
    if (!f.ControlFractions.isEmpty()) return;
    const double fontSize = defaultPointSize();
    int combo = 0;
    for (const Design& d : kLayout) {
        f.ControlFractions << ControlFraction{d.height / kDesignHeightTwips, d.width / kDesignWidthTwips,
                                              d.top / kDesignHeightTwips, d.left / kDesignWidthTwips};
        f.FontFractions << fontSize / kDesignWidthTwips;
        if (d.kind == Kind::List) {
            f.ComboFractions[combo] = d.left / kDesignWidthTwips;
            f.ComboFractions[4 + combo] = d.top / kDesignHeightTwips;
            f.ComboFractions[8 + combo] = d.width / kDesignWidthTwips;
            ++combo;
        }
    }
}

void SpeedsFeedsWindow::UseSizes() {
    const Fractions& f = fractions();
    if (f.ControlFractions.size() != controls_.size()) return;
    const double W = pxToTwips(client()->width());
    const double H = pxToTwips(client()->height());
    for (int i = 0; i < controls_.size(); ++i) {
        QWidget* w = controls_[i];
        const ControlFraction& c = f.ControlFractions[i];
        if (!qobject_cast<QComboBox*>(w)) {
            const int width = twipsToPx(W * c.width), height = twipsToPx(H * c.height);
            if (width >= 0 && height >= 0)
                w->setGeometry(twipsToPx(W * c.left), twipsToPx(H * c.top), width, height);
        }
        const double points = W * f.FontFractions[i];
        if (points > 0) {
            QFont font = QApplication::font();
            font.setPointSizeF(points);
            w->setFont(font);
        }
        // The stand-in families run wider than the ones the layout was drawn
        // for: a caption longer than its label widens the label to the right.
        if (auto* caption = qobject_cast<QLabel*>(w); caption && caption->sizeHint().width() > caption->width())
            caption->resize(caption->sizeHint().width(), caption->height());
    }
    // The lists keep the height their font gives them; each overlay box covers
    // its list but the drop-down button.
    QComboBox* lists[4] = {Combo1, Combo2, Combo3, Combo4};
    QLineEdit* overlays[4] = {nullptr, Text(17), Text(18), Text(19)};
    for (int j = 0; j < 4; ++j) {
        QComboBox* list = lists[j];
        const int width = twipsToPx(W * f.ComboFractions[8 + j]);
        if (width < 0) continue;
        list->setGeometry(twipsToPx(W * f.ComboFractions[j]), twipsToPx(H * f.ComboFractions[4 + j]), width,
                          list->sizeHint().height());
        if (QLineEdit* overlay = overlays[j]) {
            const int overlayWidth = twipsToPx(pxToTwips(list->width()) - kListButtonTwips);
            if (overlayWidth >= 0) overlay->resize(overlayWidth, list->height());
        }
    }
    for (int n = 1; n <= 16; ++n) Text(n)->resize(Text(n)->width(), Combo1->height());
}

}  // namespace mx
