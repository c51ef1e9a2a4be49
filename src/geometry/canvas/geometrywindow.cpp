// The geometry window's stand-in: placement, caption, navigation and the life
// of its work file "geometry.dat".
#include "geometry/canvas/geometrywindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>

#include "common/textfile.h"

#include "common/standinnote.h"

namespace mx {

namespace {

const QString kWorkFile = QStringLiteral("geometry.dat");

FrameSpec form17Spec() {
    FrameSpec spec;
    spec.formName = QStringLiteral("Form17");
    spec.title = QStringLiteral("Geometry");
    spec.clientWidthTwips = 7452;
    spec.clientHeightTwips = 6672;
    spec.menus = FrameSpec::Menus::NavigationOnly;
    spec.fileMenuName = QStringLiteral("File");
    spec.exitItemName = QStringLiteral("Exit");
    spec.navigateItemNames = {{QStringLiteral("Form1"), QStringLiteral("RightTri")},
                              {QStringLiteral("Form2"), QStringLiteral("Oblique")},
                              {QStringLiteral("Form8"), QStringLiteral("BoltCirc")},
                              {QStringLiteral("Form12"), QStringLiteral("Sines")},
                              {QStringLiteral("Form16"), QStringLiteral("Polygons")}};
    spec.itemNames = {{QStringLiteral("Hlp"), QStringLiteral("Help")}};
    return spec;
}

}  // namespace

GeometryWindow::GeometryWindow(QWidget* parent) : CalculatorFrame(form17Spec(), parent) {
    PlaceWindow(spec().title);
    // Every load starts from an empty work file, whatever an earlier run left.
    writeTextLines(kWorkFile, {});

    QAction* exit = action(spec().exitItemName);
    exit->disconnect(this);
    connect(exit, &QAction::triggered, this, [this] { exitGeometry(); });

    addStandInNote(client(), QStringLiteral("geometry window"));
}

void GeometryWindow::deleteWorkFile() {
    touchFile(kWorkFile);
    QFile::remove(kWorkFile);
}

void GeometryWindow::exitGeometry() {
    deleteWorkFile();
    ReturnToMainMenu(false);
}

void GeometryWindow::closeEvent(QCloseEvent* event) {
    deleteWorkFile();
    CalculatorFrame::closeEvent(event);
}

}  // namespace mx
