// The geometry window: tool panels that create circles, lines and points from
// typed coordinates, the drawing area with its view (zoom, fit, scroll,
// layout on resize), the two scale units and a new drawing. The entities live
// in the geometry model's store; the window draws what the store holds.
#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <array>

#include "widgets/calculatorframe.h"
#include "geometry/view/drawingstate.h"
#include "geometry/view/picking.h"
#include "geometry/view/viewextents.h"
#include "geometry/model/connection.h"
#include "geometry/model/geometrystore.h"
#include "geometry/model/unitconversion.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QToolBar;

namespace mx {

class GeometryCanvas;
class ToolbarLayout;

class GeometryWindow : public CalculatorFrame {
    Q_OBJECT
public:
    // The load: every control in its state after loading, the work files
    // "geometry.dat" and "aaaa.tmp" existing and empty.
    explicit GeometryWindow(QWidget* parent = nullptr);
    ~GeometryWindow() override;
    // The window's load when its work files can be had: none (after a
    // message) while another run of the program works in the same folder,
    // when their lock cannot be made there, or when "geometry.dat" cannot be
    // created there.
    static GeometryWindow* create();
    // Where the lock on the current folder's work files is kept (a hidden
    // file beside them), and its release (at the end of a run, and by tests).
    static QString workFilesLockPath();
    static void releaseWorkFiles();
    // The end of a run: "geometry.dat" is deleted when this run holds the
    // work files or can take them now, opened or not. While another live
    // run holds them the file is that run's and stays.
    static void removeWorkFilesAtEnd();

    geometry::GeometryStore& store() { return store_; }
    float zoomFactor() const { return state_.zoomFactor(); }
    // The toolbar's button of this key ("Circle", "Zoom", "Delete").
    QAction* toolButton(const QString& key) const { return toolButtons_.value(key); }

    // --- Commands (the handlers of the controls, callable as the user would) ---
    void placeIt();
    void toolbarClicked(const QString& key);
    void newDrawing();
    void switchUnit(LengthUnit unit);
    // Files and the report (File > "Open", "Save As", Geometry > "Report").
    void openDrawing();
    void saveDrawingAs();
    void showReport();
    ToolbarLayout* toolbarLayout() const { return toolbarLayout_; }
    // Takes out what the mouse caught ("&Remove", Edit > Remove, the toolbar's Delete).
    void removeCaught();

    // --- Constructions and their candidates ---
    using KeepSet = geometry::KeepSet;
    // connectTwo on the entries of the Connect panel, or on two entities
    // named by kind and number (a pick writes the number as number text).
    // Appends the candidate lines, numbered on from the last number as it stood
    // before the call, and rebuilds the intersection lists (whose circle
    // construction may append more); the number of candidates appended (0
    // when refused or nothing matched). It offers nothing: the caller labels
    // the Keep buttons through setKeepCaptions.
    int connectTwo();
    int connectTwo(geometry::EntityKind firstKind, int firstNumber, geometry::EntityKind secondKind,
                     int secondNumber);
    int connectTwo(const geometry::ConnectEntry& first, const geometry::ConnectEntry& second);
    // Offers the candidates numbered from firstNumber on the set's first
    // count buttons, enables them, copies the captions to the mirror buttons
    // and shows "&Keep All"; withdrawOffer empties and disables the set.
    void setKeepCaptions(KeepSet set, int firstNumber, int count);
    void withdrawOffer(KeepSet set);
    // A Keep button of a set (index 0..3), "&Keep All" and "C&ancel"; the
    // mirror buttons forward to these.
    void keepClicked(KeepSet set, int index);
    void keepAllClicked();
    void cancelClicked();
    // An option of the Connect panel or of the Show, Hide, Delete panel
    // becoming selected, as the user or the program selects it: its group's
    // other options unselected and its choice taken; nothing when it already was.
    void selectOption(QRadioButton* option);

    // --- Drawing and view ---
    void paintAll();
    void redraw();
    geometry::Fit::Outcome fitToExtents();
    // The room a fit keeps free at each edge of the drawing area, in its
    // pixels: the pen's, and the numbers' on the right and below.
    geometry::FitMargins fitMargins() const;
    void widenScroll();
    void layOutDrawingArea();
    // Labels widened to their captions in the font in force.
    void fitCaptions();

protected:
    void closeEvent(QCloseEvent* event) override;
    void exitRequested() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Printing: an empty drawing has nothing to print; "&Picture" prints the drawing.
    bool hasPrintableResult() const override;
    void printPictureCommand() override;

private:
    void buildControls();
    void buildToolbar();
    void buildMenus();
    void buildFileCommands();
    void load();

    // Drawing passes.
    void drawCrossHairs();
    void drawCircles();
    void drawLines();
    void drawPoints();
    void drawEntities();
    void clearShowHide();
    void drawPointMark(double x, double y, const QColor& color);
    double pointMargin() const;

    // View.
    void updateExtents();
    void resetExtents() { extents_ = {}; }
    bool updateScrollRanges();
    // Fitted: the view was fitted and the drawing redrawn in it; Failed: the
    // user was told the view cannot fit; Unchanged: nothing happened.
    geometry::Fit::Outcome fitToMeasured();
    void setScrollRanges(const geometry::ScrollRanges& r);
    void hScrollChanged(int value);
    void vScrollChanged(int value);
    void showZoom();
    geometry::PictureOffset offset() const;
    void reloadArrays();

    // Tools and panels.
    void cancelPending();
    void clearPickAndOffers();
    void showPanel(QGroupBox* panel);
    void updateConnectTool();
    void connectToolFromFile();
    void refreshIntersections();
    bool rebuildIntersectionLists(QStringList* lineRecords = nullptr);
    // The Show, Hide, Delete lists filled afresh from the work file, and
    // their items rendered from the entities the working state offers.
    void fillEntityLists();
    void renderEntityLists();
    // The entity chosen in a Show, Hide, Delete list: its current item's.
    std::optional<geometry::ListedEntity> chosenEntity(int list) const;
    // Every list emptied, with the pairs and entities it offered.
    void clearLists();
    void potentialIntersectionPicked();

    // Constructions, candidates and the ID panel (geometrywindow_constructions.cpp).
    void connectConstructionSignals();
    void optionChosen(QRadioButton* option);
    // A kind chosen on one side of the Connect panel: its number box shown.
    void connectKindChosen(const std::array<QLineEdit*, 3>& sideBoxes, int row);
    std::array<QRadioButton*, 3> optionGroupOf(QRadioButton* option) const;
    void checkConnectEntries();
    void offerAngleCircles(const QStringList& lineRecords);
    bool settleCandidates();
    void dropChoiceFromOtherLists(int index);
    void entityListPicked(int index);
    void resetClicked();
    bool deleteChosen(const QSet<int>& numbers);
    void connectPanelReset();
    // The Show Only / Hide Only filter of one entity in a drawing pass: whether
    // it is drawn, and (in *labelled) whether its number is printed.
    bool shownByFilter(double number, bool* labelled) const;
    bool placeConnect();
    bool placeCirclesInAngle();
    bool placeExtend();
    bool placeShowHide();

    // Place It branches; false when the branch refused.
    bool placeCircle(geometry::PictureOffset offset);
    bool placeLine(geometry::PictureOffset offset);
    bool placePoint(geometry::PictureOffset offset);
    bool storeEntity(const geometry::NewEntity& entity);
    void refuse(const QString& text, int style, QLineEdit* focus, bool empty = false);
    void continueLineClicked(bool checked);

    // The work file could not be read, or written, with the system's reason.
    enum class WorkFileStep { Read, Write };
    void reportWorkFile(const QString& error, WorkFileStep step);
    void reportWorkFile(const geometry::StoreResult& failed);
    // A change the store refused, in the words of its cause: a construction
    // out of range, entity numbers used up, or the work file.
    void reportStoreFailure(const geometry::StoreResult& result);
    // The warning for Connect candidates that are not all tangents, once
    // they are drawn (see notTangentPending_).
    void warnNotTangentCandidates();
    // A size box's whole text as Place It takes it: a number ending in a digit.
    static bool completeSize(const QString& text);

    // --- The mouse on the drawing (geometrywindow_mouse.cpp) ---
    void setUpMouse();
    void pictureMouseDown(Qt::MouseButton button, QPointF at);
    void pictureMouseMove(Qt::MouseButtons buttons, QPointF at, QPoint global);
    void pictureMouseUp(Qt::MouseButton button);
    void pictureClick();
    void pictureDoubleClick();
    // A move over the window's background or the read-out's labels empties the read-out.
    void clearReadOutOver(QObject* watched, QEvent* event);
    // The picking steps of one entity in a drawing pass: its colour, the
    // tooltip, what it is caught or picked for.
    void pickEntity(geometry::EntityKind kind, int start);
    void pickForConnect(geometry::EntityKind kind, double number);
    bool namedInConnectEntry(double number) const;
    LengthUnit drawingUnit() const;
    void offerRemoval(bool offered);
    void withdrawRemovalOffer();
    void showPictureTip();
    void endInterruptedDrag(Qt::MouseButton button);
    void clearCorners() { cornerX1_ = cornerY1_ = cornerX2_ = cornerY2_ = 0; }
    // Connect by picking: the panel's options, the pick state machine, the
    // Keep captions of a picked connection.
    static geometry::EntityKind selectedKind(const std::array<QRadioButton*, 3>& kindOptions);
    void advancePick();
    void refuseSelfConnection(QLineEdit* second);
    // A pick given up after a message: the panel, the window and the catch cleared.
    void abandonPick();
    void offerPickedConnection();
    // The window's height over the screen's, as a single.
    float screenHeightShare() const;
    // The enlarge button and the mirror row.
    void enlargeButtonClicked();
    void enlargeDrawingArea();
    void leaveEnlargedLayout();
    const std::array<QPushButton*, 4>& keepButtons(KeepSet set) const;
    void hideMirrorRow();
    // The set's Keep captions as the working state offers them.
    void renderKeepCaptions(KeepSet set);
    // The unit's menu check marks and read-out as the working state has it.
    void renderUnit();
    std::array<QComboBox*, 8> allLists() const {
        return {crossingList_, potentialList_, entityLists_[0], entityLists_[1], entityLists_[2],
                entityLists_[3], entityLists_[4], entityLists_[5]};
    }
    void showMirrorsOf(KeepSet set);
    // The command column's offers, shown from the members below: "&Keep
    // All", "C&ancel", "&Remove", and the mirror row's "Keep" label.
    void showKeepAll(bool offered);
    void showCancel(bool offered);
    void showRemove(bool offered);
    void showMirrorLabel(bool shown);
    // The Edit menu's check marks as the working state has them.
    void renderEditSwitches();
    void mirrorKeepClicked(int index);

    geometry::GeometryStore store_;
    // The tool, unit, zoom, pick and offered candidates, which the widgets show.
    geometry::DrawingState state_;
    GeometryCanvas* picture_ = nullptr;
    QWidget* drawingBackdrop_ = nullptr;
    QScrollBar* hScroll_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    ToolbarLayout* toolbarLayout_ = nullptr;
    QHash<QString, QAction*> toolButtons_;

    // The tool panels, in the order the layout moves them.
    QGroupBox* circlePanel_ = nullptr;
    QGroupBox* linePanel_ = nullptr;
    QGroupBox* pointPanel_ = nullptr;
    QGroupBox* connectPanel_ = nullptr;
    QGroupBox* angleCirclePanel_ = nullptr;
    QGroupBox* extendPanel_ = nullptr;
    QGroupBox* showHidePanel_ = nullptr;
    std::array<QGroupBox*, 7> toolPanels() const {
        return {circlePanel_, linePanel_, pointPanel_, connectPanel_, angleCirclePanel_, extendPanel_, showHidePanel_};
    }

    // Circle, line and point entries.
    QLineEdit* circleXBox_ = nullptr;
    QLineEdit* circleYBox_ = nullptr;
    QLineEdit* circleSizeBox_ = nullptr;
    QLabel* sizeLabel_ = nullptr;
    QCheckBox* radiusCheck_ = nullptr;
    QLineEdit* lineStartXBox_ = nullptr;
    QLineEdit* lineStartYBox_ = nullptr;
    QLineEdit* lineEndXBox_ = nullptr;
    QLineEdit* lineEndYBox_ = nullptr;
    QCheckBox* continueLineCheck_ = nullptr;
    QLineEdit* pointXBox_ = nullptr;
    QLineEdit* pointYBox_ = nullptr;

    // Connect: per side the kind options and the number boxes, circle, line, point.
    std::array<QRadioButton*, 3> firstKindOptions_{};
    std::array<QRadioButton*, 3> secondKindOptions_{};
    std::array<QLineEdit*, 3> firstEntityBoxes_{};
    std::array<QLineEdit*, 3> secondEntityBoxes_{};
    std::array<QPushButton*, 4> connectKeepButtons_{};
    std::array<QLineEdit*, 6> connectEntryBoxes() const {
        return {firstEntityBoxes_[0], firstEntityBoxes_[1], firstEntityBoxes_[2],
                secondEntityBoxes_[0], secondEntityBoxes_[1], secondEntityBoxes_[2]};
    }

    // Circles tangent to an angle, and Extend.
    QRadioButton* diameterOption_ = nullptr;
    QRadioButton* radiusOption_ = nullptr;
    QLineEdit* angleCircleSizeBox_ = nullptr;
    QComboBox* crossingList_ = nullptr;
    std::array<QPushButton*, 4> angleKeepButtons_{};
    QComboBox* potentialList_ = nullptr;
    QLabel* meetsAtLabel_ = nullptr;
    QLineEdit* meetingPointBox_ = nullptr;

    // Show, Hide, Delete.
    std::array<QComboBox*, 6> entityLists_{};
    QRadioButton* showOnlyOption_ = nullptr;
    QRadioButton* hideOnlyOption_ = nullptr;
    QRadioButton* deleteOption_ = nullptr;
    QPushButton* resetButton_ = nullptr;

    // The command column, and the row of mirror Keep buttons under the
    // enlarged drawing area.
    QPushButton* placeItButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QPushButton* keepAllButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* enlargeButton_ = nullptr;
    QLabel* mirrorKeepLabel_ = nullptr;
    std::array<QPushButton*, 4> mirrorKeepButtons_{};
    QPushButton* mirrorKeepAllButton_ = nullptr;
    QPushButton* mirrorCancelButton_ = nullptr;

    // Read-outs: the pointer's position and the scale above the drawing,
    // zoom and scroll values below it.
    QLabel* pointerXCaption_ = nullptr;
    QLabel* pointerXLabel_ = nullptr;
    QLabel* pointerYCaption_ = nullptr;
    QLabel* pointerYLabel_ = nullptr;
    QLabel* scaleCaption_ = nullptr;
    QLabel* unitLabel_ = nullptr;
    QLabel* zoomCaption_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
    QLabel* scrollXCaption_ = nullptr;
    QLabel* scrollXLabel_ = nullptr;
    QLabel* scrollYCaption_ = nullptr;
    QLabel* scrollYLabel_ = nullptr;
    std::array<QLabel*, 6> readOutLabels() const {
        return {pointerXCaption_, pointerXLabel_, pointerYCaption_, pointerYLabel_, scaleCaption_, unitLabel_};
    }
    std::array<QLabel*, 6> lowerReadOutLabels() const {
        return {scrollXCaption_, scrollYCaption_, scrollXLabel_, scrollYLabel_, zoomCaption_, zoomLabel_};
    }
    // Every label, widened together to its caption.
    QList<QLabel*> labels_;

    // The view's fields.
    geometry::Extents extents_;
    float halfScaleWidth_ = 0;
    float halfScaleHeight_ = 0;
    // Measured once from the designed layout.
    float drawingBottomGap_ = 0;
    const float drawingAspect_ = 0.5344507f;

    // The colour the next entity is drawn in, and the pick state.
    QColor drawColor_{0, 0, 255};
    bool entityFound_ = false;
    bool pickWindowMode_ = false;
    bool removeWindowMode_ = false;
    bool showHideActive_ = false;
    bool loading_ = true;
    // The drawing area fills the window; the enlarge button shows "-".
    bool enlarged_ = false;
    // What the command column offers at the moment, which its buttons show.
    bool keepAllOffered_ = false;
    bool cancelOffered_ = false;
    bool removeOffered_ = false;
    bool mirrorRowShown_ = false;

    // The mouse: the dragged window's corners (picture coordinates), the
    // pointer in drawing coordinates, what the latest pass found.
    double cornerX1_ = 0, cornerY1_ = 0, cornerX2_ = 0, cornerY2_ = 0;
    float mouseX_ = 0, mouseY_ = 0;
    bool hoverHit_ = false;
    int windowCaught_ = 0;
    geometry::PassSelection selection_;
    QPoint pointerGlobal_;
    // A message box came up during a drag, which ends it; the release that
    // the box kept from the drawing, and its click, are not taken again.
    bool dragInterrupted_ = false;
    // The last Connect appended candidates of which some touch no circle:
    // warned once they are drawn.
    bool notTangentPending_ = false;
    Qt::MouseButton releaseTaken_ = Qt::NoButton;
    bool clickTaken_ = false;
};

}  // namespace mx
