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
#include "geometry/canvas/toolicons.h"
#include "geometry/canvas/drawingscrollbar.h"
#include "geometry/model/intersections.h"
#include "geometry/model/unitconversion.h"

namespace mx {

using namespace geometry;

namespace {

const QString kTitle = QStringLiteral("Geometry");
const QString kMessageTitle = QStringLiteral("Mensurex");
const QString kPlaceIt = QStringLiteral("&Place It");

const QColor kNormalColor(0, 0, 255);
const QColor kCrossHairColor(150, 150, 150);

// The designed client area and drawing area, in twips.
constexpr double kClientWidth = 7452;
constexpr double kClientHeight = 6672;
constexpr double kPictureTop = 2640;
constexpr double kPictureHeight = 3444;
constexpr double kTwipsPerInch = 1440;

// Entry boxes hold at most a record field; the entity-number boxes a 16-bit number.
constexpr int kEntryLength = kMaxValueLength;
constexpr int kNumberLength = 5;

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
    static const QRegularExpression re(QStringLiteral("^-?[0-9]*\\.?[0-9]+$"));
    return text.size() <= kEntryLength && re.match(text).hasMatch();
}
bool completeUnsigned(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^[0-9]*\\.?[0-9]+$"));
    return text.size() <= kEntryLength && re.match(text).hasMatch();
}

// The characters a box admits, whatever way they come; the key filters judge
// the keys, Place It the whole text.
QValidator* charactersValidator(const QString& pattern, QObject* parent) {
    return new QRegularExpressionValidator(QRegularExpression(pattern), parent);
}

template <typename W>
W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

QLabel* newLabel(QWidget* parent, int n, const QString& text, double l, double t, double w,
                 double h) {
    auto* label = named(new QLabel(text, parent), QStringLiteral("Label%1").arg(n));
    placeTwips(label, l, t, w, h);
    return label;
}

void setChecked(QRadioButton* option, bool checked) {
    // An exclusive option cannot be unselected by itself.
    const bool exclusive = option->autoExclusive();
    option->setAutoExclusive(false);
    option->setChecked(checked);
    option->setAutoExclusive(exclusive);
}

// Held from the first load of the window to the end of the run.
std::unique_ptr<QLockFile>& workFilesLock() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

}  // namespace

QString GeometryWindow::workFilesLockPath() {
    const QByteArray dir = QDir::current().canonicalPath().toUtf8();
    const QByteArray key = QCryptographicHash::hash(dir, QCryptographicHash::Sha1).toHex().left(16);
    return QDir::tempPath() + QStringLiteral("/mensurex-geometry-") + QString::fromLatin1(key) +
           QStringLiteral(".lock");
}

void GeometryWindow::releaseWorkFiles() { workFilesLock().reset(); }

void GeometryWindow::removeWorkFilesAtEnd() {
    const auto& lock = workFilesLock();
    if (!lock || !lock->isLocked()) return;
    GeometryStore().removeWorkFile();
}

GeometryWindow* GeometryWindow::create() {
    auto& lock = workFilesLock();
    if (!lock || !lock->isLocked()) {
        lock = std::make_unique<QLockFile>(workFilesLockPath());
        // Only a lock whose program has ended is stale, however old it is.
        lock->setStaleLockTime(0);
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

GeometryWindow::GeometryWindow(QWidget* parent) : CalculatorFrame(frameSpec(), parent) {
    // GetPboxData: the space below the drawing area in the designed layout.
    PBoxBottomGap = static_cast<float>((kClientHeight - (kPictureTop + kPictureHeight)) / kTwipsPerInch);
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
    QWidget* c = client();

    auto newFrame = [&](int n, const QString& caption, QWidget* parent, double l, double t,
                        double w, double h) {
        auto* f = named(new QGroupBox(caption, parent), QStringLiteral("Frame%1").arg(n));
        placeTwips(f, l, t, w, h);
        frames_.insert(n, f);
        return f;
    };
    auto newBox = [&](int n, QWidget* parent, double l, double t, double w) {
        auto* b = named(new QLineEdit(parent), QStringLiteral("Text%1").arg(n));
        placeTwips(b, l, t, w, 288);
        boxes_.insert(n, b);
        return b;
    };
    auto newCommand = [&](int n, const QString& caption, QWidget* parent, double l, double t,
                          double w, double h) {
        auto* b = named(new QPushButton(caption, parent), QStringLiteral("Command%1").arg(n));
        placeTwips(b, l, t, w, h);
        b->setAutoDefault(false);
        commands_.insert(n, b);
        return b;
    };
    auto newOption = [&](int n, const QString& caption, QWidget* parent, double l, double t,
                         double w) {
        auto* o = named(new QRadioButton(caption, parent), QStringLiteral("Option%1").arg(n));
        placeTwips(o, l, t, w, 252);
        options_.insert(n, o);
        return o;
    };
    auto newCombo = [&](int n, QWidget* parent, double l, double t, double w) {
        auto* cb = named(new QComboBox(parent), QStringLiteral("Combo%1").arg(n));
        placeTwips(cb, l, t, w, 288);
        combos_.insert(n, cb);
        setupPickList(cb);
        return cb;
    };
    auto keepLabel = [&](QLabel* l) { labels_.insert(l->objectName().mid(5).toInt(), l); };
    // One row of "X:" and "Y:" with their boxes, from left; the labels stand
    // 30 twips below the boxes' top.
    auto xyRow = [&](QWidget* panel, int xLabel, int xBox, int yLabel, int yBox, double left,
                     double boxTop, double boxWidth) {
        keepLabel(newLabel(panel, xLabel, QStringLiteral("X:"), left, boxTop + 30, 240, 252));
        newBox(xBox, panel, left + 240, boxTop, boxWidth);
        const double yLeft = left + 240 + boxWidth + 140;
        keepLabel(newLabel(panel, yLabel, QStringLiteral("Y:"), yLeft, boxTop + 30, 240, 252));
        newBox(yBox, panel, yLeft + 240, boxTop, boxWidth);
    };

    // Circle panel.
    QGroupBox* f1 = newFrame(1, QStringLiteral("Create a Diameter"), c, 360, 720, 5172, 1572);
    keepLabel(newLabel(f1, 1, QStringLiteral("Place Center at:"), 240, 300, 1800, 252));
    xyRow(f1, 2, 1, 3, 2, 240, 690, 1300);
    keepLabel(newLabel(f1, 4, QStringLiteral("Diameter:"), 3660, 420, 1300, 252));
    newBox(3, f1, 3660, 690, 1300);
    check2_ = named(new QCheckBox(QStringLiteral("This is the Radius."), f1), QStringLiteral("Check2"));
    placeTwips(check2_, 240, 1140, 2600, 288);

    // Line panel.
    QGroupBox* f2 = newFrame(2, QStringLiteral("Create a Line"), c, 360, 720, 5172, 1572);
    keepLabel(newLabel(f2, 5, QStringLiteral("Line Starts at"), 120, 420, 1200, 252));
    xyRow(f2, 6, 6, 7, 7, 1380, 390, 1300);
    keepLabel(newLabel(f2, 8, QStringLiteral("Line Ends at"), 120, 840, 1200, 252));
    xyRow(f2, 9, 8, 10, 9, 1380, 810, 1300);
    check1_ = named(new QCheckBox(QStringLiteral("Begin next line here."), f2), QStringLiteral("Check1"));
    placeTwips(check1_, 120, 1200, 2600, 288);

    // Point panel.
    QGroupBox* f3 = newFrame(3, QStringLiteral("Create a Point"), c, 360, 720, 5172, 1572);
    keepLabel(newLabel(f3, 17, QStringLiteral("Locate Point At:"), 240, 360, 1800, 252));
    xyRow(f3, 18, 10, 19, 11, 240, 780, 1500);

    // Connect panel.
    QGroupBox* f4 = newFrame(4, QStringLiteral("Connect Two Entities"), c, 360, 720, 5172, 1572);
    QGroupBox* f5 = newFrame(5, QStringLiteral("Connect"), f4, 60, 200, 1860, 1320);
    QGroupBox* f6 = newFrame(6, QStringLiteral("To"), f4, 1980, 200, 1860, 1320);
    QGroupBox* f7 = newFrame(7, QStringLiteral("Keep"), f4, 3900, 200, 1200, 1320);
    const QStringList firstCaptions = {QStringLiteral("&Circle"), QStringLiteral("&Line"),
                                       QStringLiteral("P&oint")};
    const QStringList secondCaptions = {QStringLiteral("C&ircle"), QStringLiteral("Li&ne"),
                                        QStringLiteral("Poin&t")};
    for (int i = 0; i < 3; ++i) {
        newOption(1 + i, firstCaptions[i], f5, 100, 280 + i * 340, 960);
        newBox(12 + i, f5, 1080, 260 + i * 340, 700);
        newOption(4 + i, secondCaptions[i], f6, 100, 280 + i * 340, 960);
        newBox(15 + i, f6, 1080, 260 + i * 340, 700);
    }
    for (int i = 0; i < 4; ++i)
        newCommand(4 + i, QString(), f7, 90 + (i % 2) * 540, 300 + (i / 2) * 480, 480, 372);

    // Circle Tangent to Angle panel.
    QGroupBox* f8 = newFrame(8, QStringLiteral("Circle Tangent to  Angle"), c, 360, 720, 5172, 1572);
    QGroupBox* f9 = newFrame(9, QStringLiteral("Circle:"), f8, 120, 200, 2000, 1320);
    newOption(7, QStringLiteral("Diameter"), f9, 120, 360, 1000);
    newOption(8, QStringLiteral("Radius"), f9, 120, 780, 1000);
    newBox(4, f9, 1140, 540, 780);
    keepLabel(newLabel(f8, 24, QStringLiteral("Lines"), 2280, 300, 1200, 252));
    newCombo(1, f8, 2280, 600, 1500);
    QGroupBox* f11 = newFrame(11, QStringLiteral("Keep"), f8, 3900, 200, 1200, 1320);
    for (int i = 0; i < 4; ++i)
        newCommand(17 + i, QString(), f11, 90 + (i % 2) * 540, 300 + (i / 2) * 480, 480, 372);

    // Extend panel.
    QGroupBox* f10 = newFrame(10, QStringLiteral("Extend Lines to Intersection"), c, 360, 720, 5172, 1572);
    keepLabel(newLabel(f10, 27, QStringLiteral("Potential Intersections:"), 300, 420, 1596, 192));
    newCombo(2, f10, 2160, 420, 972);
    keepLabel(newLabel(f10, 28, QStringLiteral("Will Intersect At:"), 300, 1020, 1116, 192));
    QLineEdit* text5 = newBox(5, f10, 1500, 960, 2052);
    text5->setReadOnly(true);
    text5->setFocusPolicy(Qt::NoFocus);

    // Show, Hide, Delete panel.
    QGroupBox* f12 = newFrame(12, QStringLiteral("Show, Hide, Delete Entities"), c, 360, 720, 5172, 1572);
    for (int i = 0; i < 6; ++i) newCombo(3 + i, f12, 120 + i * 840, 360, 780);
    newOption(9, QStringLiteral("Show Only"), f12, 120, 900, 1300);
    newOption(10, QStringLiteral("Hide Only"), f12, 1560, 900, 1300);
    newOption(11, QStringLiteral("Delete"), f12, 3000, 900, 1100);
    newCommand(16, QStringLiteral("Reset"), f12, 4200, 840, 840, 372);

    // The command column.
    newCommand(1, kPlaceIt, c, 5760, 840, 1332, 372);
    newCommand(2, QStringLiteral("&Remove"), c, 5760, 1440, 1332, 372);
    newCommand(13, QStringLiteral("&Keep All"), c, 5760, 1440, 1332, 372);
    newCommand(3, QStringLiteral("C&ancel"), c, 5760, 2040, 1332, 372);
    const double mirrorLefts[] = {5700, 6060, 6420, 6780};
    const int mirrors[] = {8, 10, 11, 12};
    for (int i = 0; i < 4; ++i) newCommand(mirrors[i], QString(), c, mirrorLefts[i], 1200, 372, 252);
    keepLabel(newLabel(c, 34, QStringLiteral("Keep"), 6180, 660, 390, 195));
    newCommand(14, QStringLiteral("All"), c, 6540, 1800, 372, 252);
    newCommand(15, QStringLiteral("Cancel"), c, 5880, 1800, 672, 252);

    // Read-outs.
    keepLabel(newLabel(c, 20, QStringLiteral("Position:  X"), 720, 2400, 1000, 228));
    keepLabel(newLabel(c, 21, QString(), 1740, 2340, 1200, 288));
    keepLabel(newLabel(c, 22, QStringLiteral("Y"), 3000, 2400, 300, 228));
    keepLabel(newLabel(c, 23, QString(), 3360, 2400, 900, 228));
    keepLabel(newLabel(c, 25, QStringLiteral("Scale:"), 4320, 2400, 700, 228));
    keepLabel(newLabel(c, 26, QString(), 5040, 2400, 1300, 228));
    keepLabel(newLabel(c, 15, QStringLiteral("Zoom Factor"), 420, 6480, 1050, 228));
    keepLabel(newLabel(c, 16, QString(), 1500, 6480, 700, 228));
    keepLabel(newLabel(c, 11, QStringLiteral("Scroll X Position"), 2280, 6480, 1300, 228));
    keepLabel(newLabel(c, 13, QString(), 3600, 6480, 1000, 228));
    keepLabel(newLabel(c, 12, QStringLiteral("Scroll Y Position"), 4920, 6480, 1300, 228));
    keepLabel(newLabel(c, 14, QString(), 6240, 6480, 1000, 228));

    // The drawing area and its companions.
    picture2_ = named(new QWidget(c), QStringLiteral("Picture2"));
    placeTwips(picture2_, 1560, 2640, 4452, 3132);
    picture_ = named(new GeometryCanvas(c), QStringLiteral("Picture1"));
    placeTwips(picture_, 420, kPictureTop, 6444, kPictureHeight);
    // The vertical bar's high end (the top of the drawing) is at its top.
    vScroll_ = named(new DrawingScrollBar(Qt::Vertical, c), QStringLiteral("VScroll1"));
    placeTwips(vScroll_, 6844, 2580, 252, 3492);
    hScroll_ = named(new DrawingScrollBar(Qt::Horizontal, c), QStringLiteral("HScroll1"));
    placeTwips(hScroll_, 420, 6060, 6492, 252);
    newCommand(9, QStringLiteral("+"), c, 6840, 6060, 252, 252)->setToolTip(QStringLiteral("Maximize"));
    picture2_->lower();

    // Entry boxes: the frame's key filters, the Part's message styles.
    auto entry = [&](int n, KeyFilterKind kind, int style, const QString& chars, int length) {
        QLineEdit* b = box(n);
        KeyFilterOptions options;
        options.messageStyle = style;
        setupInputBox(b, kind, options);
        b->setMaxLength(length);
        b->setValidator(charactersValidator(chars, b));
    };
    const QString signedChars = QStringLiteral("[-0-9.]*");
    const QString decimalChars = QStringLiteral("[0-9.]*");
    entry(1, KeyFilterKind::SignedDecimal, StyleWarning, signedChars, kEntryLength);
    for (int n : {2, 6, 7, 8, 9, 10, 11})
        entry(n, KeyFilterKind::SignedDecimal, StylePlain, signedChars, kEntryLength);
    for (int n : {3, 4}) entry(n, KeyFilterKind::Decimal, StylePlain, decimalChars, kEntryLength);
    for (int n = 12; n <= 17; ++n)
        entry(n, KeyFilterKind::Digit, StylePlain, QStringLiteral("[0-9]*"), kNumberLength);

    setCalculateButton(command(1));
    connect(command(1), &QPushButton::clicked, this, [this] { PlaceIt(); });
    connect(check2_, &QCheckBox::clicked, this, [this](bool checked) {
        label(4)->setText(checked ? QStringLiteral("Radius:") : QStringLiteral("Diameter:"));
    });
    connect(check1_, &QCheckBox::clicked, this, [this](bool checked) { check1Clicked(checked); });
    connect(combo(1), &QComboBox::activated, this, [this] {
        if (frame(8)->isVisible()) box(4)->setFocus();
    });
    connect(combo(2), &QComboBox::activated, this, [this] { combo2Click(); });
    connect(hScroll_, &QScrollBar::valueChanged, this, [this](int v) { hScrollChanged(v); });
    connect(vScroll_, &QScrollBar::valueChanged, this, [this](int v) { vScrollChanged(v); });
    connectConstructionSignals();
    fitCaptions();
}

void GeometryWindow::fitCaptions() {
    // The system's stand-in for the designed font may be wider than the
    // designed widths allow: a label too narrow for its caption is widened.
    for (QLabel* l : std::as_const(labels_))
        if (!l->text().isEmpty() && l->sizeHint().width() > l->width())
            l->resize(l->sizeHint().width(), l->height());
    // The meeting point's box steps right of "Will Intersect At:", keeping its right edge.
    QLineEdit* meeting = box(5);
    const int clear = label(28)->geometry().right() + 1 + twipsToPx(60);
    if (meeting->x() < clear) {
        const int right = meeting->geometry().right();
        meeting->setGeometry(clear, meeting->y(), right - clear + 1, meeting->height());
    }
}

void GeometryWindow::buildToolbar() {
    toolbar_ = named(new QToolBar(client()), QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setIconSize({24, 24});
    toolbar_->setGeometry(0, 0, client()->width(), 40);
    struct Button {
        const char* key;
        const char* tip;
        bool tool;
    };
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
        toolButtons_.insert(key, a);
        connect(a, &QAction::triggered, this, [this, key] { toolbarClicked(key); });
    }
}

void GeometryWindow::buildMenus() {
    QMenu* file = menu(QStringLiteral("File"));
    QAction* exit = action(QStringLiteral("Exit"));
    connect(addMenuItem(file, QStringLiteral("NewGeo"), QStringLiteral("New"), {}, exit),
            &QAction::triggered, this, [this] {
                NewStuff();
                setWindowTitle(globals().TitlePrefix + kTitle);
            });
    addMenuItem(file, QStringLiteral("OpenIt"), QStringLiteral("Open"),
                QKeySequence(Qt::CTRL | Qt::Key_Z), exit);
    addMenuItem(file, QStringLiteral("SaveAs"), QStringLiteral("Save As"),
                QKeySequence(Qt::CTRL | Qt::Key_V), exit);
    file->insertSeparator(exit)->setObjectName(QStringLiteral("Sep1"));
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
    connect(noNums, &QAction::triggered, this, [this] { PaintAll(); });

    QMenu* units = addWindowMenu(QStringLiteral("Units"), QStringLiteral("&Units"));
    QAction* inchTo = addMenuItem(units, QStringLiteral("InchTo"), QStringLiteral("Scale In Inches"));
    units->addSeparator()->setObjectName(QStringLiteral("Sep5"));
    QAction* mm = addMenuItem(units, QStringLiteral("MM"), QStringLiteral("Scale In Millimeters"));
    inchTo->setCheckable(true);
    mm->setCheckable(true);
    // The check mark changes only through the switch, which may refuse.
    connect(inchTo, &QAction::triggered, this, [this, inchTo](bool) {
        inchTo->setChecked(!inchTo->isChecked());
        switchUnit(LengthUnit::Inches);
    });
    connect(mm, &QAction::triggered, this, [this, mm](bool) {
        mm->setChecked(!mm->isChecked());
        switchUnit(LengthUnit::Millimeters);
    });

    QMenu* geom = addWindowMenu(QStringLiteral("Geom"), QStringLiteral("Geometry"));
    addMenuItem(geom, QStringLiteral("GeoRpt"), QStringLiteral("Report"));
}

void GeometryWindow::load() {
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
    picture_->setScale(0, 0, kInchScaleWidth, kInchScaleHeight);
    picture_->clear();
    CrossHairs();

    for (int n : {2, 3, 4, 8, 10, 12}) {
        frame(n)->hide();
        frame(n)->setEnabled(false);
    }
    label(13)->setText(QString::number(hScroll_->value()));
    label(14)->setText(QString::number(vScroll_->value()));
    label(16)->setText(QStringLiteral("0"));
    action(QStringLiteral("RemoveIt"))->setEnabled(false);
    toolButtons_.value(QStringLiteral("Connect"))->setEnabled(false);
    toolButtons_.value(QStringLiteral("Delete"))->setEnabled(false);
    toolButtons_.value(QStringLiteral("Circle"))->setChecked(true);
    command(2)->hide();
    command(3)->hide();
    action(QStringLiteral("SaveAs"))->setEnabled(false);
    for (int n = 12; n <= 17; ++n) {
        box(n)->hide();
        box(n)->setReadOnly(true);
    }
    command(9)->hide();
    EntityFound = false;
    for (int n : {4, 5, 6, 7, 17, 18, 19, 20}) command(n)->setEnabled(false);
    setChecked(option(7), true);
    setChecked(option(9), true);
    label(26)->setText(QStringLiteral("Inches"));
    action(QStringLiteral("InchTo"))->setChecked(true);
    command(1)->setText(kPlaceIt);
    for (int n : {8, 10, 11, 12, 13, 14, 15}) command(n)->hide();
    label(34)->hide();
    for (int n = 1; n <= 8; ++n) combo(n)->setCurrentIndex(-1);

    loading_ = false;
    UsePBoxData();
}

// --- Drawing ---

double GeometryWindow::pointMargin() const {
    if (isChecked(QStringLiteral("InchTo"))) return kPointMarkInches;
    if (isChecked(QStringLiteral("MM"))) return kPointMarkMillimeters;
    return 0;
}

void GeometryWindow::CrossHairs() {
    const float l = picture_->scaleLeft(), t = picture_->scaleTop();
    const float w = picture_->scaleWidth(), h = picture_->scaleHeight();
    picture_->drawLine(w / 2, t, w / 2, t + h, kCrossHairColor, true);
    picture_->drawLine(l, h / 2, l + w, h / 2, kCrossHairColor, true);
}

void GeometryWindow::CircleStuff() {
    const EntityArrays& a = store_.arrays();
    const bool numbers = !isChecked(QStringLiteral("NoNums"));
    for (int i = 0; i < a.circleCount; i += kCircleSlot) {
        const double x = a.circleData[i], y = a.circleData[i + 1], r = a.circleData[i + 2];
        pickEntity(EntityKind::Circle, i);
        bool labelled = true;
        if (shownByFilter(a.circleData[i + 3], &labelled)) picture_->drawCircle(x, y, r, drawColor_);
        if (numbers && labelled) picture_->print(x - r, y, numberText(a.circleData[i + 3]) + QLatin1Char(' '));
    }
}

void GeometryWindow::LineStuff() {
    const EntityArrays& a = store_.arrays();
    const bool numbers = !isChecked(QStringLiteral("NoNums"));
    for (int i = 0; i < a.lineCount; i += kLineSlot) {
        const double x1 = a.lineData[i], y1 = a.lineData[i + 1];
        const double x2 = a.lineData[i + 2], y2 = a.lineData[i + 3];
        pickEntity(EntityKind::Line, i);
        bool labelled = true;
        if (shownByFilter(a.lineData[i + 4], &labelled)) picture_->drawLine(x1, y1, x2, y2, drawColor_);
        if (numbers && labelled)
            picture_->print(x1 - (x1 - x2) / 2, y1 - (y1 - y2) / 2,
                            numberText(a.lineData[i + 4]) + QLatin1Char(' '));
    }
}

void GeometryWindow::drawPointMark(double x, double y, const QColor& color) {
    const double s = pointMargin();
    picture_->drawLine(x - s, y + s, x + s, y - s, color);
    picture_->drawLine(x + s, y + s, x - s, y - s, color);
}

void GeometryWindow::PointStuff() {
    const EntityArrays& a = store_.arrays();
    const bool numbers = !isChecked(QStringLiteral("NoNums"));
    for (int i = 0; i < a.pointCount; i += kPointSlot) {
        const double x = a.pointData[i], y = a.pointData[i + 1];
        pickEntity(EntityKind::Point, i);
        bool labelled = true;
        if (shownByFilter(a.pointData[i + 2], &labelled)) drawPointMark(x, y, drawColor_);
        if (numbers && labelled) picture_->print(x, y, numberText(a.pointData[i + 2]) + QLatin1Char(' '));
    }
}

void GeometryWindow::drawEntities() {
    CrossHairs();
    CircleStuff();
    LineStuff();
    PointStuff();
}

void GeometryWindow::PaintAll() {
    picture_->clear();
    drawEntities();
}

void GeometryWindow::ClearShowHide() {
    ShowHideActive = false;
    for (int n = 3; n <= 8; ++n) combo(n)->clear();
    drawEntities();
}

// --- View ---

PictureOffset GeometryWindow::offset() const {
    return PictureOffset::fromScale(picture_->scaleWidth(), picture_->scaleHeight());
}

void GeometryWindow::reloadArrays() {
    const StoreResult loaded = store_.reload(offset());
    if (!loaded && QFile::exists(store_.workFilePath())) reportWorkFile(loaded.error);
}

void GeometryWindow::ReDraw() {
    reloadArrays();
    PaintAll();
}

void GeometryWindow::GetExtents() {
    ext_ = measureExtents(store_.arrays(), pointMargin(), ext_);
}

void GeometryWindow::setScrollRanges(const ScrollRanges& r) {
    hScroll_->setRange(r.hMin, r.hMax);
    // The vertical bar's Min is its high end, shown at the top.
    vScroll_->setRange(r.vMax, r.vMin);
}

bool GeometryWindow::GetScrollVals() {
    HalfScaleHeight = picture_->scaleHeight() / 2;
    HalfScaleWidth = picture_->scaleWidth() / 2;
    const auto ranges = scrollRanges(ext_, HalfScaleWidth, HalfScaleHeight);
    if (!ranges) return false;
    setScrollRanges(*ranges);
    return true;
}

Fit::Outcome GeometryWindow::FitIt() {
    const auto cannotFit = [this] {
        mx::beep();
        showMessage(QStringLiteral("Cannot fit the view to the drawing."), StyleWarning,
                    kMessageTitle, this);
        return Fit::Outcome::Failed;
    };
    if (!GetScrollVals()) return cannotFit();
    label(16)->setText(QStringLiteral("0"));
    const Fit fit = fitView(ext_, HalfScaleWidth, HalfScaleHeight);
    if (fit.outcome == Fit::Outcome::Failed) return cannotFit();
    if (fit.outcome != Fit::Outcome::Fitted) return fit.outcome;
    picture_->setScaleSize(fit.scaleWidth, fit.scaleHeight);
    vScroll_->setValue(fit.centreY);
    hScroll_->setValue(fit.centreX);
    ReDraw();
    return fit.outcome;
}

Fit::Outcome GeometryWindow::FitToExtents() {
    GetExtents();
    const Fit::Outcome outcome = FitIt();
    ExtentsZero();
    return outcome;
}

void GeometryWindow::WidenScroll() {
    GetExtents();
    GetScrollVals();
    ExtentsZero();
}

void GeometryWindow::hScrollChanged(int value) {
    toolButtons_.value(QStringLiteral("Delete"))->setEnabled(false);
    command(2)->hide();
    command(1)->setEnabled(true);
    picture_->setScaleLeft(static_cast<float>(value));
    PaintAll();
    label(13)->setText(QString::number(value));
}

void GeometryWindow::vScrollChanged(int value) {
    toolButtons_.value(QStringLiteral("Delete"))->setEnabled(false);
    command(2)->hide();
    command(1)->setEnabled(true);
    picture_->setScaleTop(static_cast<float>(value));
    PaintAll();
    label(14)->setText(QString::number(value));
}

void GeometryWindow::showZoom() {
    label(16)->setText(numberText(ZoomFactor) + QLatin1Char('x'));
}

// --- Layout ---

bool GeometryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client() && event->type() == QEvent::Resize && !loading_) {
        toolbar_->setGeometry(0, 0, client()->width(), toolbar_->height());
        if (command(9)->text() == QLatin1String("-")) leaveEnlargedLayout();
        UsePBoxData();
    }
    clearReadOutOver(watched, event);
    return CalculatorFrame::eventFilter(watched, event);
}

void GeometryWindow::UsePBoxData() {
    command(9)->setText(QStringLiteral("+"));
    for (const char* key : {"Circle", "Line", "Point", "Connect", "CircTan", "PotInt", "ID"})
        toolButtons_.value(QString::fromLatin1(key))->setEnabled(true);
    // Connect needs two entities to join.
    connectToolFromFile();
    if (pxToTwips(Platform::get().screenHeightPx()) <= 7200) return;

    const double scaleHeight = pxToInches(client()->height());
    const double h = scaleHeight - PBoxBottomGap - 1.75;
    if (h > 0) placeInches(picture_, 0.278, 1.75, h / PBoxAspect, h);
    const QRect p = picture_->geometry();
    vScroll_->setGeometry(p.right() + 1, p.top(), vScroll_->width(), p.height());
    hScroll_->setGeometry(p.left(), p.bottom() + 1, p.width(), hScroll_->height());
    for (int n : {20, 21, 22, 23, 25, 26})
        label(n)->move(label(n)->x(), twipsToPx(1.583 * kTwipsPerInch));
    const int lowerTop = p.bottom() + 1 + twipsToPx(0.275 * kTwipsPerInch);
    for (int n : {11, 12, 13, 14, 15, 16}) label(n)->move(label(n)->x(), lowerTop);
    command(9)->move(hScroll_->geometry().right() + 1, vScroll_->geometry().bottom() + 1);
    picture2_->setGeometry(p);

    reloadArrays();
    PaintAll();
    command(1)->setEnabled(true);
    command(9)->setText(QStringLiteral("+"));
    for (int n : {1, 2, 3, 4, 8, 10, 12}) frame(n)->move(frame(n)->x(), twipsToPx(0.5 * kTwipsPerInch));
    command(1)->show();
    command(9)->setVisible(screenHeightShare() >= 0.9f);
}

// --- Tools and panels ---

void GeometryWindow::KillCaptions() {
    PickKind = 0;
    command(3)->hide();
    for (int n = 1; n <= 6; ++n) setChecked(option(n), false);
    for (int n = 12; n <= 17; ++n) {
        box(n)->clear();
        box(n)->setReadOnly(true);
        box(n)->hide();
    }
    for (int n : {4, 5, 6, 7, 17, 18, 19, 20}) {
        command(n)->setText(QString());
        command(n)->setEnabled(false);
    }
    for (int n : {8, 10, 11, 12}) command(n)->setText(QString());
    label(34)->hide();
    for (int n : {8, 10, 11, 12, 13, 14, 15}) command(n)->hide();
}

void GeometryWindow::CancelIt() {
    PickKind = PickedNumber = PickStep = 0;
    toolButtons_.value(QStringLiteral("Delete"))->setEnabled(false);
    command(2)->hide();
    command(3)->hide();
    command(13)->hide();
    action(QStringLiteral("RemoveIt"))->setEnabled(false);
    command(1)->setEnabled(true);
    KillCaptions();
    picture_->clear();
    drawColor_ = kNormalColor;
    PickWindowMode = false;
    drawEntities();
}

void GeometryWindow::showPanel(QGroupBox* panel) {
    for (int n : {1, 2, 3, 4, 8, 10, 12}) {
        const bool shown = frame(n) == panel;
        frame(n)->setVisible(shown);
        frame(n)->setEnabled(shown);
    }
}

void GeometryWindow::toolbarClicked(const QString& key) {
    toolButtons_.value(QStringLiteral("Delete"))->setEnabled(false);
    command(2)->hide();
    command(1)->setText(kPlaceIt);

    struct Tool {
        const char* key;
        int panel;
        int focus;  // box number; 0 none, -2 Combo2
    };
    static const Tool tools[] = {{"Point", 3, 10}, {"Circle", 1, 3},   {"Line", 2, 6},
                                 {"Connect", 4, 0}, {"CircTan", 8, 4}, {"PotInt", 10, -2},
                                 {"ID", 12, 0}};
    for (const Tool& t : tools) {
        if (key != QLatin1String(t.key)) continue;
        toolButtons_.value(key)->setChecked(true);
        CancelIt();
        if (key != QLatin1String("ID")) ClearShowHide();
        showPanel(frame(t.panel));
        if (t.focus > 0) box(t.focus)->setFocus();
        if (t.focus == -2) combo(2)->setFocus();
        if (key == QLatin1String("CircTan") || key == QLatin1String("PotInt")) FindAng();
        if (key == QLatin1String("ID")) {
            FillLists();
            if (option(9)->isChecked())
                command(1)->setText(QStringLiteral("&Show"));
            else if (option(10)->isChecked())
                command(1)->setText(QStringLiteral("H&ide"));
            else if (option(11)->isChecked())
                command(1)->setText(QStringLiteral("&Delete"));
        }
        return;
    }

    if (key == QLatin1String("Zoom") || key == QLatin1String("UnZoom")) {
        const bool in = key == QLatin1String("Zoom");
        const float w = picture_->scaleWidth(), h = picture_->scaleHeight();
        const auto width = in ? zoomedInWidth(w) : zoomedOutWidth(w);
        if (!width) {
            mx::beep();
            showMessage(in ? QStringLiteral("Maximum Zoom!") : QStringLiteral("Minimum UnZoom!"),
                        StylePlain, kMessageTitle, this);
            return;
        }
        picture_->setScaleSize(*width, in ? h / 2 : h * 2);
        ReDraw();
        ZoomFactor += in ? 2 : -2;
        showZoom();
    } else if (key == QLatin1String("Fit")) {
        ZoomFactor = 0;
        FitToExtents();
    } else if (key == QLatin1String("Delete")) {
        RemoveStuff();
    }
}

void GeometryWindow::connectToolFromFile() {
    const auto lines = store_.readRecords();
    if (lines) toolButtons_.value(QStringLiteral("Connect"))->setEnabled(lines->size() >= 2);
}

void GeometryWindow::CheckStuff() {
    const auto count = store_.checkStuff();
    if (!count) return;
    if (const auto enabled = GeometryStore::connectToolEnabled(*count))
        toolButtons_.value(QStringLiteral("Connect"))->setEnabled(*enabled);
}

bool GeometryWindow::rebuildIntersectionLists(QStringList* lineRecords) {
    const auto lists = rebuildIntersections(store_);
    if (!lists) return false;
    if (lineRecords) *lineRecords = lists->lineRecords;
    QComboBox* crossing = combo(1);
    QComboBox* potential = combo(2);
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
    if (potential->currentIndex() >= 0) combo2Click();
    if (crossing->currentIndex() >= 0 && frame(8)->isVisible()) box(4)->setFocus();
    return true;
}

void GeometryWindow::combo2Click() {
    box(5)->setText(meetingPointText(combo(2)->currentText()));
}

// --- Place It ---

void GeometryWindow::refuse(const QString& text, int style, QLineEdit* focus, bool empty) {
    mx::beep();
    showMessage(text, style, kMessageTitle, this);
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
    if (!notTangentPending_) return;
    notTangentPending_ = false;
    mx::beep();
    showMessage(QStringLiteral("Some candidates are not tangent: the circles overlap, or the point lies inside "
                               "the circle."),
                StyleWarning, kMessageTitle, this);
}

bool GeometryWindow::completeSize(const QString& text) { return completeUnsigned(text); }

bool GeometryWindow::storeEntity(const NewEntity& entity) {
    const StoreResult stored = store_.append({entity});
    if (!stored) reportStoreFailure(stored);
    return stored.ok;
}

bool GeometryWindow::placeCircle(PictureOffset off) {
    QLineEdit* xBox = box(1);
    QLineEdit* yBox = box(2);
    QLineEdit* sizeBox = box(3);
    const double size = numericValue(sizeBox->text());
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
    const double r = check2_->isChecked() ? size : size / 2;
    const NewEntity circle =
        placedCircle(store_.lastNumber() + 1, r, xBox->text(), yBox->text(), off);
    if (!storeEntity(circle)) return false;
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
    for (int i = 0; i < 4; ++i) {
        QLineEdit* b = box(6 + i);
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
    picture_->print((numericValue(texts[0]) + numericValue(texts[2])) / 2 + off.halfWidth,
                    (numericValue(texts[1]) + numericValue(texts[3])) / 2 + off.halfHeight,
                    numberText(line.number) + QLatin1Char(' '));
    if (check1_->isChecked()) {
        box(6)->setText(box(8)->text());
        box(7)->setText(box(9)->text());
        box(8)->clear();
        box(9)->clear();
        box(8)->setFocus();
    } else {
        box(6)->setFocus();
    }
    FindAng();
    return true;
}

bool GeometryWindow::placePoint(PictureOffset off) {
    QLineEdit* xBox = box(10);
    QLineEdit* yBox = box(11);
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
    if (!storeEntity(point)) return false;
    drawPointMark(point.slot[0], point.slot[1], drawColor_);
    picture_->print(point.slot[0], point.slot[1], numberText(point.number) + QLatin1Char(' '));
    xBox->setFocus();
    return true;
}

void GeometryWindow::PlaceIt() {
    const EntityArrays& a = store_.arrays();
    auto full = [this](const QString& text, std::initializer_list<int> boxes) {
        mx::beep();
        showMessage(text, StyleWarning, kMessageTitle, this);
        for (int n : boxes) box(n)->clear();
    };
    if (frame(1)->isVisible() && a.circleCount + kCircleSlot > kMaxCircles * kCircleSlot) {
        full(QStringLiteral("Sorry. Only 12 Circles Can Be Created!"), {3, 1, 2});
        return;
    }
    if (frame(2)->isVisible() && a.lineCount + kLineSlot > kMaxLines * kLineSlot) {
        full(QStringLiteral("Sorry. Only 14 Lines Can Be Created!"), {6, 7, 8, 9});
        return;
    }
    if (frame(3)->isVisible() && a.pointCount + kPointSlot > kMaxPoints * kPointSlot) {
        full(QStringLiteral("Sorry. Only 14 Points Can Be Created!"), {10, 11});
        return;
    }
    const PictureOffset off = offset();

    drawColor_ = kNormalColor;
    for (int n : {4, 5, 6, 7, 8, 10, 11, 12}) command(n)->setText(QString());
    label(34)->hide();
    for (int n : {8, 10, 11, 12}) command(n)->hide();

    if (frame(1)->isVisible() && !placeCircle(off)) return;
    if (frame(2)->isVisible() && !placeLine(off)) return;
    if (frame(3)->isVisible() && !placePoint(off)) return;
    if (frame(4)->isVisible() && !placeConnect()) return;
    if (frame(8)->isVisible() && !placeCircTan()) return;
    if (frame(10)->isVisible() && !placeExtend()) return;
    if (frame(12)->isVisible() && !placeShowHide()) return;

    CheckStuff();
    action(QStringLiteral("RemoveIt"))->setEnabled(false);
    toolButtons_.value(QStringLiteral("Zoom"))->setEnabled(true);
    toolButtons_.value(QStringLiteral("UnZoom"))->setEnabled(true);
    action(QStringLiteral("SaveAs"))->setEnabled(true);
    if (isChecked(QStringLiteral("AutoFit"))) {
        ZoomFactor = 0;
        FitToExtents();
    } else {
        WidenScroll();
    }
}

void GeometryWindow::check1Clicked(bool checked) {
    if (checked) {
        for (int n = 6; n <= 9; ++n) {
            if (!completeSigned(box(n)->text())) {
                box(n)->setFocus();
                return;
            }
        }
        box(6)->setText(box(8)->text());
        box(7)->setText(box(9)->text());
        box(8)->clear();
        box(9)->clear();
        box(8)->setFocus();
    } else if (!box(6)->text().isEmpty() && !box(7)->text().isEmpty()) {
        box(8)->setFocus();
    }
}

// --- New drawing, units, leaving ---

void GeometryWindow::NewStuff() {
    const StoreResult emptied = store_.startEmpty();
    if (!emptied) reportWorkFile(emptied.error);
    ZoomFactor = 0;
    ExtentsZero();
    HalfScaleHeight = HalfScaleWidth = 0;
    drawColor_ = QColor(0, 0, 0);
    RemoveWindowMode = PickWindowMode = false;
    action(QStringLiteral("SaveAs"))->setEnabled(false);
    PickedNumber = PickStep = 0;
    picture_->setScale(0, 0, kInchScaleWidth, kInchScaleHeight);
    label(16)->setText(QStringLiteral("0"));
    vScroll_->setValue(0);
    hScroll_->setValue(0);
    setScrollRanges({});
    action(QStringLiteral("RemoveIt"))->setEnabled(false);
    toolButtons_.value(QStringLiteral("Delete"))->setEnabled(false);
    command(2)->hide();
    command(3)->hide();
    command(13)->hide();
    for (int n : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}) box(n)->clear();
    // A new drawing offers no candidates and no pick from the old one.
    KillCaptions();
    picture_->clear();
    CrossHairs();
    command(1)->setEnabled(true);
    ShowHideActive = false;
    for (int n = 1; n <= 8; ++n) combo(n)->clear();
    action(QStringLiteral("MM"))->setChecked(false);
    action(QStringLiteral("InchTo"))->setChecked(true);
    label(26)->setText(QStringLiteral("Inches"));
}

void GeometryWindow::switchUnit(LengthUnit unit) {
    const bool toInches = unit == LengthUnit::Inches;
    QAction* target = action(toInches ? QStringLiteral("InchTo") : QStringLiteral("MM"));
    QAction* other = action(toInches ? QStringLiteral("MM") : QStringLiteral("InchTo"));
    if (target->isChecked()) return;
    // A drawing left by Exit has no work file until something is placed.
    if (!QFile::exists(store_.workFilePath())) touchFile(store_.workFilePath());
    QString error;
    const auto records = store_.readRecords(&error);
    if (!records) {
        reportWorkFile(error);
        return;
    }
    for (const QString& line : *records)
        if (line.isEmpty()) return;
    const float oldLeft = picture_->scaleLeft(), oldTop = picture_->scaleTop();
    const float oldWidth = picture_->scaleWidth(), oldHeight = picture_->scaleHeight();
    const QString oldUnit = label(26)->text();
    target->setChecked(true);
    other->setChecked(false);
    if (toInches)
        picture_->setScale(0, 0, kInchScaleWidth, kInchScaleHeight);
    else
        picture_->setScale(0, 0, kMillimeterScaleWidth, kMillimeterScaleHeight);
    label(26)->setText(toInches ? QStringLiteral("Inches") : QStringLiteral("Millimeters"));

    const StoreResult converted = convertWorkFile(store_, unit, offset());
    if (!converted) {
        // The work file keeps the old unit, and so does the window.
        target->setChecked(false);
        other->setChecked(true);
        picture_->setScale(oldLeft, oldTop, oldWidth, oldHeight);
        label(26)->setText(oldUnit);
        ReDraw();
        reportStoreFailure(converted);
        return;
    }
    FitToExtents();
    FindAng();
}

void GeometryWindow::exitRequested() {
    NewStuff();
    store_.removeWorkFile();
    ReturnToMainMenu(false);
}

void GeometryWindow::closeEvent(QCloseEvent* event) {
    NewStuff();
    store_.removeWorkFile();
    CalculatorFrame::closeEvent(event);
}

}  // namespace mx
