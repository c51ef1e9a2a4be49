// The frame's two print commands: the whole window fitted to the page, and
// the figure with its values under the window's caption.
#include "widgets/appearance.h"
#include "widgets/calculatorframe.h"
#include "widgets/picturebox.h"
#include "widgets/platform.h"
#include "widgets/printing.h"

namespace mx {

void CalculatorFrame::printWindowCommand() {
    if (refuseNothingToPrint(this, hasPrintableResult())) return;
    // Taken once the menus are closed, before any dialog covers the window.
    closeOpenMenus(this);
    const QPixmap picture = captureWholeWindow(this);
    printCopies(this, [&picture](PrinterDocument& document) {
        printPictureFitted(document, picture);
        return true;
    });
}

void CalculatorFrame::printPictureCommand() {
    if (refuseNothingToPrint(this, hasPrintableResult())) return;
    PictureBox* box = figure();
    if (!box) return;
    printCopies(this, [this, box](PrinterDocument& document) {
        printCaptionHeading(document, windowTitle());
        document.setFontSize(8);
        // A failure is reported there; a broken printer would only repeat it.
        return printPictureBox(document, *box, figureControls(), 1000, 1500);
    });
}

}  // namespace mx
