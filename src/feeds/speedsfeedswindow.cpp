// The speeds-and-feeds window's stand-in: placement, caption and navigation.
#include "feeds/speedsfeedswindow.h"

#include <QAction>
#include <QLabel>

#include "common/globals.h"
#include "common/windownames.h"
#include "common/standinnote.h"

namespace mx {

namespace {

// The one machine of the machine list.
const QString kMachine = QStringLiteral("Mill");

FrameSpec form19Spec() {
    FrameSpec spec;
    spec.formName = QString(WindowName::SpeedsFeeds);
    spec.title = kMachine + QStringLiteral(" Speeds and Feeds");
    spec.clientWidthTwips = 8064;
    spec.clientHeightTwips = 4236;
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
    return spec;
}

}  // namespace

SpeedsFeedsWindow::SpeedsFeedsWindow(QWidget* parent) : CalculatorFrame(form19Spec(), parent) {
    // The caption puts a blank between the prefix and the machine's name.
    PlaceWindow(QStringLiteral(" ") + spec().title);

    addStandInNote(client(), QStringLiteral("speeds-and-feeds calculator"));
}

}  // namespace mx
