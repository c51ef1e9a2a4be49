// Window capture and printing: a picture of a window, a picture printed fitted
// to the page, and a figure box printed with its values in place.
#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QWidget;

namespace mx {

class PictureBox;

// One print document on a printer, started by the first thing drawn into it
// (as an empty line or a picture starts the page) and ended by endDoc(). Text
// is printed line by line in the document's font from the top of the
// printable area, as on a line printer.
class PrinterDocument {
public:
    explicit PrinterDocument(QPrinter& printer);
    ~PrinterDocument();  // ends a document still open
    PrinterDocument(const PrinterDocument&) = delete;
    PrinterDocument& operator=(const PrinterDocument&) = delete;

    QPrinter& printer() const { return printer_; }

    // Starts the document when none is open; false when the printer refused
    // (then errorString() says why, and the document stays failed).
    bool begin();
    bool isActive() const;
    bool failed() const { return failed_; }
    QString errorString() const { return error_; }
    // The painter of the open document, or nullptr.
    QPainter* painter() const;

    // Device units per twip: the printer's resolution / 1440.
    double devicePerTwip() const;

    void setFont(const QFont& font) { font_ = font; }
    void setFontSize(double points) { font_.setPointSizeF(points); }
    QFont font() const { return font_; }
    // Prints one line (an empty one when text is empty) starting at the print
    // column (1 is the left edge; a column is the font's average character
    // width); the next line follows below it, on a new page when it would
    // run past the foot of this one.
    void printLine(const QString& text = QString(), int column = 1);
    // The top of the next line, in device units from the top of the printable area.
    double currentY() const { return currentY_; }
    // Where printed text may stand, in device units from the printable
    // area's top left corner: the printable area the printer reports, kept at
    // least a quarter inch from the paper's edges, where a printer may cut
    // what a driver or a PDF file says it can print. A line that would start
    // outside it is moved in; a line inside it stays where it is.
    QRectF textArea() const;

    // Ends the document; false when it failed at any point (errorString() says why).
    bool endDoc();

private:
    QPrinter& printer_;
    std::unique_ptr<QPainter> painter_;
    QFont font_;
    double currentY_ = 0;
    bool failed_ = false;
    QString error_;
};

// Closes the menus open over the window (an item pressed through the
// accessibility interface, or by a script, leaves them open while it runs),
// so that a picture taken next shows the window's menu bar with no title
// highlighted.
void closeOpenMenus(QWidget* window);

// A picture of the whole window: a title bar holding the window's caption,
// then the window with its menu bar. The window manager's own frame cannot
// be captured on X11 or Wayland, so the title bar is drawn by the program, in
// the window's style, above the window's own picture.
QPixmap captureWholeWindow(QWidget* window);

// The title bar of captureWholeWindow: as wide as the window, the window's
// caption and icon on it, drawn as for an active window.
QPixmap drawnTitleBar(QWidget* window);

// A picture of a rectangle of the window, in pixels from its top left corner,
// or from the top left corner of its client area (a main window's central
// widget) when clientOnly is set. Colours come as they are drawn: there is no
// palette to carry.
QPixmap captureWindowArea(QWidget* window, bool clientOnly, int left, int top, int width,
                          int height);

// Prints the picture on a new page of the document, scaled to the printable
// area with its aspect kept and placed at the area's top left corner. The
// orientation follows the picture's shape (portrait when it is at least as
// tall as wide); it is set before the document starts, so call it first.
// False when the document could not be started.
bool printPictureFitted(PrinterDocument& document, const QPixmap& picture);

// Prints the figure box with the given controls on it at x, y twips on the
// current page: the box's drawing, then every control that is not hidden,
// rendered at its place on the box. The controls stay where they are. A
// failure is reported in the "Printer Error!" box; returns false then.
bool printPictureBox(PrinterDocument& document, const PictureBox& box,
                     const QList<QWidget*>& controls, double xTwips, double yTwips);

// Prints the picture at x, y twips on the current page (starting the document
// and its page when none is open), at its size on the screen: a pixel is 15
// twips. A failure is reported in the "Printer Error!" box; returns false then.
bool printPictureAt(PrinterDocument& document, const QImage& picture, double xTwips,
                    double yTwips, QWidget* parent = nullptr);

// The heading above a printed picture: in "Times New Roman" bold 16 points,
// two empty lines, the caption from print column 5, two more empty lines.
void printCaptionHeading(PrinterDocument& document, const QString& caption);

// A print command's refusal without a result: a beep and "Nothing to Print!"
// (plain, titled "Mensurex"). True when it refused.
bool refuseNothingToPrint(QWidget* window, bool hasResult);

// The plain "Printer Error!" message box with the failure's description.
void reportPrinterError(const QString& description, QWidget* parent = nullptr);

// The output file of copy n (from 1) of a print to a file: the first copy
// keeps the chosen name, the others are "<name>-n" before the extension
// ("Triangle.pdf", "Triangle-2.pdf", ...), so no copy overwrites another.
QString copyOutputFileName(const QString& fileName, int copy);

// Asks for the printer and the number of copies through the platform, then
// prints each copy as a document of its own (a job of its own on a printer;
// to a file, a file of its own): printOne fills a copy's document. A failed
// copy ends the printing: printOne reports its own failures and returns false;
// a document that cannot be finished is reported here. False when cancelled
// or failed.
bool printCopies(QWidget* window, const std::function<bool(PrinterDocument&)>& printOne);

}  // namespace mx
