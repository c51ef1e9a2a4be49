// The settings and decimal places shared by the two triangle windows.
#include "triangles/common/trianglewindow.h"

#include <QAction>
#include <QLabel>

#include <cmath>

#include "base/qnumbertext.h"
#include "triangles/common/trianglesettings.h"
#include "widgets/twips.h"

namespace mx {

TriangleWindow::TriangleWindow(const FrameSetup& setup, SwitchItems items, QString& rounding,
                               QWidget* parent)
    : CalculatorFrame(setup, parent), items_(std::move(items)), rounding_(rounding) {}

void TriangleWindow::loadSettings() {
    const TriangleSettings s = triangleSettingsFromValues(loadWindowSettings(triangleSettingsKeys()));
    // A toggle moves the check mark before the item's own handler runs, so
    // the handler already reads the new switch.
    const auto bind = [this](const QString& item, bool DisplaySwitches::*held, bool value) {
        QAction* a = action(item);
        // The switch and the check mark are set before the connection exists, so this first
        // setChecked does not pass through it. After that, every toggle copies the new state into
        // switches_.
        switches_.*held = value;
        a->setChecked(value);
        connect(a, &QAction::toggled, this, [this, held](bool on) { switches_.*held = on; });
    };
    bind(items_.dms, &DisplaySwitches::dms, s.dms);
    bind(items_.shape, &DisplaySwitches::shape, s.shape);
    bind(items_.textOn, &DisplaySwitches::textOn, s.textOn);
    rounding_ = s.rounding;
}

// The lines come from the live switches and rounding, so a save writes the state at that moment,
// not what was loaded.
QStringList TriangleWindow::settingsLines() const {
    TriangleSettings s;
    s.dms = switches_.dms;
    s.shape = switches_.shape;
    s.textOn = switches_.textOn;
    s.rounding = rounding_;
    return triangleSettingsLines(s);
}

// The rounding text is turned into a count of places with qt::placesFromSetting.
int TriangleWindow::places() const { return qt::placesFromSetting(rounding_); }

// Both lambdas capture this, so the binding must not outlive the window.
DecimalPlacesBinding TriangleWindow::decimalPlaces() {
    return {[this] { return rounding_; }, [this](const QString& text) { rounding_ = text; }};
}

void TriangleWindow::placeAreaLine(QLabel* label, const AreaLinePlace& place,
                                   const std::string& text, const std::string& tip) {
    moveTwips(label, place.left, place.top);
    label->setText(QStringLiteral("Area= ") + QString::fromStdString(text));
    label->adjustSize();
    // adjustSize has fitted the label to its new text, so its right edge is measured with that
    // text in place.
    const double rightEdge = std::round(place.left + pxToTwips(label->width()));
    // At or past the limit the label moves left by its overshoot plus 30 twips. For example, with
    // left 1000, a right edge of 3100 and a limit of 3000, the new left is 1000 - 30 - 100 = 870.
    if (rightEdge >= place.limit)
        moveTwips(label, place.left - 30 - (rightEdge - place.limit), place.top);
    label->setToolTip(QString::fromStdString(tip));
}

}  // namespace mx
