// The program's start-up and run: window registry, main menu, event loop.
#include "app/application.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>

#include "app/aboutwindow.h"
#include "app/fontwarmup.h"
#include "app/mainmenuwindow.h"
#include "widgets/appearance.h"
#include "widgets/platform.h"
#include "widgets/windownames.h"
#include "widgets/roundnumbersdialog.h"
#include "widgets/windows.h"
#include "feeds/speedsfeedswindow.h"
#include "geometry/window/geometrywindow.h"
#include "shop/sineplatewindow.h"
#include "shop/polygonwindow.h"
#include "shop/boltcirclewindow.h"
#include "base/filesizelimit.h"
#include "base/globals.h"
#include "base/numbertext.h"
#include "triangles/oblique/obliqueresults.h"
#include "triangles/oblique/obliquetrianglewindow.h"
#include "triangles/right/rightresults.h"
#include "triangles/right/righttrianglewindow.h"

namespace mx {

namespace {
template <typename Window>
void registerWindow(QLatin1String name) {
    Windows::registerWindow(name, [] { return new Window; });
}

// The installed desktop entry's name (mensurex.desktop), and the icon it names,
// built into the program so its windows show it wherever it runs from.
const QString kDesktopFileName = QStringLiteral("mensurex");
const QString kIconResource = QStringLiteral(":/icons/mensurex.svg");

// Gives the program's windows their icon once the main menu has painted for
// the first time. Reading the SVG loads the icon engine and renders it at each
// size the window system asks for, several million instructions the menu need
// not wait for: it shows first, and its icon follows a moment later.
class IconAfterFirstPaint : public QObject {
public:
    explicit IconAfterFirstPaint(QWidget* menu) : QObject(menu) { menu->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                QApplication::setWindowIcon(QIcon(kIconResource));
                deleteLater();
            });
        }
        return false;
    }
};

// Exit status of a start refused for too small a screen.
constexpr int kRefusedExitStatus = 1;
}  // namespace

void registerAllWindows() {
    // A new window is registered here and, when the Navigate menus list it,
    // given its place in the catalogue below.
    registerWindow<MainMenuWindow>(WindowName::MainMenu);
    registerWindow<RightTriangleWindow>(WindowName::RightTriangle);
    registerWindow<ObliqueTriangleWindow>(WindowName::ObliqueTriangle);
    registerWindow<BoltCircleWindow>(WindowName::BoltCircle);
    registerWindow<SinePlateWindow>(WindowName::SinePlate);
    registerWindow<PolygonWindow>(WindowName::Polygon);
    Windows::registerWindow(WindowName::Geometry, [] { return GeometryWindow::create(); });
    registerWindow<SpeedsFeedsWindow>(WindowName::SpeedsFeeds);
    // The sine-plate window's decimal-places dialog stays loaded for the run
    // once shown, whether its owner is closed and loaded again or not.
    Windows::registerWindow(WindowName::SinePlateRoundNumbers, [] {
        return new RoundNumbersDialog(RoundNumbersCopy::SinePlate, nullptr,
                                      {[] { return QString::number(globals().sinePlateRounding); },
                                       [](const QString& places) {
                                           globals().sinePlateRounding = placesFromSetting(places.toStdString());
                                       }});
    });
    // The About window belongs to the window that shows it, so it stays in
    // front of it and out of the task bar.
    Windows::registerWindow(WindowName::About,
                            [] { return new AboutWindow(QApplication::activeWindow()); });

    WindowCatalogue catalogue;
    catalogue.mainMenu = WindowName::MainMenu;
    catalogue.about = WindowName::About;
    // Leaving for the geometry or speeds-and-feeds window skips the save step.
    catalogue.navigate = {
        {WindowName::RightTriangle, QStringLiteral("TriR"), QStringLiteral("&Right Triangles"), Qt::Key_R, true},
        {WindowName::ObliqueTriangle, QStringLiteral("Obl"), QStringLiteral("&Oblique Triangles"), Qt::Key_O, true},
        {WindowName::BoltCircle, QStringLiteral("BoltHoles"), QStringLiteral("&Bolt Circles"), Qt::Key_B, true},
        {WindowName::SinePlate, QStringLiteral("Sines"), QStringLiteral("S&ine Plates"), Qt::Key_I, true},
        {WindowName::Polygon, QStringLiteral("Poly"), QStringLiteral("Poly&gons"), Qt::Key_G, true},
        {WindowName::Geometry, QStringLiteral("Geometry"), QStringLiteral("Geometr&y"), Qt::Key_Y, false},
        {WindowName::SpeedsFeeds, QStringLiteral("SpdFd"), QStringLiteral("Spee&ds + Feeds"), Qt::Key_D, false},
    };
    Windows::setCatalogue(catalogue);
}

void resetProgramState() {
    Windows::destroyAll();
    GeometryWindow::releaseWorkFiles();
    resetGlobals();
    right::resetResults();
    oblique::resetResults();
}

QWidget* startMainMenu() {
    QApplication::setOrganizationName(QStringLiteral("Mensurex"));
    QApplication::setApplicationName(QStringLiteral("Mensurex"));
    // The program ends only through the main menu's end of the program, which
    // lets every window save first.
    QApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setDesktopFileName(kDesktopFileName);
    installAppearance();
    registerAllWindows();

    auto* menu = qobject_cast<MainMenuWindow*>(Windows::get(WindowName::MainMenu));
    if (!menu || menu->refused()) {
        Windows::destroyAll();
        return nullptr;
    }
    new IconAfterFirstPaint(menu);
    // A quit that waited for a dialog to return ends the program as the
    // main menu's close does: every window unloads and saves first.
    setProgramEnd([] {
        if (QWidget* mainMenu = Windows::ifLoaded(WindowName::MainMenu)) mainMenu->close();
    });
    menu->show();
    return menu;
}

int runEventLoop() {
    const int status = QApplication::exec();
    Windows::destroyAll();
    // The lock outlives every window, so that the end's removal of the work
    // files and the windows' own happen before another run may take them.
    GeometryWindow::releaseWorkFiles();
    return status;
}

int runApplication(int argc, char** argv) {
    // Before anything is written (the font cache among the first): a save
    // past a file-size limit is refused, and the program goes on.
    keepRunningPastFileSizeLimits();
    FontWarmUp fonts;
    QApplication app(argc, argv);
    fonts.finish();
    if (!startMainMenu()) return kRefusedExitStatus;
    return runEventLoop();
}

}  // namespace mx
