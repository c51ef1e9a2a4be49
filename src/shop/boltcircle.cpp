// The bolt-circle calculation and its hole report.
#include "shop/boltcircle.h"

#include <cmath>
#include <numbers>

#include "base/numbertext.h"

namespace mx::bolt {

namespace {

const std::string kCrLf = "\r\n";
const std::string kDegree(kDegreeSign);

// The whole degrees of the angles-only list are 16-bit.
constexpr double kLargestListedStart = 32768;

// signedText(x): the number's text with its sign position.
std::string signedText(double x) { return signedNumberText(x); }

bool allFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

Solution failed(Solution solution, Outcome outcome)
{
    solution.outcome = outcome;
    solution.report.clear();
    return solution;
}

}  // namespace

std::string roundingMask(std::string_view rounding)
{
    // The setting is checked to lie from 1 to 15 wherever it is set; a count
    // outside 16 bits adds no places rather than failing.
    const std::optional<int> places = wholeNumber(leadingNumber(rounding));
    std::string mask = ".";
    if (places && *places > 0)
        mask.append(static_cast<std::size_t>(*places), '0');
    return mask;
}

double dropZeros(double value, std::string_view mask)
{
    // The trailing zeros of the laid-out text do not change the value read back.
    return leadingNumber(patternText(value, mask));
}

std::optional<std::string> toDegrees(double degrees, std::string_view mask)
{
    const double wholeDegrees = std::trunc(degrees);
    const std::optional<int> checkedDegrees = wholeNumber(wholeDegrees);
    if (!checkedDegrees)
        return std::nullopt;
    int shownDegrees = *checkedDegrees;
    const double minutesFraction = (degrees - wholeDegrees) * 60;
    int minutes = static_cast<int>(std::trunc(minutesFraction));
    double seconds = (minutesFraction - std::trunc(minutesFraction)) * 60;

    // Compared before any rounding: seconds that only round to 60 stay 60.
    if (seconds == 60) {
        ++minutes;
        seconds = 0;
    }
    if (minutes == 60) {
        const std::optional<int> carried = wholeNumber(static_cast<double>(shownDegrees) + 1);
        if (!carried)
            return std::nullopt;
        shownDegrees = *carried;
        minutes = 0;
    }

    std::string text = signedText(shownDegrees) + kDegree;
    if (seconds == 0 && minutes == 0)
        return text;
    text.append(" ").append(signedText(minutes)).append("'");
    if (seconds == 0)
        return text;
    return text + "  " + patternText(seconds, mask) + "\"";
}

Solution solve(const Inputs& given, bool anglesOnly, std::string_view mask)
{
    Solution solution;
    solution.inputs = given;

    // The checks compare texts: "0.0" or "00" pass them.
    if (given.centreX.empty() || given.centreY.empty() || given.diameter.empty() ||
        given.holes.empty())
        return failed(solution, Outcome::Incomplete);
    if (!anglesOnly && given.diameter == "0")
        return failed(solution, Outcome::DiameterNotPositive);
    if (given.holes == "0")
        return failed(solution, Outcome::HolesNotPositive);

    Inputs& in = solution.inputs;
    if (in.startAngle.empty())
        in.startAngle = "0";
    for (std::string* box : {&in.centreX, &in.centreY, &in.diameter, &in.holes, &in.startAngle})
        if (std::optional<std::string> decimal = dmsToDecimal(*box))
            *box = *decimal;

    const double pi = std::numbers::pi;
    const double degToRad = pi / 180;

    double boltX = leadingNumber(in.centreX);
    double boltY = leadingNumber(in.centreY);
    double boltDiameter = leadingNumber(in.diameter);
    const double holes = leadingNumber(in.holes);
    // A start angle the degrees list can show (below 32768 either way) is
    // worked as typed: 360 is not 0 and lists as 360. A larger one loses its
    // whole turns first (fmod is exact): added to the spacing, 1E+20 would
    // swallow it and put every hole in one place.
    double startAngle = leadingNumber(in.startAngle);
    if (std::fabs(startAngle) >= kLargestListedStart)
        startAngle = std::fmod(startAngle, 360.0);
    // Holes beyond any count are too many holes; the other values are too large.
    if (!std::isfinite(holes))
        return failed(solution, Outcome::Overflow);
    if (!allFinite({boltX, boltY, boltDiameter, startAngle}))
        return failed(solution, Outcome::TooLarge);
    if (holes == 0)
        return failed(solution, Outcome::SilentEnd);

    const double angleSpacing = 360 / holes;
    double dmsAngle = angleSpacing;
    double radius = boltDiameter / 2;
    double chordDistance = std::sqrt(radius * radius + radius * radius - 2 * radius * radius * std::cos(angleSpacing * degToRad));
    if (!allFinite({angleSpacing, chordDistance}))
        return failed(solution, Outcome::TooLarge);

    solution.startDrawn = true;
    solution.startAngle = startAngle;
    solution.numberHoles = holes < 41;

    double holeX = boltX, holeY = boltY;
    if (startAngle != 0) {
        holeX = radius * std::cos(startAngle * degToRad) + boltX;
        holeY = radius * std::sin(startAngle * degToRad) + boltY;
        if (!allFinite({holeX, holeY}))
            return failed(solution, Outcome::TooLarge);
    }
    if (!anglesOnly) {
        // The head of the report and every later hole use the rounded values.
        dmsAngle = dropZeros(dmsAngle, mask);
        boltDiameter = dropZeros(boltDiameter, mask);
        chordDistance = dropZeros(chordDistance, mask);
        boltX = dropZeros(boltX, mask);
        boltY = dropZeros(boltY, mask);
        holeX = dropZeros(holeX, mask);
        holeY = dropZeros(holeY, mask);
        // Rounding the largest doubles up may leave the range.
        if (!allFinite({dmsAngle, boltDiameter, chordDistance, boltX, boltY, holeX, holeY,
                        boltX + boltDiameter / 2}))
            return failed(solution, Outcome::TooLarge);
    }

    std::string& report = solution.report;
    report = "Holes: " + signedText(holes) + kCrLf;
    if (anglesOnly) {
        report += "Chordal Distance:  " + patternText(chordDistance, mask) + kCrLf;
        report += "Angle Spacing:  " + patternText(angleSpacing, mask) + kDegree + kCrLf;
        report += "Diameter Of Circle:" + signedText(boltDiameter) + kCrLf;
        report += "Center at: X= " + signedText(boltX) + " , Y= " + signedText(boltY) + kCrLf;
        if (startAngle != 0) {
            const std::optional<std::string> first = toDegrees(startAngle, mask);
            if (!first)
                return failed(solution, Outcome::TooLarge);
            report += "Hole 1= " + *first + kCrLf;
        } else {
            report += "Hole 1= 0" + kDegree + kCrLf;
        }
    } else {
        report += "Chordal Distance: " + signedText(chordDistance) + kCrLf;
        report += "Angle Spacing: " + signedText(dmsAngle) + kDegree + kCrLf;
        report += "Diameter Of Circle:" + signedText(boltDiameter) + kCrLf;
        report += "Center at: X=" + signedText(boltX) + (startAngle != 0 ? " , Y=" : ", Y=") + signedText(boltY) + kCrLf;
        report += "Start Angle: " + in.startAngle + kDegree + kCrLf;
        if (startAngle != 0)
            report += "Hole 1: X= " + signedText(holeX) + " , Y= " + signedText(holeY) + kCrLf;
        else  // half the rounded diameter added, the sum not rounded again
            report += "Hole 1: X= " + signedText(boltX + boltDiameter / 2) + " , Y= " + signedText(boltY) + kCrLf;
    }

    // The hole counter and the hole numbers are 16-bit: hole 32768 does not fit.
    const std::optional<int> lastPass = wholeNumber(holes - 1);
    if (!lastPass || *lastPass >= 32767)
        return failed(solution, Outcome::Overflow);

    radius = boltDiameter / 2;
    double angle = 0;
    for (int pass = 1; pass <= *lastPass; ++pass) {
        const int hole = pass + 1;
        angle += angleSpacing;
        if (pass == 1)
            angle += startAngle;
        solution.holeAngles.push_back(angle);

        holeX = radius * std::cos(angle * degToRad) + boltX;
        holeY = radius * std::sin(angle * degToRad) + boltY;
        if (!allFinite({angle, holeX, holeY}))
            return failed(solution, Outcome::TooLarge);
        if (anglesOnly) {
            double shown = angle;
            if (shown >= 360)
                shown -= 360;
            const std::optional<std::string> dms = toDegrees(shown, mask);
            if (!dms)
                return failed(solution, Outcome::TooLarge);
            report += "Hole" + signedText(hole) + "= " + *dms + kCrLf;
        } else {
            holeX = dropZeros(holeX, mask);
            holeY = dropZeros(holeY, mask);
            if (!allFinite({holeX, holeY}))
                return failed(solution, Outcome::TooLarge);
            report += "Hole" + signedText(hole) + ": X= " + signedText(holeX) + " , Y= " + signedText(holeY) + kCrLf;
        }
    }
    return solution;
}

}  // namespace mx::bolt
