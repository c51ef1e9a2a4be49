// The given names of the geometry window's controls, which they carry as
// their objectName so that tests and users' scripts find them; the window's
// members are named by what the controls do.
#pragma once

namespace mx::geometrynames {

// Tool panels and the frames inside them.
inline constexpr char kCirclePanel[] = "Frame1";
// Frames 5, 6 and 7 sit inside the Connect panel, and Frames 9 and 11 inside the angle-circle
// panel.
inline constexpr char kLinePanel[] = "Frame2";
inline constexpr char kPointPanel[] = "Frame3";
inline constexpr char kConnectPanel[] = "Frame4";
inline constexpr char kConnectFirstFrame[] = "Frame5";
inline constexpr char kConnectSecondFrame[] = "Frame6";
inline constexpr char kConnectKeepFrame[] = "Frame7";
inline constexpr char kAngleCirclePanel[] = "Frame8";
inline constexpr char kAngleCircleSizeFrame[] = "Frame9";
inline constexpr char kExtendPanel[] = "Frame10";
inline constexpr char kAngleKeepFrame[] = "Frame11";
inline constexpr char kShowHidePanel[] = "Frame12";

// Circle panel.
inline constexpr char kCircleCentreLabel[] = "Label1";
// Each coordinate box is paired with a caption label of its own.
inline constexpr char kCircleXLabel[] = "Label2";
inline constexpr char kCircleXBox[] = "Text1";
inline constexpr char kCircleYLabel[] = "Label3";
inline constexpr char kCircleYBox[] = "Text2";
inline constexpr char kSizeLabel[] = "Label4";
inline constexpr char kCircleSizeBox[] = "Text3";
// The radius box read by placeCircle: ticked means the size box holds a radius, not a diameter.
inline constexpr char kRadiusCheck[] = "Check2";

// Line panel.
inline constexpr char kLineStartLabel[] = "Label5";
inline constexpr char kLineStartXLabel[] = "Label6";
inline constexpr char kLineStartXBox[] = "Text6";
inline constexpr char kLineStartYLabel[] = "Label7";
inline constexpr char kLineStartYBox[] = "Text7";
inline constexpr char kLineEndLabel[] = "Label8";
inline constexpr char kLineEndXLabel[] = "Label9";
inline constexpr char kLineEndXBox[] = "Text8";
inline constexpr char kLineEndYLabel[] = "Label10";
inline constexpr char kLineEndYBox[] = "Text9";
// When ticked, placing a line carries its end into the start boxes.
inline constexpr char kContinueLineCheck[] = "Check1";

// Point panel.
inline constexpr char kPointLabel[] = "Label17";
inline constexpr char kPointXLabel[] = "Label18";
inline constexpr char kPointXBox[] = "Text10";
inline constexpr char kPointYLabel[] = "Label19";
inline constexpr char kPointYBox[] = "Text11";

// Connect panel: circle, line, point on each side; its Keep buttons.
inline constexpr const char* kFirstKindOptions[] = {"Option1", "Option2", "Option3"};
// The three entries in each array are in the order circle, line, point, matching the kind options
// on the same side.
inline constexpr const char* kFirstEntityBoxes[] = {"Text12", "Text13", "Text14"};
inline constexpr const char* kSecondKindOptions[] = {"Option4", "Option5", "Option6"};
inline constexpr const char* kSecondEntityBoxes[] = {"Text15", "Text16", "Text17"};
// Four Keep buttons; the mirror row below also has four.
inline constexpr const char* kConnectKeepButtons[] = {"Command4", "Command5", "Command6", "Command7"};

// Circle Tangent to Angle panel.
inline constexpr char kDiameterOption[] = "Option7";
inline constexpr char kRadiusOption[] = "Option8";
inline constexpr char kAngleCircleSizeBox[] = "Text4";
inline constexpr char kCrossingLabel[] = "Label24";
inline constexpr char kCrossingList[] = "Combo1";
// Four Keep buttons, like the Connect panel's.
inline constexpr const char* kAngleKeepButtons[] = {"Command17", "Command18", "Command19", "Command20"};

// Extend panel.
inline constexpr char kPotentialLabel[] = "Label27";
inline constexpr char kPotentialList[] = "Combo2";
inline constexpr char kMeetsAtLabel[] = "Label28";
inline constexpr char kMeetingPointBox[] = "Text5";

// Show, Hide, Delete panel.
inline constexpr const char* kEntityLists[] = {"Combo3", "Combo4", "Combo5", "Combo6", "Combo7", "Combo8"};
// The six entity lists are emptied together whenever the show and hide choices are cleared.
inline constexpr char kShowOnlyOption[] = "Option9";
inline constexpr char kHideOnlyOption[] = "Option10";
inline constexpr char kDeleteOption[] = "Option11";
inline constexpr char kResetButton[] = "Command16";

// The command column and the mirror row.
inline constexpr char kPlaceItButton[] = "Command1";
inline constexpr char kRemoveButton[] = "Command2";
inline constexpr char kKeepAllButton[] = "Command13";
inline constexpr char kCancelButton[] = "Command3";
// The mirror Keep buttons are emptied of text and hidden before every Place It.
inline constexpr const char* kMirrorKeepButtons[] = {"Command8", "Command10", "Command11", "Command12"};
inline constexpr char kMirrorKeepLabel[] = "Label34";
inline constexpr char kMirrorKeepAllButton[] = "Command14";
inline constexpr char kMirrorCancelButton[] = "Command15";
// The enlarge button is labelled "+" again whenever the drawing area is laid out.
inline constexpr char kEnlargeButton[] = "Command9";

// Read-outs.
inline constexpr char kPointerXCaption[] = "Label20";
inline constexpr char kPointerXLabel[] = "Label21";
inline constexpr char kPointerYCaption[] = "Label22";
inline constexpr char kPointerYLabel[] = "Label23";
inline constexpr char kScaleCaption[] = "Label25";
inline constexpr char kUnitLabel[] = "Label26";
inline constexpr char kZoomCaption[] = "Label15";
// The zoom value reads 0 after a fit, or the zoom factor followed by x.
inline constexpr char kZoomLabel[] = "Label16";
inline constexpr char kScrollXCaption[] = "Label11";
// The scroll value labels show the bar positions, which are also the scale's left and top.
inline constexpr char kScrollXLabel[] = "Label13";
inline constexpr char kScrollYCaption[] = "Label12";
inline constexpr char kScrollYLabel[] = "Label14";

// The drawing area and its companions.
inline constexpr char kDrawing[] = "Picture1";
// The backdrop is given the drawing's own geometry on each layout.
inline constexpr char kDrawingBackdrop[] = "Picture2";
// The vertical bar's range is set with its minimum at the high end, so larger values show at the
// top.
inline constexpr char kVerticalBar[] = "VScroll1";
inline constexpr char kHorizontalBar[] = "HScroll1";
inline constexpr char kToolbar[] = "Toolbar1";

}  // namespace mx::geometrynames
