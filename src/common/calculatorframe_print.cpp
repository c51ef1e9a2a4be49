// The frame's two print commands: the whole window fitted to the page, and
// the figure with its values under the window's caption.
#include <QPrinter>

#include "common/appearance.h"
#include "common/calculatorframe.h"
#include "common/picturebox.h"
#include "common/platform.h"
#include "common/printing.h"

namespace mx {

namespace {

// Asks for the printer and the number of copies; 0 means Cancel. Each copy is
// then printed as a document of its own (a job of its own on a printer), so
// the printer is told to make one copy of each.
int choosePrinter(QWidget* window, QPrinter& printer, QString& outputFile) {
    if (!Platform::get().printDialog(window, printer)) return 0;
    const int copies = std::max(1, printer.copyCount());
    printer.setCopyCount(1);
    outputFile = printer.outputFileName();
    return copies;
}

// A print to a file writes every copy to a file of its own.
void targetCopy(QPrinter& printer, const QString& outputFile, int copy) {
    if (!outputFile.isEmpty()) printer.setOutputFileName(CopyOutputFileName(outputFile, copy));
}

// Ends one copy's document; a failure is reported, and ends the printing.
bool endCopy(PrinterDocument& document, QWidget* window) {
    if (document.endDoc()) return true;
    ReportPrinterError(document.errorString(), window);
    return false;
}

bool refuseWithoutResult(QWidget* window, bool hasResult) {
    if (hasResult) return false;
    beep();
    showMessage(QStringLiteral("Nothing to Print!"), StylePlain, QStringLiteral("Mensurex"), window);
    return true;
}

}  // namespace

void CalculatorFrame::PrintWindowCommand() {
    if (refuseWithoutResult(this, hasPrintableResult())) return;
    // Taken before any dialog covers the window.
    const QPixmap picture = CaptureWholeForm(this);

    QPrinter printer(QPrinter::HighResolution);
    QString outputFile;
    const int copies = choosePrinter(this, printer, outputFile);
    for (int copy = 1; copy <= copies; ++copy) {
        targetCopy(printer, outputFile, copy);
        PrinterDocument document(printer);
        PrintPictureFitted(document, picture);
        if (!endCopy(document, this)) return;
    }
}

void CalculatorFrame::PrintPictureCommand() {
    if (refuseWithoutResult(this, hasPrintableResult())) return;
    PictureBox* box = figure();
    if (!box) return;

    QPrinter printer(QPrinter::HighResolution);
    QString outputFile;
    const int copies = choosePrinter(this, printer, outputFile);
    for (int copy = 1; copy <= copies; ++copy) {
        targetCopy(printer, outputFile, copy);
        PrinterDocument document(printer);
        document.setFont(namedFont(QStringLiteral("Times New Roman"), 16, true));
        document.printLine();
        document.printLine();
        document.printLine(windowTitle(), 5);
        document.printLine();
        document.printLine();
        document.setFontSize(8);
        // A failure is reported there; a broken printer would only repeat it.
        if (!PrintPictureBox(document, *box, figureControls(), 1000, 1500)) return;
        if (!endCopy(document, this)) return;
    }
}

}  // namespace mx
