// The bolt-circle window's stand-in: frame, menus, navigation and the
// decimal places kept in "boltcirc.ini".
#include "shop/boltcirclewindow.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

#include "common/globals.h"
#include "common/windownames.h"
#include "common/standinnote.h"
#include "common/trianglesettings.h"
#include "common/qnumbertext.h"

namespace mx {

namespace {

FrameSpec form8Spec() {
    FrameSpec spec;
    spec.formName = QString(WindowName::BoltCircle);
    spec.title = QStringLiteral("Solutions To Bolt Circles");
    // Room for the calculator's controls, which reach 7452 x 5772 twips.
    spec.clientWidthTwips = 7692;
    spec.clientHeightTwips = 6012;
    spec.fileMenuName = QStringLiteral("Files");
    spec.printMenuName = QStringLiteral("PrintIt");
    spec.exitItemName = QStringLiteral("ExitPgm");
    spec.navigateItemNames = {{QString(WindowName::RightTriangle), QStringLiteral("GoToRight")},
                              {QString(WindowName::ObliqueTriangle), QStringLiteral("GoToOblique")}};
    spec.itemNames = {{QStringLiteral("PrntPic"), QStringLiteral("EntFrm")},
                      {QStringLiteral("Hlp"), QStringLiteral("HelpMe")},
                      {QStringLiteral("About"), QStringLiteral("AboutIt")}};
    spec.itemCaptions = {{QStringLiteral("PrintIt"), QStringLiteral("&Print")}};
    spec.settingsFile = QStringLiteral("boltcirc.ini");
    spec.inputsFilter = QStringLiteral("Bolt Circle Files (*.bcf)");
    spec.inputsFileLines = 6;
    spec.incompleteMessageStyle = StylePlain;
    // The print submenu holds the picture, the report and both.
    spec.printItems = FrameSpec::PrintItems::PictureOnly;
    return spec;
}

const QString kRoundingKey = QStringLiteral("Rounding=");

}  // namespace

BoltCircleWindow::BoltCircleWindow(QWidget* parent) : CalculatorFrame(form8Spec(), parent) {
    PlaceWindow(spec().title);

    QMenu* print = menu(QStringLiteral("PrintIt"));
    connect(addMenuItem(print, QStringLiteral("TextOnly"), QStringLiteral("Repor&t"),
                        QKeySequence(Qt::CTRL | Qt::Key_T)),
            &QAction::triggered, this, [this] { PrintPictureCommand(); });
    connect(addMenuItem(print, QStringLiteral("Both"), QStringLiteral("&Both"),
                        QKeySequence(Qt::CTRL | Qt::Key_B)),
            &QAction::triggered, this, [this] { PrintPictureCommand(); });
    // Offered once every input is filled; the stand-in has none.
    addEditItem(QStringLiteral("RoundNumbers"), QStringLiteral("Round &Numbers"),
                QKeySequence(Qt::CTRL | Qt::Key_N), false)
        ->setEnabled(false);

    // Decimal places: kept when a whole number from 1 to 15, else 4.
    globals().RoundingB = validRounding(LoadWindowSettings({kRoundingKey}).value(0));

    addStandInNote(client(), QStringLiteral("bolt-circle calculator"));
}

QStringList BoltCircleWindow::settingsLines() const { return {kRoundingKey + globals().RoundingB}; }

}  // namespace mx
