// The sine-plate window's stand-in: frame, menus and navigation.
#include "shop/sineplatewindow.h"

#include <QAction>
#include <QLabel>

#include "common/globals.h"
#include "common/windownames.h"
#include "common/standinnote.h"

namespace mx {

namespace {

FrameSpec form12Spec() {
    FrameSpec spec;
    spec.formName = QString(WindowName::SinePlate);
    spec.title = QStringLiteral("Solutions To Sine Plates");
    spec.clientWidthTwips = 7008;
    spec.clientHeightTwips = 3672;
    spec.fileMenuName = QStringLiteral("File");
    spec.exitItemName = QStringLiteral("Exit");
    spec.printItems = FrameSpec::PrintItems::WindowOnly;
    spec.navigateItemNames = {{QString(WindowName::RightTriangle), QStringLiteral("RightTri")},
                              {QString(WindowName::ObliqueTriangle), QStringLiteral("Oblique")},
                              {QString(WindowName::BoltCircle), QStringLiteral("BoltCirc")}};
    spec.itemNames = {{QStringLiteral("PrntWin"), QStringLiteral("PrintSine")},
                      {QStringLiteral("Hlp"), QStringLiteral("Help")}};
    spec.inputsFilter = QStringLiteral("Sine Files (*.sin)");
    spec.inputsFileLines = 5;
    spec.incompleteMessageStyle = StylePlain;
    return spec;
}

}  // namespace

SinePlateWindow::SinePlateWindow(QWidget* parent) : CalculatorFrame(form12Spec(), parent) {
    PlaceWindow(spec().title);
    // Offered once the angles are filled; the stand-in has none.
    addEditItem(QStringLiteral("RoundNumbers"), QStringLiteral("Round &Numbers"),
                QKeySequence(Qt::CTRL | Qt::Key_N), false)
        ->setEnabled(false);
    globals().RoundingS = 4;

    addStandInNote(client(), QStringLiteral("sine-plate calculator"));
}

}  // namespace mx
