/*
 * Builds and drives the geometry window. Creation first takes the lock on the folder's work files
 * and checks with a probe store that the work file can be prepared; only then is the window
 * constructed, which builds its controls, toolbar, menus and mouse handling before load() resets
 * every control to its starting state. Toolbar clicks either choose a tool, which cancels any
 * pending pick and shows that tool's panel alone, or zoom, fit or delete. store_ keeps the
 * entities in the work file, and state_ keeps the unit, tool, pick and the intersection pairs the
 * lists show. Exit and closing both start a new drawing and then remove the work file.
 */
#include "geometry/window/geometrywindow.h"
#include "geometry/window/geometrywindowparts.h"
#include "geometry/view/workfileslock.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolBar>
#include <memory>

#include "base/globals.h"
#include "widgets/platform.h"
#include "base/atomicreplace.h"
#include "widgets/twips.h"
#include "widgets/windownames.h"
#include "widgets/writtentext.h"
#include "geometry/window/geometrycanvas.h"
#include "geometry/window/geometrywindownames.h"
#include "geometry/window/toolicons.h"
#include "geometry/window/drawingscrollbar.h"
#include "geometry/model/intersections.h"
#include "geometry/model/unitconversion.h"

namespace mx {

using namespace geometry;
using namespace geometrywindowparts;

namespace {

// Describes the frame for CalculatorFrame: the client size in twips, a File menu with Exit,
// navigation items keyed by the other windows' names, and a Help item.
FrameSetup frameSetup() {
    FrameSetup setup;
    setup.formName = QString(WindowName::Geometry);
    setup.title = kTitle;
    setup.clientWidthTwips = static_cast<int>(kClientWidth);
    setup.clientHeightTwips = static_cast<int>(kClientHeight);
    setup.menus = FrameSetup::Menus::NavigationOnly;
    setup.sizeable = true;  // its controls are laid out again on resize
    setup.fileMenuName = QStringLiteral("File");
    setup.exitItemName = QStringLiteral("Exit");
    setup.navigateItemNames = {{QString(WindowName::RightTriangle), QStringLiteral("RightTri")},
                              {QString(WindowName::ObliqueTriangle), QStringLiteral("Oblique")},
                              {QString(WindowName::BoltCircle), QStringLiteral("BoltCirc")},
                              {QString(WindowName::SinePlate), QStringLiteral("Sines")},
                              {QString(WindowName::Polygon), QStringLiteral("Polygons")}};
    setup.itemNames = {{QStringLiteral("Hlp"), QStringLiteral("Help")}};
    setup.recordsFocusedBox = false;
    setup.sizeable = true;
    return setup;
}

// Sets an option's check without its group forcing one option to stay checked. Exclusivity is
// switched off for the change and then restored, so clearPickAndOffers can leave every kind option
// unchecked.
void setChecked(QRadioButton* option, bool checked) {
    // An exclusive option cannot be unselected by itself.
    const bool exclusive = option->autoExclusive();
    option->setAutoExclusive(false);
    option->setChecked(checked);
    option->setAutoExclusive(exclusive);
}

}  // namespace

QString GeometryWindow::workFilesLockPath() { return geometry::workFilesLockPath(); }

void GeometryWindow::releaseWorkFiles() { geometry::releaseWorkFiles(); }

void GeometryWindow::removeWorkFilesAtEnd() {
    // A run that can take the lock knows no other live run works in the
    // folder, so whatever work file is there is its own or a crashed run's
    // leftover: both go, as every end of the program removes it. The lock is
    // kept to the end of the run, so that no run starts drawing in between.
    // A link or anything else in the work file's place goes as a name too.
    const QFileInfo workFile(kWorkFileName);
    // With no lock held and nothing under the work file's name, no lock file is made. A dangling
    // link still counts through isSymLink, because exists() follows the link.
    if (!holdsWorkFiles() && !workFile.exists() && !workFile.isSymLink()) return;  // nothing to remove, no lock to make
    // If the lock is refused, because another run holds it or it cannot be made, the file is left
    // alone.
    if (!holdWorkFiles()) return;
    GeometryStore().removeWorkFile();
}

GeometryWindow* GeometryWindow::create() {
    // Returns null after a beep and a message when the lock is refused. The message for InUse
    // names the folder; any other refusal gives the lock's path and the reason.
    if (const WorkFilesHold hold = holdWorkFiles(); !hold) {
        mx::beep();
        if (hold.outcome == WorkFilesHold::Outcome::InUse)
            showMessage(QStringLiteral("The work files of the geometry window in \"%1\" are in "
                                       "use by another run of Mensurex.")
                            .arg(QDir::toNativeSeparators(QDir::currentPath())),
                        StyleWarning, kMessageTitle);
        else
            showMessage(QStringLiteral("The lock on the work files of the geometry window, \"%1\", "
                                       "could not be created:\r\n%2")
                            .arg(QDir::toNativeSeparators(workFilesLockPath()), hold.reason),
                        StyleWarning, kMessageTitle);
        return nullptr;
    }
    // A throwaway store checks that the work file can be prepared before any window exists. The
    // window's own store_ prepares it again in load.
    GeometryStore probe;
    if (const StoreResult made = probe.prepareForWindow(); !made) {
        mx::beep();
        showMessage(QStringLiteral("The work file \"%1\" could not be created:\r\n%2")
                        .arg(made.file.isEmpty() ? kWorkFileName : made.file, made.error),
                    StyleWarning, kMessageTitle);
        return nullptr;
    }
    return new GeometryWindow;
}

GeometryWindow::GeometryWindow(QWidget* parent) : CalculatorFrame(frameSetup(), parent) {
    // The space below the drawing area in the designed layout, kept on resize.
    drawingBottomGap_ = static_cast<float>((kClientHeight - (kPictureTop + kPictureHeight)) / kTwipsPerInch);
    // Controls come first, then the toolbar, menus, file commands and mouse handling. load() uses
    // all of them, so it must stay last.
    buildControls();
    buildToolbar();
    buildMenus();
    buildFileCommands();
    setUpMouse();
    // The user may resize and maximise the window; the layout follows.
    client()->installEventFilter(this);
    load();
}

void GeometryWindow::load() {
    // A failure is reported only after the window is placed, and the load goes on either way.
    const StoreResult prepared = store_.prepareForWindow();
    placeWindow(kTitle);
    if (!prepared) reportWorkFile(prepared);

    // Both bars reach 20 either side of 0 and stand at 0.
    setScrollRanges({});
    for (QScrollBar* bar : {vScroll_, hScroll_}) {
        // A page step of 20 moves a bar half of its starting range of 40.
        bar->setPageStep(20);
        bar->setSingleStep(1);
        bar->setValue(0);
    }
    // The inch view: 4.475 wide and -2.391667 high from (0, 0). The negative height makes Y grow
    // upwards.
    picture_->setScale(0, 0, kInchScaleWidth, kInchScaleHeight);
    picture_->clear();
    // The cross hairs are drawn after the clear, because clear whitens the whole image.
    drawCrossHairs();

    // The six panels listed start hidden and disabled; circlePanel_ is left as built.
    for (QGroupBox* panel : {linePanel_, pointPanel_, connectPanel_, angleCirclePanel_, extendPanel_, showHidePanel_}) {
        panel->hide();
        panel->setEnabled(false);
    }
    scrollXLabel_->setText(QString::number(hScroll_->value()));
    scrollYLabel_->setText(QString::number(vScroll_->value()));
    zoomLabel_->setText(QStringLiteral("0"));
    action(QStringLiteral("RemoveIt"))->setEnabled(false);
    toolButtons_.value(QStringLiteral("Connect"))->setEnabled(false);
    toolButtons_.value(QStringLiteral("Delete"))->setEnabled(false);
    toolButtons_.value(QStringLiteral("Circle"))->setChecked(true);
    showRemove(false);
    showCancel(false);
    action(QStringLiteral("SaveAs"))->setEnabled(false);
    for (QLineEdit* b : connectEntryBoxes()) {
        b->hide();
        b->setReadOnly(true);
    }
    enlargeButton_->hide();
    entityFound_ = false;
    for (KeepSet set : {KeepSet::Connect, KeepSet::AngleCircles})
        for (QPushButton* keep : keepButtons(set)) keep->setEnabled(false);
    setChecked(diameterOption_, true);
    setChecked(showOnlyOption_, true);
    state_.setUnit(LengthUnit::Inches);
    renderUnit();
    placeItButton_->setText(kPlaceIt);
    hideMirrorRow();
    showKeepAll(false);
    // An index of -1 leaves each list with no current item.
    for (QComboBox* list : allLists()) list->setCurrentIndex(-1);

    loading_ = false;
    layOutDrawingArea();
}

// --- Tools and panels ---

void GeometryWindow::clearPickAndOffers() {
    state_.pick.kind = 0;
    showCancel(false);
    for (const auto* side : {&firstKindOptions_, &secondKindOptions_})
        for (QRadioButton* o : *side) setChecked(o, false);
    // The connect entry boxes are emptied, made read-only and hidden until the next pick.
    for (QLineEdit* b : connectEntryBoxes()) {
        b->clear();
        b->setReadOnly(true);
        b->hide();
    }
    withdrawOffer(KeepSet::Connect);
    withdrawOffer(KeepSet::AngleCircles);
}

// Resets the pick and every remove, cancel and keep-all control, then clears the image. The
// entities are drawn again only after the colour is back to the normal one and the window pick has
// ended.
void GeometryWindow::cancelPending() {
    state_.pick.kind = state_.pick.number = state_.pick.step = 0;
    toolButtons_.value(QStringLiteral("Delete"))->setEnabled(false);
    showRemove(false);
    showCancel(false);
    showKeepAll(false);
    action(QStringLiteral("RemoveIt"))->setEnabled(false);
    placeItButton_->setEnabled(true);
    clearPickAndOffers();
    picture_->clear();
    drawColor_ = kNormalColor;
    pickWindowMode_ = false;
    drawEntities();
}

// Shows and enables only the given panel and hides and disables every other tool panel. A panel
// not among toolPanels() leaves them all hidden.
void GeometryWindow::showPanel(QGroupBox* panel) {
    for (QGroupBox* p : toolPanels()) {
        const bool shown = p == panel;
        p->setVisible(shown);
        p->setEnabled(shown);
    }
}

void GeometryWindow::toolbarClicked(const QString& key) {
    toolButtons_.value(QStringLiteral("Delete"))->setEnabled(false);
    showRemove(false);
    placeItButton_->setText(kPlaceIt);

    struct Tool {
        const char* key;
        QGroupBox* panel;
        QWidget* focus;  // none for the panels that start with a choice
    };
    // These seven tools each own a panel. A click on one checks its button, sets the tool, cancels
    // any pending pick and shows its panel alone. Zoom, UnZoom, Fit and Delete have no panel and
    // are handled after the loop.
    const Tool tools[] = {{"Point", pointPanel_, pointXBox_},
                          {"Circle", circlePanel_, circleSizeBox_},
                          {"Line", linePanel_, lineStartXBox_},
                          {"Connect", connectPanel_, nullptr},
                          {"CircTan", angleCirclePanel_, angleCircleSizeBox_},
                          {"PotInt", extendPanel_, potentialList_},
                          {"ID", showHidePanel_, nullptr}};
    for (const Tool& t : tools) {
        if (key != QLatin1String(t.key)) continue;
        toolButtons_.value(key)->setChecked(true);
        if (const auto tool = toolOfKey(key)) state_.setTool(*tool);
        cancelPending();
        // Choosing any tool but ID clears the show/hide state; ID keeps it.
        if (key != QLatin1String("ID")) clearShowHide();
        showPanel(t.panel);
        if (t.focus) t.focus->setFocus();
        // Angle circles and extending need current crossing and potential lists, so both are
        // rebuilt when either tool is chosen.
        if (key == QLatin1String("CircTan") || key == QLatin1String("PotInt")) refreshIntersections();
        if (key == QLatin1String("ID")) {
            fillEntityLists();
            // The Place It button takes the name of the checked show/hide option. With none
            // checked it keeps kPlaceIt, set at the top.
            if (showOnlyOption_->isChecked())
                placeItButton_->setText(QStringLiteral("&Show"));
            else if (hideOnlyOption_->isChecked())
                placeItButton_->setText(QStringLiteral("H&ide"));
            else if (deleteOption_->isChecked())
                placeItButton_->setText(QStringLiteral("&Delete"));
        }
        return;
    }

    if (key == QLatin1String("Zoom") || key == QLatin1String("UnZoom")) {
        const bool in = key == QLatin1String("Zoom");
        const float w = picture_->scaleWidth(), h = picture_->scaleHeight();
        // Zooming in turns a width of 4.475 into 2.2375 and, below, a height of -2.391667 into
        // -1.1958335, so the ratio holds. At a limit no width comes back, and the view is left
        // unchanged.
        const auto width = in ? zoomedInWidth(w) : zoomedOutWidth(w);
        if (!width) {
            mx::beep();
            showMessage(in ? QStringLiteral("Maximum Zoom!") : QStringLiteral("Minimum UnZoom!"),
                        StylePlain, kMessageTitle, this);
            return;
        }
        picture_->setScaleSize(*width, in ? h / 2 : h * 2);
        redraw();
        // The zoom count moves only once the scale has changed and the drawing has been redrawn.
        if (in)
            state_.zoomIn();
        else
            state_.zoomOut();
        showZoom();
    } else if (key == QLatin1String("Fit")) {
        // Fit sets the zoom count back to its start before fitting the view to the extents.
        state_.resetZoom();
        fitToExtents();
    } else if (key == QLatin1String("Delete")) {
        removeCaught();
    }
}

// The Connect tool needs at least two records in the work file. An unreadable file leaves the
// button as it was.
void GeometryWindow::connectToolFromFile() {
    const auto lines = store_.readRecords();
    if (lines) toolButtons_.value(QStringLiteral("Connect"))->setEnabled(lines->size() >= 2);
}

void GeometryWindow::updateConnectTool() {
    const auto count = store_.countRecords();
    if (!count) return;
    // When connectToolEnabled gives no answer for this count, the button is left as it was.
    if (const auto enabled = GeometryStore::connectToolEnabled(*count))
        toolButtons_.value(QStringLiteral("Connect"))->setEnabled(*enabled);
}

// Returns false, with lists and pairs untouched, when the intersections cannot be rebuilt from the
// store. Otherwise each list's selected pair is read before clearing, since clearing loses the
// index. Both lists are then refilled from the new pairs and selected again through
// crossingSelection and potentialSelection with those earlier pairs.
bool GeometryWindow::rebuildIntersectionLists(QStringList* lineRecords) {
    auto lists = rebuildIntersections(store_);
    if (!lists) return false;
    if (lineRecords) *lineRecords = lists->lineRecords;
    const auto crossingBefore = DrawingState::pairAt(state_.crossingPairs, crossingList_->currentIndex());
    const auto potentialBefore = DrawingState::pairAt(state_.potentialPairs, potentialList_->currentIndex());
    for (QComboBox* list : {crossingList_, potentialList_}) {
        list->clear();
        list->setCurrentIndex(-1);
    }
    state_.crossingPairs = std::move(lists->crossing);
    state_.potentialPairs = std::move(lists->potential);
    crossingList_->addItems(intersectionItems(state_.crossingPairs));
    potentialList_->addItems(intersectionItems(state_.potentialPairs));
    crossingList_->setCurrentIndex(crossingSelection(state_.crossingPairs, crossingBefore));
    potentialList_->setCurrentIndex(potentialSelection(state_.potentialPairs, potentialBefore));
    // A selected potential intersection fills the meeting-point box again.
    if (potentialList_->currentIndex() >= 0) potentialIntersectionPicked();
    if (crossingList_->currentIndex() >= 0 && state_.tool() == Tool::AngleCircles) angleCircleSizeBox_->setFocus();
    return true;
}

// Empties the pairs and entity lists in state_ together with every combo box, so that list indexes
// keep matching the pairs.
void GeometryWindow::clearLists() {
    state_.crossingPairs.clear();
    state_.potentialPairs.clear();
    state_.clearEntityLists();
    for (QComboBox* list : allLists()) list->clear();
}

void GeometryWindow::potentialIntersectionPicked() {
    const auto pair = DrawingState::pairAt(state_.potentialPairs, potentialList_->currentIndex());
    // With no item selected, the box shows the text of an empty IntersectionPair.
    writeBoxText(meetingPointBox_, meetingPointText(pair.value_or(IntersectionPair{})));
}

// --- New drawing, units, leaving ---

void GeometryWindow::newDrawing() {
    // A failure to empty the work file is reported, but the window is reset in full regardless.
    const StoreResult emptied = store_.startEmpty();
    if (!emptied) reportWorkFile(emptied);
    state_.resetZoom();
    resetExtents();
    halfScaleHeight_ = halfScaleWidth_ = 0;
    drawColor_ = QColor(0, 0, 0);
    removeWindowMode_ = pickWindowMode_ = false;
    action(QStringLiteral("SaveAs"))->setEnabled(false);
    state_.pick.number = state_.pick.step = 0;
    picture_->setScale(0, 0, kInchScaleWidth, kInchScaleHeight);
    zoomLabel_->setText(QStringLiteral("0"));
    vScroll_->setValue(0);
    hScroll_->setValue(0);
    setScrollRanges({});
    action(QStringLiteral("RemoveIt"))->setEnabled(false);
    toolButtons_.value(QStringLiteral("Delete"))->setEnabled(false);
    showRemove(false);
    showCancel(false);
    showKeepAll(false);
    for (QLineEdit* b : {circleXBox_, circleYBox_, circleSizeBox_, meetingPointBox_, lineStartXBox_, lineStartYBox_,
                         lineEndXBox_, lineEndYBox_, pointXBox_, pointYBox_})
        b->clear();
    for (QLineEdit* b : connectEntryBoxes()) b->clear();
    // A new drawing offers no candidates and no pick from the old one.
    clearPickAndOffers();
    picture_->clear();
    drawCrossHairs();
    placeItButton_->setEnabled(true);
    showHideActive_ = false;
    clearLists();
    // Every new drawing goes back to inches.
    state_.setUnit(LengthUnit::Inches);
    renderUnit();
}

void GeometryWindow::switchUnit(LengthUnit unit) {
    // Choosing the unit already in use does nothing.
    if (state_.unit() == unit) return;
    // A drawing left by Exit has no work file until something is placed.
    if (!QFile::exists(store_.workFilePath())) touchFile(store_.workFilePath());
    QString error;
    const auto records = store_.readRecords(&error);
    if (!records) {
        reportWorkFile(error, WorkFileStep::Read);
        return;
    }
    // Any empty record stops the switch before anything changes, so the unit, the view and the
    // file stay as they were.
    for (const QString& line : *records)
        if (line.isEmpty()) return;
    // The old view and unit are kept so that a failed conversion can put the window back exactly
    // as it was.
    const float oldLeft = picture_->scaleLeft(), oldTop = picture_->scaleTop();
    const float oldWidth = picture_->scaleWidth(), oldHeight = picture_->scaleHeight();
    const LengthUnit oldUnit = state_.unit();
    state_.setUnit(unit);
    renderUnit();
    // The new unit's default view is set before the conversion, so offset() is taken with that
    // view in place.
    if (unit == LengthUnit::Inches)
        picture_->setScale(0, 0, kInchScaleWidth, kInchScaleHeight);
    else
        picture_->setScale(0, 0, kMillimeterScaleWidth, kMillimeterScaleHeight);

    const StoreResult converted = convertWorkFile(store_, unit, offset());
    if (!converted) {
        // The work file keeps the old unit, and so does the window.
        state_.setUnit(oldUnit);
        renderUnit();
        picture_->setScale(oldLeft, oldTop, oldWidth, oldHeight);
        redraw();
        reportStoreFailure(converted);
        return;
    }
    // After a successful conversion the view is fitted to the converted entities, and the
    // intersection lists are rebuilt in the new unit.
    fitToExtents();
    refreshIntersections();
}

void GeometryWindow::renderUnit() {
    // The two unit menu items are set as a pair from state_'s unit, with exactly one checked, and
    // the label shows the unit's word.
    const bool inches = state_.unit() == LengthUnit::Inches;
    action(QStringLiteral("InchTo"))->setChecked(inches);
    action(QStringLiteral("MM"))->setChecked(!inches);
    unitLabel_->setText(state_.unitWord());
}

void GeometryWindow::exitRequested() {
    // Exit first empties the drawing and then removes the work file, so nothing of this drawing
    // stays in the folder. The lock on the work files is not released here.
    newDrawing();
    store_.removeWorkFile();
    returnToMainMenu(false);
}

void GeometryWindow::closeEvent(QCloseEvent* event) {
    // Closing the window goes the same way as Exit before the frame's own close handling.
    newDrawing();
    store_.removeWorkFile();
    CalculatorFrame::closeEvent(event);
}

}  // namespace mx
