// The geometry window's drawing files (Open, Save As), its printing, its
// report and the arrangement of its toolbar.
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>

#include "base/globals.h"
#include "base/programfiles.h"
#include "widgets/platform.h"
#include "widgets/printing.h"
#include "geometry/window/geometrycanvas.h"
#include "geometry/window/geometryreportwindow.h"
#include "geometry/window/geometrywindow.h"
#include "geometry/view/toolbararrangement.h"
#include "geometry/window/toolbarlayout.h"
#include "geometry/model/geometryfile.h"

namespace mx {

using namespace geometry;

namespace {

// A file the window could not open or save, named in a warning.
void fileMessage(QWidget* window, const QString& text) {
    mx::beep();
    showMessage(text, StyleWarning, QStringLiteral("Mensurex"), window);
}

}  // namespace

void GeometryWindow::buildFileCommands() {
    connect(action(QStringLiteral("OpenIt")), &QAction::triggered, this, [this] { openDrawing(); });
    connect(action(QStringLiteral("SaveAs")), &QAction::triggered, this, [this] { saveDrawingAs(); });
    connect(action(QStringLiteral("PrntWin")), &QAction::triggered, this, [this] { printWindowCommand(); });
    connect(action(QStringLiteral("PrntPic")), &QAction::triggered, this, [this] { printPictureCommand(); });
    // File > Print > "Report" opens the report as Geometry > "Report" does.
    connect(action(QStringLiteral("Rep")), &QAction::triggered, this, [this] { showReport(); });
    connect(action(QStringLiteral("GeoRpt")), &QAction::triggered, this, [this] { showReport(); });

    QStringList designed;
    for (QAction* a : toolbar_->actions())
        designed << (a->isSeparator() ? kToolbarSeparator : a->objectName());
    toolbarLayout_ = new ToolbarLayout(toolbar_, toolButtons_, designed,
                                       {globals().titlePrefix, QStringLiteral("Geometry"),
                                        QStringLiteral("Toolbar1")});
}

void GeometryWindow::openDrawing() {
    const QString chosen = Platform::get().openFileName(this, kGeometryFileFilter);
    if (chosen.isEmpty()) return;
    const QString path = QFileInfo(chosen).absoluteFilePath();
    // The whole file is checked before anything of it reaches the drawing.
    const GeometryFileRead read = readGeometryFile(path);
    if (!read) {
        fileMessage(this, openFailureMessage(path, read));
        return;
    }
    const GeometryFileContent& content = *read.content;
    // The work file takes the records before the drawing is emptied: a work
    // file that cannot be written leaves the drawing as it was.
    if (const StoreResult written = store_.replaceContent(content.records); !written) {
        reportWorkFile(written);
        return;
    }

    newDrawing();
    const bool mm = content.unit == LengthUnit::Millimeters;
    state_.setUnit(content.unit);
    renderUnit();
    if (mm)
        picture_->setScale(0, 0, kMillimeterScaleWidth, kMillimeterScaleHeight);
    else
        picture_->setScale(0, 0, kInchScaleWidth, kInchScaleHeight);
    // Each record in the default view of the unit in force where it stood.
    const auto defaultView = [](LengthUnit unit) {
        return unit == LengthUnit::Millimeters
                   ? PictureOffset::fromScale(kMillimeterScaleWidth, kMillimeterScaleHeight)
                   : PictureOffset::fromScale(kInchScaleWidth, kInchScaleHeight);
    };
    if (const StoreResult opened = openGeometryFile(store_, content, defaultView); !opened) {
        reportWorkFile(opened);
        return;
    }

    // Empty and unknown lines count as records here.
    if (content.records.size() >= 2) toolButtons_.value(QStringLiteral("Connect"))->setEnabled(true);
    toolButtons_.value(QStringLiteral("Zoom"))->setEnabled(true);
    toolButtons_.value(QStringLiteral("UnZoom"))->setEnabled(true);
    // The second fit settles what the first one's new scale changes; a fit
    // that cannot be made is reported once. Where no fit redrew the drawing,
    // it is drawn in the view in force.
    Fit::Outcome fitted = fitToExtents();
    if (fitted != Fit::Outcome::Failed) fitted = fitToExtents();
    if (fitted != Fit::Outcome::Fitted) paintAll();
    action(QStringLiteral("SaveAs"))->setEnabled(true);
    placeItButton_->setEnabled(true);
    setWindowTitle(globals().titlePrefix + QStringLiteral("Geometry- ") + path);
    refreshIntersections();
    fillEntityLists();
}

void GeometryWindow::saveDrawingAs() {
    const QString chosen = Platform::get().saveFileName(this, kGeometryFileFilter);
    if (chosen.isEmpty()) return;
    const QString path = QFileInfo(chosen).absoluteFilePath();
    // The rule every window's Save As keeps: none replaces a file the program
    // works on, and it is refused before the user is asked whether to replace it.
    if (const QString refusal = programFileRefusal(path); !refusal.isEmpty()) {
        fileMessage(this, refusal);
        return;
    }
    if (!askReplaceFile(this, path)) return;
    // The file carries the unit the drawing is in.
    if (const StoreResult saved = saveGeometryFile(store_, state_.unit(), path); !saved) {
        if (!saved.storedAnyway) {
            fileMessage(this, QStringLiteral("The file \"%1\" could not be saved:\r\n%2").arg(path, saved.error));
            return;
        }
        // In place, though the disk did not confirm it or its group could not be
        // kept: the drawing's file all the same, and what is in doubt is said.
        fileMessage(this, QStringLiteral("The file \"%1\" was saved:\r\n%2").arg(path, saved.error));
    }
    setWindowTitle(globals().titlePrefix + QStringLiteral("Geometry- ") + path);
}

void GeometryWindow::showReport() {
    GeometryReportSource source;
    source.workFile = store_.workFilePath();
    source.unit = state_.unit();
    QComboBox* crossing = crossingList_;
    source.crossingItems = intersectionItems(state_.crossingPairs);
    // Each item is selected as the user would select it, with what that does.
    source.selectCrossingItem = [crossing](int i) {
        crossing->setCurrentIndex(i);
        emit crossing->activated(i);
    };
    GeometryReportWindow::showFor(this, source);
}

bool GeometryWindow::hasPrintableResult() const {
    // The drawing is empty when the work file's first line is.
    const auto records = store_.readRecords();
    return records && !records->isEmpty() && !records->first().isEmpty();
}

void GeometryWindow::printPictureCommand() {
    if (refuseNothingToPrint(this, hasPrintableResult())) return;
    printCopies(this, [this](PrinterDocument& document) {
        printCaptionHeading(document, windowTitle());
        // The drawing as it is shown at the moment of this copy.
        return printPictureAt(document, picture_->image(), 1000, 1500, this);
    });
}

}  // namespace mx
