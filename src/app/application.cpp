// The program's start-up and run: window registry, main menu, event loop.
#include "app/application.h"

#include <QApplication>

#include "app/form11.h"
#include "app/form7.h"
#include "common/appearance.h"
#include "common/windows.h"
#include "feeds/form19.h"
#include "geometry/canvas/form17.h"
#include "shop/form12.h"
#include "shop/form16.h"
#include "shop/form8.h"
#include "triangles/oblique/form2.h"
#include "triangles/right/form1.h"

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
    registerForm<Form11>("Form11");
    registerForm<Form1>("Form1");
    registerForm<Form2>("Form2");
    registerForm<Form8>("Form8");
    registerForm<Form12>("Form12");
    registerForm<Form16>("Form16");
    registerForm<Form17>("Form17");
    registerForm<Form19>("Form19");
    // The About window belongs to the window that shows it, so it stays in
    // front of it and out of the task bar.
    Windows::registerWindow(QStringLiteral("Form7"),
                            [] { return new Form7(QApplication::activeWindow()); });
}

QWidget* startMainMenu() {
    QApplication::setOrganizationName(QStringLiteral("Mensurex"));
    QApplication::setApplicationName(QStringLiteral("Mensurex"));
    // The program ends only through the main menu's end of the program, which
    // lets every window save first.
    QApplication::setQuitOnLastWindowClosed(false);
    installAppearance();
    registerAllWindows();

    auto* menu = qobject_cast<Form11*>(Windows::get(QStringLiteral("Form11")));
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
