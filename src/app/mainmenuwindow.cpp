// The main menu window: start-up, logo, opening animation, buttons, end of the program.
#include "app/mainmenuwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QFocusEvent>
#include <QFrame>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>

#include "widgets/appearance.h"
#include "widgets/calculatorframe.h"
#include "widgets/windownames.h"
#include "base/globals.h"
#include "widgets/picturebox.h"
#include "widgets/platform.h"
#include "widgets/twips.h"
#include "widgets/windows.h"
#include "geometry/window/geometrywindow.h"

namespace mx {

namespace {

struct MenuButton {
    const char* name;
    int topTwips;
    const char* caption;
    QLatin1String target;  // the window it shows; empty for About and Exit
};

// In tab order, top to bottom.
constexpr MenuButton kButtons[] = {
    {"Command1", 240, "&Right Triangles", WindowName::RightTriangle},
    {"Command2", 600, "&Oblique Triangles", WindowName::ObliqueTriangle},
    {"Command3", 960, "&Bolt Circles", WindowName::BoltCircle},
    {"Command4", 1320, "S&ine Plates", WindowName::SinePlate},
    {"Command6", 1680, "Poly&gons", WindowName::Polygon},
    {"Command8", 2040, "Geometr&y", WindowName::Geometry},
    {"Command7", 2400, "&Speeds + Feeds", WindowName::SpeedsFeeds},
    {"Command9", 2760, "&About Mensurex", {}},
    {"Command5", 3120, "&Exit", {}},
};

struct LogoText {
    QRgb color;
    double x, y;
    const char* text;
};

// The product word: four letters down the vertical leg, four under the bottom leg.
constexpr LogoText kLogoWord[] = {
    {qRgb(0, 0, 31), 144, 525, "M"},
    {qRgb(0, 0, 62), 84, 1090, "E"},
    {qRgb(0, 0, 93), 204, 1608, "N"},
    {qRgb(0, 0, 124), 144, 2100, "S"},
    {qRgb(0, 0, 155), 600, 2520, " U  R  E  X"},
};

// True when every corner of the window lies inside the ellipse inscribed in bounds.
bool ellipseCovers(const QRect& bounds, const QRect& window) {
    const double rx = bounds.width() / 2.0;
    const double ry = bounds.height() / 2.0;
    if (rx <= 0 || ry <= 0) return false;
    const double cx = bounds.x() + rx;
    const double cy = bounds.y() + ry;
    const double xs[] = {double(window.left()), double(window.left() + window.width())};
    const double ys[] = {double(window.top()), double(window.top() + window.height())};
    for (double x : xs)
        for (double y : ys) {
            const double dx = (x - cx) / rx;
            const double dy = (y - cy) / ry;
            if (dx * dx + dy * dy > 1.0) return false;
        }
    return true;
}

}  // namespace

std::optional<QStringList> logoVersionNumbers(const QString& titlePrefix) {
    if (titlePrefix.size() < 10) return std::nullopt;
    const QString version = titlePrefix.mid(8, titlePrefix.size() - 10);
    const qsizetype firstDot = version.indexOf(QLatin1Char('.'));
    if (firstDot < 0) return std::nullopt;
    const QString rest = version.mid(firstDot + 1);
    const qsizetype secondDot = rest.indexOf(QLatin1Char('.'));
    if (secondDot < 0) return std::nullopt;
    return QStringList{version.left(firstDot), rest.left(secondDot), rest.mid(secondDot + 1)};
}

MainMenuWindow::MainMenuWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QString(WindowName::MainMenu));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twipsSize(6036, 4152));

    globals().titlePrefix = kTitlePrefix;
    setWindowTitle(globals().titlePrefix + QStringLiteral("Menu"));

    Platform& platform = Platform::get();
    const int height = platform.screenHeightPx();
    if (height <= 480) {
        beep();
        showMessage(QStringLiteral("Mensurex Will Not Function Properly\r\n"
                                   "In Resolutions Less Than 800 x 600"),
                    StylePlain);
        refused_ = true;
        return;
    }
    if (height < 600) {
        beep();
        showMessage(QStringLiteral("This Program Is Best Viewed\r\n"
                                   "In Resolutions Greater Than 800 x 600"),
                    StylePlain);
    }
    globals().screenHeightPx = height;

    buildControls();
    drawLogoTriangle();
    QGuiApplication::clipboard()->clear();

    move((platform.screenWidthPx() - width()) / 2, (height - this->height()) / 2);
    QCoreApplication::processEvents();
}

void MainMenuWindow::buildControls() {
    logoPicture_ = new PictureBox(this);
    logoPicture_->setObjectName(QStringLiteral("Picture1"));
    placeTwips(logoPicture_, 360, 240, 3132, 3612);
    logoPicture_->setBackColor(palette().color(QPalette::Base));
    logoPicture_->setDrawFont(namedFont(QStringLiteral("Impact"), 25.8, true));
    // The logo takes the focus when the window first shows, and on a click or Tab.
    logoPicture_->setFocusPolicy(Qt::StrongFocus);
    logoPicture_->installEventFilter(this);

    // A frame without a caption is a bordered panel. (A caption-less group box
    // looks much the same but loads a bold font for its empty title, a
    // noticeable part of the start-up.)
    buttonFrame_ = new QFrame(this);
    buttonFrame_->setObjectName(QStringLiteral("Frame1"));
    buttonFrame_->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    placeTwips(buttonFrame_, 3876, 132, 1812, 3732);

    QWidget* previous = logoPicture_;
    for (const MenuButton& entry : kButtons) {
        auto* button = new QPushButton(QString::fromLatin1(entry.caption), buttonFrame_);
        button->setObjectName(QString::fromLatin1(entry.name));
        placeTwips(button, 120, entry.topTwips, 1572, 360);
        // No default button: Enter presses only the button that has the focus
        // (outside a dialog a push button answers Enter only when auto-default).
        button->setAutoDefault(true);
        button->setDefault(false);
        setTabOrder(previous, button);
        previous = button;
        if (!entry.target.isEmpty()) {
            const QString target = entry.target;
            connect(button, &QPushButton::clicked, this, [this, target] { showCalculator(target); });
        }
    }
    connect(findChild<QPushButton*>(QStringLiteral("Command9")), &QPushButton::clicked, this,
            &MainMenuWindow::showAbout);
    connect(findChild<QPushButton*>(QStringLiteral("Command5")), &QPushButton::clicked, this,
            &QWidget::close);

    logoPicture_->setFocus();
}

void MainMenuWindow::drawLogoTriangle() {
    const QColor blue(0, 0, 255);
    logoPicture_->line(720, 660, 720, 2460, blue);
    logoPicture_->lineTo(2520, 2460, blue);
    logoPicture_->lineTo(720, 660, blue);

    for (const LogoText& logoText : kLogoWord) {
        logoPicture_->setForeColor(QColor::fromRgb(logoText.color));
        logoPicture_->setCurrentXY(logoText.x, logoText.y);
        logoPicture_->print(QString::fromLatin1(logoText.text));
    }

    // The version runs down the hypotenuse in growing blue; a prefix without a
    // version of three numbers leaves the version out of the logo.
    const auto versionNumbers = logoVersionNumbers(globals().titlePrefix);
    if (!versionNumbers) return;
    const LogoText version[] = {
        {qRgb(0, 0, 51), 1100, 300, nullptr},
        {qRgb(0, 0, 102), 1500, 540, "."},
        {qRgb(0, 0, 153), 1800, 840, nullptr},
        {qRgb(0, 0, 204), 2100, 1080, "."},
        {qRgb(0, 0, 255), 2400, 1500, nullptr},
    };
    logoPicture_->setFontSize(28);
    int nextNumber = 0;
    for (const LogoText& logoText : version) {
        logoPicture_->setForeColor(QColor::fromRgb(logoText.color));
        logoPicture_->setCurrentXY(logoText.x, logoText.y);
        logoPicture_->print(logoText.text ? QString::fromLatin1(logoText.text) : versionNumbers->at(nextNumber++));
    }
}

void MainMenuWindow::animateWindowShape() {
    // The bounds are pixels of the whole window, frame and caption included;
    // the mask is in the window's own coordinates.
    const QPoint frameOffset = geometry().topLeft() - frameGeometry().topLeft();
    int shapeLeft = 205, shapeBottom = 205, shapeRight = 166, shapeTop = 166;
    shapeRects_.clear();
    shapeMasks_.clear();
    ++shapeRuns_;
    for (int step = 1; step <= 5; ++step) {
        shapeLeft += 128;
        shapeBottom += 128;
        shapeRight -= 128;
        shapeTop -= 128;
        // The ellipse inscribed in the rectangle the two corners span, whatever their order.
        const QRect bounds(std::min(shapeLeft, shapeRight), std::min(shapeTop, shapeBottom),
                           std::abs(shapeLeft - shapeRight), std::abs(shapeTop - shapeBottom));
        const QRegion region(bounds.translated(-frameOffset), QRegion::Ellipse);
        shapeRects_ << bounds;
        shapeMasks_ << region;
        setMask(region);
    }
    // The last circle normally takes in the whole window; where it would not,
    // the window is shown whole rather than clipped.
    if (!ellipseCovers(shapeRects_.last(), QRect(frameOffset, size()))) clearMask();
}

bool MainMenuWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == logoPicture_ && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The window coming back to the front is no new focus for the logo,
        // except at its very first showing.
        const bool reactivated =
            reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        if (!reactivated || !animatedOnShow_) {
            animatedOnShow_ = true;
            animateWindowShape();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainMenuWindow::showCalculator(const QString& windowName) {
    hide();
    // A window that cannot be loaded leaves the menu in place.
    if (!Windows::show(windowName)) show();
}

void MainMenuWindow::showAbout() {
    const QString about = QString(WindowName::About);
    if (auto* dialog = qobject_cast<QDialog*>(Windows::get(about))) Platform::get().execDialog(*dialog);
    // Every way out unloads it already; this only makes sure no showing outlives the call.
    if (Windows::ifLoaded(about)) Windows::unload(about);
}

void MainMenuWindow::closeEvent(QCloseEvent* event) {
    if (!refused_) endProgram();
    event->accept();
}

void MainMenuWindow::endProgram() {
    if (ended_) return;
    ended_ = true;
    // Only a run that holds the geometry window's work files, or can take
    // them now, removes them: another run in the same folder may be drawing
    // in them. Where the folder refuses the removal, there is nothing left to
    // clean up and the end goes on.
    GeometryWindow::removeWorkFilesAtEnd();

    Windows::setEnding(true);
    Windows::unloadAllExceptMainMenu();
    reportSettingsNotSavedAtEnd(this);
    Platform::get().quit(0);
}

}  // namespace mx
