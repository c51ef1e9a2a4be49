// The two units a length is typed and shown in, and the one factor between
// them, shared by every window and headless library that converts lengths.
#pragma once

#include <QString>

namespace mx {

// The order is not stored anywhere: files and settings write their own
// letters and words for a unit.
enum class LengthUnit { Inches, Millimeters };

inline constexpr double kMillimetersPerInch = 25.4;

// A length given in the other unit, expressed in `target`: multiplied by the
// factor into millimetres, divided by it (not multiplied by its inverse, which
// rounds differently) into inches.
inline constexpr double convertLength(double value, LengthUnit target) {
    return target == LengthUnit::Millimeters ? value * kMillimetersPerInch : value / kMillimetersPerInch;
}

// The unit's word as the windows caption it: "Inches" or "Millimeters".
inline QString lengthUnitName(LengthUnit unit) {
    return unit == LengthUnit::Millimeters ? QStringLiteral("Millimeters") : QStringLiteral("Inches");
}

}  // namespace mx
