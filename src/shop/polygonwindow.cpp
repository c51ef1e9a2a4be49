// The polygon window's stand-in: frame, menus and navigation.
#include "shop/polygonwindow.h"

#include <QLabel>

#include "common/standinnote.h"
#include "common/windownames.h"

namespace mx {

namespace {

FrameSpec form16Spec() {
    FrameSpec spec;
    spec.formName = QString(WindowName::Polygon);
    spec.title = QStringLiteral("Solutions To Polygons");
    // Room for the calculator's controls, which reach 8052 x 4092 twips.
    spec.clientWidthTwips = 8292;
    spec.clientHeightTwips = 4332;
    spec.fileMenuName = QStringLiteral("File");
    spec.exitItemName = QStringLiteral("ExitPgm");
    spec.printItems = FrameSpec::PrintItems::WindowOnly;
    spec.navigateItemNames = {{QString(WindowName::RightTriangle), QStringLiteral("RIght")},
                              {QString(WindowName::ObliqueTriangle), QStringLiteral("Oblique")},
                              {QString(WindowName::BoltCircle), QStringLiteral("Bolt")},
                              {QString(WindowName::SinePlate), QStringLiteral("Sine")}};
    spec.itemNames = {{QStringLiteral("PrntWin"), QStringLiteral("Print")},
                      {QStringLiteral("Inches"), QStringLiteral("Inch2")},
                      {QStringLiteral("Inches2Millimeters"), QStringLiteral("Inch2MM")},
                      {QStringLiteral("Millimeters"), QStringLiteral("Mill2")},
                      {QStringLiteral("Millimeters2Inches"), QStringLiteral("MM2Inch")},
                      {QStringLiteral("Hlp"), QStringLiteral("Help")}};
    // This window returns to the menu with Ctrl+M.
    spec.itemShortcuts = {{QStringLiteral("Menu"), QKeySequence(Qt::CTRL | Qt::Key_M)}};
    spec.inputsFilter = QStringLiteral("Polygon Files (*.pgf)");
    spec.inputsFileLines = 7;
    spec.incompleteMessageStyle = StylePlain;
    return spec;
}

}  // namespace

PolygonWindow::PolygonWindow(QWidget* parent) : CalculatorFrame(form16Spec(), parent) {
    PlaceWindow(spec().title);

    addStandInNote(client(), QStringLiteral("polygon calculator"));
}

}  // namespace mx
