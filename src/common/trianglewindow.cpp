// The settings and decimal places shared by the two triangle windows.
#include "common/trianglewindow.h"

#include <QAction>

#include "common/qnumbertext.h"
#include "common/trianglesettings.h"

namespace mx {

// rounding_ refers to the caller's string, which must outlive the window.
TriangleWindow::TriangleWindow(const FrameSpec& spec, SwitchItems items, QString& rounding,
                               QWidget* parent)
    : CalculatorFrame(spec, parent), items_(std::move(items)), rounding_(rounding) {}

void TriangleWindow::loadSettings() {
    // The values come back in the order of triangleSettingsKeys and are turned into the three
    // switches and the places.
    const TriangleSettings s = triangleSettingsFromValues(LoadWindowSettings(triangleSettingsKeys()));
    action(items_.dms)->setChecked(s.dms);
    action(items_.shape)->setChecked(s.shape);
    action(items_.textOn)->setChecked(s.textOn);
    rounding_ = s.rounding;
}

// Writes back the same four fields that loadSettings reads, taken from the menu items' current
// check state.
QStringList TriangleWindow::settingsLines() const {
    TriangleSettings s;
    s.dms = isChecked(items_.dms);
    s.shape = isChecked(items_.shape);
    s.textOn = isChecked(items_.textOn);
    s.rounding = rounding_;
    return triangleSettingsLines(s);
}

int TriangleWindow::places() const { return qt::PlacesFromSetting(rounding_); }

DecimalPlacesBinding TriangleWindow::decimalPlaces() {
    // Both lambdas capture this, so the binding must not outlive the window. A store changes the
    // referenced program-wide string at once.
    return {[this] { return rounding_; }, [this](const QString& text) { rounding_ = text; }};
}

}  // namespace mx
