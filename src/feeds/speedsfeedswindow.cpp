// The speeds-and-feeds window's stand-in: placement, caption and navigation.
#include "feeds/speedsfeedswindow.h"

#include <QAction>
#include <QLabel>

#include "common/globals.h"
#include "common/standinnote.h"

namespace mx {

namespace {

// The one machine of the machine list.
const QString kMachine = QStringLiteral("Mill");

FrameSpec form19Spec() {
    FrameSpec spec;
    spec.formName = QStringLiteral("Form19");
    spec.title = kMachine + QStringLiteral(" Speeds and Feeds");
    spec.clientWidthTwips = 8064;
    spec.clientHeightTwips = 4236;
    spec.menus = FrameSpec::Menus::NavigationOnly;
    spec.fileMenuName = QStringLiteral("File");
    spec.exitItemName = QStringLiteral("Exit");
    spec.navigateItemNames = {{QStringLiteral("Form1"), QStringLiteral("RightTri")},
                              {QStringLiteral("Form2"), QStringLiteral("OblTri")},
                              {QStringLiteral("Form8"), QStringLiteral("BoltC")},
                              {QStringLiteral("Form12"), QStringLiteral("Sin")},
                              {QStringLiteral("Form16"), QStringLiteral("Poly")},
                              {QStringLiteral("Form17"), QStringLiteral("Geom")}};
    spec.itemNames = {{QStringLiteral("Hlp"), QStringLiteral("Help")}};
    return spec;
}

}  // namespace

SpeedsFeedsWindow::SpeedsFeedsWindow(QWidget* parent) : CalculatorFrame(form19Spec(), parent) {
    // The caption puts a blank between the prefix and the machine's name.
    PlaceWindow(QStringLiteral(" ") + spec().title);
    // This window's "&About" item has no action, unlike the other windows'.
    if (QAction* about = action(QStringLiteral("About"))) disconnect(about, nullptr, this, nullptr);

    addStandInNote(client(), QStringLiteral("speeds-and-feeds calculator"));
}

}  // namespace mx
