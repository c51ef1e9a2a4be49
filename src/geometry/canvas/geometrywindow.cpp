// The geometry window's stand-in: placement, caption, navigation and the life
// of its work file "geometry.dat".
#include "geometry/canvas/geometrywindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>

#include "common/textfile.h"
#include "common/windownames.h"

#include "common/standinnote.h"

namespace mx {

namespace {

const QString kWorkFile = QStringLiteral("geometry.dat");

FrameSpec form17Spec() {
    FrameSpec spec;
    spec.formName = QString(WindowName::Geometry);
    spec.title = QStringLiteral("Geometry");
    spec.clientWidthTwips = 7452;
    spec.clientHeightTwips = 6672;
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
    return spec;
}

}  // namespace

GeometryWindow::GeometryWindow(QWidget* parent) : CalculatorFrame(form17Spec(), parent) {
    PlaceWindow(spec().title);
    // Every load starts from an empty work file, whatever an earlier run left.
    writeTextLines(kWorkFile, {});

    addStandInNote(client(), QStringLiteral("geometry window"));
}

void GeometryWindow::deleteWorkFile() {
    touchFile(kWorkFile);
    QFile::remove(kWorkFile);
}

void GeometryWindow::exitRequested() {
    deleteWorkFile();
    ReturnToMainMenu(false);
}

void GeometryWindow::closeEvent(QCloseEvent* event) {
    deleteWorkFile();
    CalculatorFrame::closeEvent(event);
}

}  // namespace mx
