// The program's start-up and run: window registry, main menu, event loop.
#include "app/application.h"

#include <QApplication>

#include "app/mainmenuwindow.h"
#include "app/aboutwindow.h"
#include "common/appearance.h"
#include "common/windows.h"
#include "feeds/speedsfeedswindow.h"
#include "geometry/canvas/geometrywindow.h"
#include "shop/sineplatewindow.h"
#include "shop/polygonwindow.h"
#include "shop/boltcirclewindow.h"
#include "triangles/oblique/obliquetrianglewindow.h"
#include "triangles/right/righttrianglewindow.h"

namespace mx {

namespace {
template <typename Window>
void registerForm(const char* name) {
    Windows::registerWindow(QString::fromLatin1(name), [] { return new Window; });
}

// Exit status of a start refused for too small a screen.
constexpr int kRefusedExitStatus = 1;
}  // namespace

void registerAllWindows() {
    registerForm<MainMenuWindow>("Form11");
    registerForm<RightTriangleWindow>("Form1");
    registerForm<ObliqueTriangleWindow>("Form2");
    registerForm<BoltCircleWindow>("Form8");
    registerForm<SinePlateWindow>("Form12");
    registerForm<PolygonWindow>("Form16");
    registerForm<GeometryWindow>("Form17");
    registerForm<SpeedsFeedsWindow>("Form19");
    // The About window belongs to the window that shows it, so it stays in
    // front of it and out of the task bar.
    Windows::registerWindow(QStringLiteral("Form7"),
                            [] { return new AboutWindow(QApplication::activeWindow()); });
}

QWidget* startMainMenu() {
    QApplication::setOrganizationName(QStringLiteral("Mensurex"));
    QApplication::setApplicationName(QStringLiteral("Mensurex"));
    // The program ends only through the main menu's end of the program, which
    // lets every window save first.
    QApplication::setQuitOnLastWindowClosed(false);
    installAppearance();
    registerAllWindows();

    auto* menu = qobject_cast<MainMenuWindow*>(Windows::get(QStringLiteral("Form11")));
    if (!menu || menu->refused()) {
        Windows::destroyAll();
        return nullptr;
    }
    menu->show();
    return menu;
}

int runApplication(int argc, char** argv) {
    QApplication app(argc, argv);
    if (!startMainMenu()) return kRefusedExitStatus;
    const int status = QApplication::exec();
    Windows::destroyAll();
    return status;
}

}  // namespace mx
