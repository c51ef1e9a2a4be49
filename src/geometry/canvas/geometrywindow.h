// The geometry window: tool panels that create circles, lines and points from
// typed coordinates, the drawing area with its view (zoom, fit, scroll,
// layout on resize), the two scale units and a new drawing. The entities live
// in the geometry model's store; the window draws what the store holds.
#pragma once

#include <QColor>
#include <QHash>

#include "common/calculatorframe.h"
#include "geometry/canvas/picking.h"
#include "geometry/canvas/viewextents.h"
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
    // message) while another run of the program works in the same directory,
    // or when "geometry.dat" cannot be created there.
    static GeometryWindow* create();
    // Where the lock on the current directory's work files is kept (outside
    // that directory), and its release (at the end of a run, and by tests).
    static QString workFilesLockPath();
    static void releaseWorkFiles();
    // The end of a run: "geometry.dat" is deleted when this run holds the
    // work files. A run that never held them leaves them to the run that
    // does (or to the next one that loads the window, which empties them).
    static void removeWorkFilesAtEnd();

    geometry::GeometryStore& store() { return store_; }
    float zoomFactor() const { return ZoomFactor; }
    // The toolbar's button of this key ("Circle", "Zoom", "Delete").
    QAction* toolButton(const QString& key) const { return toolButtons_.value(key); }

    // --- Commands (the handlers of the controls, callable as the user would) ---
    void PlaceIt();
    void toolbarClicked(const QString& key);
    void NewStuff();
    void switchUnit(geometry::LengthUnit unit);
    // Files and the report (File > "Open", "Save As", Geometry > "Report").
    void OpenIt();
    void SaveAs();
    void showReport();
    ToolbarLayout* toolbarLayout() const { return toolbarLayout_; }
    // Takes out what the mouse caught ("&Remove", Edit > Remove, the toolbar's Delete).
    void RemoveStuff();

    // --- Constructions and their candidates ---
    // The two sets of Keep buttons: Command4..7 in the Connect panel,
    // Command17..20 in the Circle Tangent to Angle panel.
    enum class KeepSet { Connect, CircTan };
    // ConnectStuff on the entries of the Connect panel, or on two entities
    // named by kind and number (a pick writes the number as number text).
    // Appends the candidate lines, numbered on from LastNumber as it stood
    // before the call, and rebuilds the intersection lists (whose circle
    // construction may append more); the number of candidates appended (0
    // when refused or nothing matched). It offers nothing: the caller labels
    // the Keep buttons through setKeepCaptions.
    int ConnectStuff();
    int ConnectStuff(geometry::EntityKind firstKind, int firstNumber, geometry::EntityKind secondKind,
                     int secondNumber);
    int ConnectStuff(const geometry::ConnectEntry& first, const geometry::ConnectEntry& second);
    // Labels the set's first count buttons with the candidates numbered from
    // firstNumber, enables them, copies the captions to the mirror buttons
    // and shows "&Keep All"; withdrawOffer empties and disables the set.
    void setKeepCaptions(KeepSet set, int firstNumber, int count);
    void withdrawOffer(KeepSet set);
    // The Keep buttons (4..7, 17..20), "&Keep All" and "C&ancel"; the mirror
    // buttons forward to these.
    void keepClicked(int command);
    void keepAllClicked();
    void cancelClicked();
    // An option of the Connect panel (1..6) or of the ID panel (9..11)
    // becoming selected, as the user or the program selects it: its group's
    // other options unselected and its Click run; nothing when it already was.
    void selectOption(int n);

    // --- Drawing and view ---
    void PaintAll();
    void ReDraw();
    geometry::Fit::Outcome FitToExtents();
    void WidenScroll();
    void UsePBoxData();
    // Labels widened to their captions in the font in force.
    void fitCaptions();

protected:
    void closeEvent(QCloseEvent* event) override;
    void exitRequested() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Printing: an empty drawing has nothing to print; "&Picture" prints the drawing.
    bool hasPrintableResult() const override;
    void PrintPictureCommand() override;

private:
    void buildControls();
    void buildToolbar();
    void buildMenus();
    void buildFileCommands();
    void load();

    // Drawing passes.
    void CrossHairs();
    void CircleStuff();
    void LineStuff();
    void PointStuff();
    void drawEntities();
    void ClearShowHide();
    void drawPointMark(double x, double y, const QColor& color);
    double pointMargin() const;

    // View.
    void GetExtents();
    void ExtentsZero() { ext_ = {}; }
    bool GetScrollVals();
    // Fitted: the view was fitted and the drawing redrawn in it; Failed: the
    // user was told the view cannot fit; Unchanged: nothing happened.
    geometry::Fit::Outcome FitIt();
    void setScrollRanges(const geometry::ScrollRanges& r);
    void hScrollChanged(int value);
    void vScrollChanged(int value);
    void showZoom();
    geometry::PictureOffset offset() const;
    void reloadArrays();

    // Tools and panels.
    void CancelIt();
    void KillCaptions();
    void showPanel(QGroupBox* panel);
    void CheckStuff();
    void connectToolFromFile();
    void FindAng();
    bool rebuildIntersectionLists(QStringList* lineRecords = nullptr);
    void FillLists();
    void combo2Click();

    // Constructions, candidates and the ID panel (geometrywindow_constructions.cpp).
    void connectConstructionSignals();
    void optionClicked(int n);
    void CheckForError();
    void MoreAng(const QStringList& lineRecords);
    bool KeepStuff();
    void ManLists(int index);
    void listClicked(int n);
    void resetClicked();
    bool EasyDel(const QSet<int>& numbers);
    void connectPanelReset();
    // The Show Only / Hide Only filter of one entity in a drawing pass: whether
    // it is drawn, and (in *labelled) whether its number is printed.
    bool shownByFilter(double number, bool* labelled) const;
    bool placeConnect();
    bool placeCircTan();
    bool placeExtend();
    bool placeShowHide();

    // Place It branches; false when the branch refused.
    bool placeCircle(geometry::PictureOffset offset);
    bool placeLine(geometry::PictureOffset offset);
    bool placePoint(geometry::PictureOffset offset);
    bool storeEntity(const geometry::NewEntity& entity);
    void refuse(const QString& text, int style, QLineEdit* focus, bool empty = false);
    void check1Clicked(bool checked);

    void reportWorkFile(const QString& error);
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
    void pictureDblClick();
    // A move over the window's background or the read-out's labels empties the read-out.
    void clearReadOutOver(QObject* watched, QEvent* event);
    // The picking steps of one entity in a drawing pass: its colour, the
    // tooltip, what it is caught or picked for.
    void pickEntity(geometry::EntityKind kind, int start);
    void pickForConnect(geometry::EntityKind kind, double number);
    bool namedInConnectEntry(double number) const;
    geometry::LengthUnit drawingUnit() const;
    void offerRemoval(bool offered);
    void withdrawRemovalOffer();
    void showPictureTip();
    void endInterruptedDrag(Qt::MouseButton button);
    void clearCorners() { SelWinX1 = SelWinY1 = SelWinX2 = SelWinY2 = 0; }
    // Connect by picking: the panel's options, the pick state machine, the
    // Keep captions of a picked connection.
    geometry::EntityKind selectedKind(int firstOption) const;
    void ConnectStat();
    void refuseSelfConnection(QLineEdit* second);
    // A pick given up after a message: the panel, the window and the catch cleared.
    void abandonPick();
    void CommandCaptions();
    // The window's height over the screen's, as a single.
    float screenHeightShare() const;
    // Command9 and the mirror row.
    void command9Click();
    void enlargeDrawingArea();
    void leaveEnlargedLayout();
    void showMirrorsOf(int firstKeep);
    void mirrorClick(int mirror);

    QLineEdit* box(int n) const { return boxes_.value(n); }
    QPushButton* command(int n) const { return commands_.value(n); }
    QComboBox* combo(int n) const { return combos_.value(n); }
    QRadioButton* option(int n) const { return options_.value(n); }
    QLabel* label(int n) const { return labels_.value(n); }
    QGroupBox* frame(int n) const { return frames_.value(n); }

    geometry::GeometryStore store_;
    GeometryCanvas* picture_ = nullptr;
    QWidget* picture2_ = nullptr;
    QScrollBar* hScroll_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    ToolbarLayout* toolbarLayout_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QHash<QString, QAction*> toolButtons_;
    QHash<int, QLineEdit*> boxes_;
    QHash<int, QPushButton*> commands_;
    QHash<int, QComboBox*> combos_;
    QHash<int, QRadioButton*> options_;
    QHash<int, QLabel*> labels_;
    QHash<int, QGroupBox*> frames_;

    // The view's fields.
    float ZoomFactor = 0;
    geometry::Extents ext_;
    float HalfScaleWidth = 0;
    float HalfScaleHeight = 0;
    // Measured once from the designed layout.
    float PBoxBottomGap = 0;
    const float PBoxAspect = 0.5344507f;

    // The colour the next entity is drawn in, and the pick state.
    QColor drawColor_{0, 0, 255};
    int PickKind = 0;
    int PickedNumber = 0;
    int PickStep = 0;
    bool EntityFound = false;
    bool PickWindowMode = false;
    bool RemoveWindowMode = false;
    bool ShowHideActive = false;
    bool loading_ = true;

    // The mouse: the dragged window's corners (picture coordinates), the
    // pointer in drawing coordinates, what the latest pass found.
    double SelWinX1 = 0, SelWinY1 = 0, SelWinX2 = 0, SelWinY2 = 0;
    float MouseX = 0, MouseY = 0;
    bool HoverHit = false;
    int WindowCaught = 0;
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
