// Window capture and printing on QPrinter: picture documents fitted to the
// page and figure boxes printed with their values in place.
#include "widgets/printing.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionTitleBar>
#include <algorithm>
#include <QPrinter>
#include <QWidget>

#include "widgets/appearance.h"
#include "widgets/picturebox.h"
#include "widgets/platform.h"
#include "widgets/twips.h"

namespace mx {

namespace {

// Why the printer could not start a document, as far as can be told without
// touching anything: QPrinter reports only that it failed.
QString startFailure(const QPrinter& printer) {
    const QString file = printer.outputFileName();
    if (!file.isEmpty()) {
        const QFileInfo info(file);
        QString reason;
        if (!info.absoluteDir().exists())
            reason = QStringLiteral("the folder does not exist");
        else if (info.isDir())
            reason = QStringLiteral("a folder of that name is there");
        else if (info.exists() && !info.isWritable())
            reason = QStringLiteral("the file is read-only");
        else
            reason = QStringLiteral("the file could not be opened for writing");
        return QStringLiteral("The file \"%1\" cannot be written: %2.")
            .arg(QDir::toNativeSeparators(file), reason);
    }
    if (printer.printerName().isEmpty()) return QStringLiteral("No printer is available.");
    return QStringLiteral("The printer \"%1\" could not start the document.").arg(printer.printerName());
}

// The control's font with its size in the control's own pixels: under the
// painter's scale it then prints at the size it shows, where a point size
// would be taken again at the printer's resolution.
QFont pixelFont(const QFont& font) {
    QFont f = font;
    f.setPixelSize(std::max(1, QFontInfo(font).pixelSize()));
    return f;
}

// Draws a result box or a label as it shows, its text as text, onto a painter
// in the control's pixels. QWidget::render would turn it into a bitmap on a
// printer, and the values could no longer be found in the document.
void drawControl(QPainter& painter, QWidget& control) {
    if (auto* box = qobject_cast<QLineEdit*>(&control)) {
        QStyleOptionFrame frame;
        frame.initFrom(box);
        frame.rect = box->rect();
        frame.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
        frame.midLineWidth = 0;
        frame.state |= QStyle::State_Sunken;
        if (box->isReadOnly()) frame.state |= QStyle::State_ReadOnly;
        painter.fillRect(box->rect(), box->palette().color(QPalette::Base));
        if (box->hasFrame()) box->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, box);
        // The text where the box shows it: inside its contents, 2 pixels in from the sides.
        QRect text = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box);
        text = text.marginsRemoved(box->textMargins()).adjusted(2, 0, -2, 0);
        painter.setFont(pixelFont(box->font()));
        painter.setPen(box->palette().color(QPalette::Text));
        painter.drawText(text, int(box->alignment()) | Qt::TextSingleLine, box->displayText());
        return;
    }
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        if (label->autoFillBackground())
            painter.fillRect(label->rect(), label->palette().color(label->backgroundRole()));
        if (label->frameShape() != QFrame::NoFrame) {
            painter.setPen(label->palette().color(QPalette::WindowText));
            painter.drawRect(QRectF(label->rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        }
        const int margin = label->margin();
        const QRect text = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        painter.setFont(pixelFont(label->font()));
        painter.setPen(label->palette().color(label->foregroundRole()));
        painter.drawText(text, int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0),
                         label->text());
        return;
    }
    // Any other control prints as the picture of itself.
    control.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
}

QString endFailure(const QPrinter& printer) {
    const QString file = printer.outputFileName();
    if (!file.isEmpty())
        return QStringLiteral("The file \"%1\" could not be completed.").arg(QDir::toNativeSeparators(file));
    return QStringLiteral("The printer \"%1\" could not complete the document.").arg(printer.printerName());
}

}  // namespace

PrinterDocument::PrinterDocument(QPrinter& printer) : printer_(printer) {}

PrinterDocument::~PrinterDocument() {
    if (painter_ && painter_->isActive()) painter_->end();
}

bool PrinterDocument::begin() {
    if (isActive()) return true;
    if (failed_) return false;
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer_)) {
        painter_.reset();
        failed_ = true;
        error_ = startFailure(printer_);
        return false;
    }
    currentY_ = 0;
    return true;
}

bool PrinterDocument::isActive() const { return painter_ && painter_->isActive(); }

QPainter* PrinterDocument::painter() const { return isActive() ? painter_.get() : nullptr; }

double PrinterDocument::devicePerTwip() const { return printer_.resolution() / 1440.0; }

QRectF PrinterDocument::textArea() const {
    constexpr double kPaperEdgeInches = 0.25;
    const int resolution = printer_.resolution();
    const QPageLayout layout = printer_.pageLayout();
    // Both from the paper's top left corner.
    const QRectF paper = layout.fullRectPixels(resolution);
    const QRectF printable = layout.paintRectPixels(resolution);
    const double edge = kPaperEdgeInches * resolution;
    const QRectF safe = paper.adjusted(edge, edge, -edge, -edge);
    return printable.intersected(safe).translated(-printable.topLeft());
}

void PrinterDocument::printLine(const QString& text, int column) {
    if (!begin()) return;
    painter_->setFont(font_);
    const QFontMetricsF metrics(painter_->font(), &printer_);
    const QRectF area = textArea();
    // Text that would start too near the paper's edge is moved in, and the
    // lines after it follow; an empty line prints nothing and moves nothing.
    const double top = text.isEmpty() ? currentY_ : std::max(currentY_, area.top());
    // A line that would run past the foot of the page goes on a new page, as
    // a line printer feeds the paper; a page always takes at least one line.
    if (currentY_ > 0 && top + metrics.height() > area.bottom()) {
        if (!printer_.newPage()) {
            failed_ = true;
            error_ = QStringLiteral("the printer could not start a new page");
            return;
        }
        currentY_ = 0;
    }
    if (!text.isEmpty()) {
        currentY_ = std::max(currentY_, area.top());
        const double x = std::max(area.left(), std::max(0, column - 1) * metrics.averageCharWidth());
        painter_->setPen(Qt::black);
        painter_->drawText(QPointF(x, currentY_ + metrics.ascent()), text);
    }
    currentY_ += metrics.height();
}

bool PrinterDocument::endDoc() {
    if (painter_) {
        const bool ended = painter_->end();
        painter_.reset();
        if ((!ended || printer_.printerState() == QPrinter::Error) && !failed_) {
            failed_ = true;
            error_ = endFailure(printer_);
        }
    }
    return !failed_;
}

QPixmap drawnTitleBar(QWidget* window) {
    if (!window) return {};
    QStyleOptionTitleBar option;
    option.initFrom(window);
    option.text = window->windowTitle();
    option.icon = window->windowIcon();
    option.titleBarFlags = window->windowFlags();
    option.titleBarState = Qt::WindowActive;
    option.state |= QStyle::State_Active;
    option.subControls = QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarSysMenu | QStyle::SC_TitleBarMinButton |
                         QStyle::SC_TitleBarCloseButton;
    if (window->windowFlags() & Qt::WindowMaximizeButtonHint) option.subControls |= QStyle::SC_TitleBarMaxButton;
    QStyle* style = window->style();
    const int height = std::max(style->pixelMetric(QStyle::PM_TitleBarHeight, &option, window),
                                window->fontMetrics().height() + 8);
    option.rect = QRect(0, 0, window->width(), height);
    const qreal ratio = window->devicePixelRatioF();
    QPixmap bar(QSize(window->width(), height) * ratio);
    bar.setDevicePixelRatio(ratio);
    bar.fill(window->palette().color(QPalette::Window));
    QPainter painter(&bar);
    style->drawComplexControl(QStyle::CC_TitleBar, &option, &painter, window);
    return bar;
}

void closeOpenMenus(QWidget* window) {
    // The open menus, a submenu over its menu, are the pop-ups; one that
    // does not close ends the loop.
    while (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        menu->close();
        if (QApplication::activePopupWidget() == menu) break;
    }
    auto* main = qobject_cast<QMainWindow*>(window);
    if (main && main->menuBar()->activeAction()) main->menuBar()->setActiveAction(nullptr);
}

QPixmap captureWholeWindow(QWidget* window) {
    if (!window) return {};
    const QPixmap body = captureWindowArea(window, false, 0, 0, window->width(), window->height());
    const QPixmap bar = drawnTitleBar(window);
    const qreal ratio = body.devicePixelRatio();
    const QSize size(window->width(), window->height() + int(bar.deviceIndependentSize().height()));
    QPixmap whole(size * ratio);
    whole.setDevicePixelRatio(ratio);
    whole.fill(window->palette().color(QPalette::Window));
    QPainter painter(&whole);
    painter.drawPixmap(QPointF(0, 0), bar);
    painter.drawPixmap(QPointF(0, bar.deviceIndependentSize().height()), body);
    return whole;
}

QPixmap captureWindowArea(QWidget* window, bool clientOnly, int left, int top, int width,
                          int height) {
    if (!window) return {};
    QWidget* source = window;
    if (clientOnly) {
        if (auto* main = qobject_cast<QMainWindow*>(window); main && main->centralWidget())
            source = main->centralWidget();
    }
    return source->grab(QRect(left, top, width, height));
}

bool printPictureFitted(PrinterDocument& document, const QPixmap& picture) {
    QPrinter& printer = document.printer();
    if (!document.isActive()) {
        printer.setPageOrientation(picture.height() >= picture.width() ? QPageLayout::Portrait
                                                                       : QPageLayout::Landscape);
    }
    if (!document.begin()) return false;
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) return true;

    // The painter's origin is the top left corner of the printable area.
    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    const double pictureRatio = double(picture.width()) / picture.height();
    const double areaRatio = area.width() / area.height();
    QSizeF drawn;
    if (pictureRatio >= areaRatio)
        drawn = {area.width(), area.width() / pictureRatio};
    else
        drawn = {area.height() * pictureRatio, area.height()};

    QPainter* painter = document.painter();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(QRectF(QPointF(0, 0), drawn), picture, QRectF(picture.rect()));
    return true;
}

namespace {

// An empty line starts the document and its page when none is open yet; a
// document that cannot start is reported.
bool startPictureOnPage(PrinterDocument& document, QWidget* parent) {
    document.printLine();
    if (document.isActive()) return true;
    reportPrinterError(document.errorString(), parent);
    return false;
}

}  // namespace

bool printPictureAt(PrinterDocument& document, const QImage& picture, double xTwips,
                    double yTwips, QWidget* parent) {
    if (!startPictureOnPage(document, parent)) return false;
    if (picture.isNull()) return true;
    const double perTwip = document.devicePerTwip();
    // Its size on the screen, whatever the screen's pixel ratio.
    const QSizeF screenSize = picture.deviceIndependentSize();
    const QRectF target(xTwips * perTwip, yTwips * perTwip, pxToTwips(screenSize.width()) * perTwip,
                        pxToTwips(screenSize.height()) * perTwip);
    QPainter* painter = document.painter();
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(target, picture);
    painter->restore();
    return true;
}

void printCaptionHeading(PrinterDocument& document, const QString& caption) {
    document.setFont(namedFont(QStringLiteral("Times New Roman"), 16, true));
    document.printLine();
    document.printLine();
    document.printLine(caption, 5);
    document.printLine();
    document.printLine();
}

bool printPictureBox(PrinterDocument& document, const PictureBox& box,
                     const QList<QWidget*>& controls, double xTwips, double yTwips) {
    if (!startPictureOnPage(document, box.window())) return false;
    QPainter* painter = document.painter();
    const double perTwip = document.devicePerTwip();
    painter->save();
    painter->translate(xTwips * perTwip, yTwips * perTwip);
    box.renderDrawing(*painter, perTwip);

    // The controls are drawn where they stand on the box, in its pixels; they
    // are never moved, so a failure cannot leave them anywhere else.
    painter->scale(perTwip * kTwipsPerPixel, perTwip * kTwipsPerPixel);
    QWidget* window = box.window();
    for (QWidget* control : controls) {
        if (!control || control->window() != window) continue;
        if (!control->isVisibleTo(window)) continue;  // a hidden result box does not print
        const QPoint at = box.mapFrom(window, control->mapTo(window, QPoint(0, 0)));
        painter->save();
        painter->translate(at);
        drawControl(*painter, *control);
        painter->restore();
    }
    painter->restore();
    return true;
}

bool refuseNothingToPrint(QWidget* window, bool hasResult) {
    if (hasResult) return false;
    beep();
    showMessage(QStringLiteral("Nothing to Print!"), StylePlain, QStringLiteral("Mensurex"), window);
    return true;
}

void reportPrinterError(const QString& description, QWidget* parent) {
    showMessage(description, StylePlain, QStringLiteral("Printer Error!"), parent);
}

QString copyOutputFileName(const QString& fileName, int copy) {
    if (copy <= 1) return fileName;
    const QString suffix = QStringLiteral("-%1").arg(copy);
    const int slash = fileName.lastIndexOf(QLatin1Char('/'));
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash + 1) return fileName + suffix;  // no extension (or a name starting with ".")
    return fileName.left(dot) + suffix + fileName.mid(dot);
}

bool printCopies(QWidget* window, const std::function<bool(PrinterDocument&)>& printOne) {
    QPrinter printer(QPrinter::HighResolution);
    if (!Platform::get().printDialog(window, printer)) return false;
    // The printer makes one copy of each document; the copies are documents.
    const int copies = std::max(1, printer.copyCount());
    printer.setCopyCount(1);
    const QString outputFile = printer.outputFileName();
    for (int copy = 1; copy <= copies; ++copy) {
        if (!outputFile.isEmpty()) printer.setOutputFileName(copyOutputFileName(outputFile, copy));
        PrinterDocument document(printer);
        if (!printOne(document)) return false;
        if (!document.endDoc()) {
            reportPrinterError(document.errorString(), window);
            return false;
        }
    }
    return true;
}

}  // namespace mx
