// The bolt-circle calculation and its hole report.
#include "shop/boltcircle.h"

#include <cmath>

#include "base/numbertext.h"

namespace mx::bolt {

namespace {

const std::string kCrLf = "\r\n";
const std::string kDegree(kDegreeSign);

// T(x): the number's text with its sign position.
std::string T(double x) { return SignedNumberText(x); }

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
    const std::optional<int> places = WholeNumber(LeadingNumber(rounding));
    std::string mask = ".";
    if (places && *places > 0)
        mask.append(static_cast<std::size_t>(*places), '0');
    return mask;
}

double DropZeros(double value, std::string_view mask)
{
    // The trailing zeros of the laid-out text do not change the value read back.
    return LeadingNumber(PatternText(value, mask));
}

std::optional<std::string> ToDegrees(double degrees, std::string_view mask)
{
    const double wholeDegrees = std::trunc(degrees);
    const std::optional<int> checkedDegrees = WholeNumber(wholeDegrees);
    if (!checkedDegrees)
        return std::nullopt;
    int d = *checkedDegrees;
    const double minutesFraction = (degrees - wholeDegrees) * 60;
    int m = static_cast<int>(std::trunc(minutesFraction));
    double seconds = (minutesFraction - std::trunc(minutesFraction)) * 60;

    // Compared before any rounding: seconds that only round to 60 stay 60.
    if (seconds == 60) {
        ++m;
        seconds = 0;
    }
    if (m == 60) {
        const std::optional<int> carried = WholeNumber(static_cast<double>(d) + 1);
        if (!carried)
            return std::nullopt;
        d = *carried;
        m = 0;
    }

    std::string text = T(d) + kDegree;
    if (seconds == 0 && m == 0)
        return text;
    text.append(" ").append(T(m)).append("'");
    if (seconds == 0)
        return text;
    return text + "  " + PatternText(seconds, mask) + "\"";
}

Solution Solve(const Inputs& given, bool anglesOnly, std::string_view mask)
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
        if (std::optional<std::string> decimal = DmsToDecimal(*box))
            *box = *decimal;

    const double pi = 4 * std::atan(1.0);
    const double degToRad = pi / 180;

    double boltX = LeadingNumber(in.centreX);
    double boltY = LeadingNumber(in.centreY);
    double boltDiameter = LeadingNumber(in.diameter);
    const double n = LeadingNumber(in.holes);
    const double a0 = LeadingNumber(in.startAngle);
    // Holes beyond any count are too many holes; the other values are too large.
    if (!std::isfinite(n))
        return failed(solution, Outcome::Overflow);
    if (!allFinite({boltX, boltY, boltDiameter, a0}))
        return failed(solution, Outcome::TooLarge);
    if (n == 0)
        return failed(solution, Outcome::SilentEnd);

    const double s = 360 / n;
    double dmsAngle = s;
    double r = boltDiameter / 2;
    double chordDistance = std::sqrt(r * r + r * r - 2 * r * r * std::cos(s * degToRad));
    if (!allFinite({s, chordDistance}))
        return failed(solution, Outcome::TooLarge);

    solution.startDrawn = true;
    solution.startAngle = a0;
    solution.numberHoles = n < 41;

    double holeX = boltX, holeY = boltY;
    if (a0 != 0) {
        holeX = r * std::cos(a0 * degToRad) + boltX;
        holeY = r * std::sin(a0 * degToRad) + boltY;
        if (!allFinite({holeX, holeY}))
            return failed(solution, Outcome::TooLarge);
    }
    if (!anglesOnly) {
        // The head of the report and every later hole use the rounded values.
        dmsAngle = DropZeros(dmsAngle, mask);
        boltDiameter = DropZeros(boltDiameter, mask);
        chordDistance = DropZeros(chordDistance, mask);
        boltX = DropZeros(boltX, mask);
        boltY = DropZeros(boltY, mask);
        holeX = DropZeros(holeX, mask);
        holeY = DropZeros(holeY, mask);
        // Rounding the largest doubles up may leave the range.
        if (!allFinite({dmsAngle, boltDiameter, chordDistance, boltX, boltY, holeX, holeY,
                        boltX + boltDiameter / 2}))
            return failed(solution, Outcome::TooLarge);
    }

    std::string& report = solution.report;
    report = "Holes: " + T(n) + kCrLf;
    if (anglesOnly) {
        report += "Chordal Distance:  " + PatternText(chordDistance, mask) + kCrLf;
        report += "Angle Spacing:  " + PatternText(s, mask) + kDegree + kCrLf;
        report += "Diameter Of Circle:" + T(boltDiameter) + kCrLf;
        report += "Center at: X= " + T(boltX) + " , Y= " + T(boltY) + kCrLf;
        if (a0 != 0) {
            const std::optional<std::string> first = ToDegrees(a0, mask);
            if (!first)
                return failed(solution, Outcome::TooLarge);
            report += "Hole 1= " + *first + kCrLf;
        } else {
            report += "Hole 1= 0" + kDegree + kCrLf;
        }
    } else {
        report += "Chordal Distance: " + T(chordDistance) + kCrLf;
        report += "Angle Spacing: " + T(dmsAngle) + kDegree + kCrLf;
        report += "Diameter Of Circle:" + T(boltDiameter) + kCrLf;
        report += "Center at: X=" + T(boltX) + (a0 != 0 ? " , Y=" : ", Y=") + T(boltY) + kCrLf;
        report += "Start Angle: " + in.startAngle + kDegree + kCrLf;
        if (a0 != 0)
            report += "Hole 1: X= " + T(holeX) + " , Y= " + T(holeY) + kCrLf;
        else  // half the rounded diameter added, the sum not rounded again
            report += "Hole 1: X= " + T(boltX + boltDiameter / 2) + " , Y= " + T(boltY) + kCrLf;
    }

    // The hole counter and the hole numbers are 16-bit: hole 32768 does not fit.
    const std::optional<int> lastPass = WholeNumber(n - 1);
    if (!lastPass || *lastPass >= 32767)
        return failed(solution, Outcome::Overflow);

    r = boltDiameter / 2;
    double angle = 0;
    for (int pass = 1; pass <= *lastPass; ++pass) {
        const int hole = pass + 1;
        angle += s;
        if (pass == 1)
            angle += a0;
        solution.holeAngles.push_back(angle);

        holeX = r * std::cos(angle * degToRad) + boltX;
        holeY = r * std::sin(angle * degToRad) + boltY;
        if (!allFinite({angle, holeX, holeY}))
            return failed(solution, Outcome::TooLarge);
        if (anglesOnly) {
            double shown = angle;
            if (shown >= 360)
                shown -= 360;
            const std::optional<std::string> dms = ToDegrees(shown, mask);
            if (!dms)
                return failed(solution, Outcome::TooLarge);
            report += "Hole" + T(hole) + "= " + *dms + kCrLf;
        } else {
            holeX = DropZeros(holeX, mask);
            holeY = DropZeros(holeY, mask);
            if (!allFinite({holeX, holeY}))
                return failed(solution, Outcome::TooLarge);
            report += "Hole" + T(hole) + ": X= " + T(holeX) + " , Y= " + T(holeY) + kCrLf;
        }
    }
    return solution;
}

}  // namespace mx::bolt
