// The cutting-data calculation, its range check and the proposed values.
#include "feeds/cuttingdata.h"

#include <cmath>
#include <numbers>

#include "base/numbertext.h"

namespace mx::feeds {

namespace {

constexpr std::string_view kLineBreak = "\r\n";

double number(std::string_view text) { return leadingNumber(text); }

// A range "lo-hi" cut at its first "-"; nullopt for a single value.
struct RangeEnds {
    std::string low;
    std::string high;
};
// Only the first "-" cuts, so "100-300" gives "100" and "300", and "-200" gives an empty low end
// and "200".
std::optional<RangeEnds> splitRange(std::string_view range) {
    const auto dash = range.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    return RangeEnds{std::string(range.substr(0, dash)), std::string(range.substr(dash + 1))};
}

// The words one range's messages use.
struct RangeWords {
    std::string_view illegal;      // "... Range Contains an Illegal Value."
    std::string_view noZero;       // "... Range Can't Contain a Value of 0."
    std::string_view notWithin;    // "Chosen ... Is Not Within The"
    CuttingBox rangeBox;
    CuttingBox chosenBox;
};

// The order of the tests sets which message wins: an unchecked empty range, then a zero end, then
// a chosen value outside the range, then a single value that is not matched.
std::optional<CuttingMessage> checkRange(std::string_view range, std::string_view chosen,
                                         const RangeWords& words) {
    if (range.empty()) return std::nullopt;
    const double value = number(chosen);
    if (auto ends = splitRange(range)) {
        // The texts themselves are swapped, not just their numbers, so a range typed "300-100" is
        // checked and reported as "100-300".
        if (number(ends->low) > number(ends->high)) std::swap(ends->low, ends->high);
        const double low = number(ends->low), high = number(ends->high);
        // A zero end sends the focus to the range box, since the range itself needs correcting,
        // not the chosen value.
        if (low == 0 || high == 0)
            return CuttingMessage{std::string(words.illegal) + std::string(kLineBreak) + std::string(words.noZero),
                                  16, words.rangeBox};
        if (value < low || value > high)
            return CuttingMessage{std::string(words.notWithin) + std::string(kLineBreak) + "Range of " +
                                      ends->low + "-" + ends->high + " Specified.",
                                  16, words.chosenBox};
        return std::nullopt;
    }
    // A single value has to be matched exactly: a range "250" accepts 250 and refuses 249.9.
    if (number(range) != value)
        return CuttingMessage{std::string(words.notWithin) + std::string(kLineBreak) + "Range of " +
                                  std::string(range) + " Specified.",
                              16, words.chosenBox};
    return std::nullopt;
}

// x with the pattern, or an empty text for a step that failed.
std::string shown(double x, std::string_view pattern) {
    return std::isfinite(x) ? patternText(x, pattern) : std::string();
}

// For "5.500" this gives "5" and fromPoint gives ".500"; a text without a point is all before it
// and has nothing from it.
std::string beforePoint(const std::string& text) { return text.substr(0, text.find('.')); }
std::string fromPoint(const std::string& text) {
    const auto point = text.find('.');
    return point == std::string::npos ? std::string() : text.substr(point);
}

}  // namespace

std::string_view unitLetter(LengthUnit units) { return units == LengthUnit::Inches ? "I" : "M"; }

// The checks run in a fixed order (speed, feed per tooth, diameter, teeth), and the first empty
// box is the one asked for.
std::optional<CuttingMessage> missingInput(const CuttingInputs& in) {
    if (in.surfaceSpeed.empty()) return CuttingMessage{"How Many Surface Feet?", 32, CuttingBox::SurfaceSpeed};
    if (in.feedPerTooth.empty()) return CuttingMessage{"What is Feed Per Tooth?", 32, CuttingBox::FeedPerTooth};
    if (in.toolDiameter.empty())
        return CuttingMessage{"What is the Tool Diameter?", 32, CuttingBox::ToolDiameter};
    if (in.teeth.empty()) return CuttingMessage{"How Many Teeth?", 32, CuttingBox::Teeth};
    return std::nullopt;
}

std::optional<CuttingMessage> checkRanges(std::string_view speedRange, std::string_view feedRange,
                                          std::string_view surfaceSpeed, std::string_view feedPerTooth) {
    static const RangeWords speedWords{"SFM/SMM Range Contains an Illegal Value.",
                                       "SFM/SMM Range Can't Contain a Value of 0.",
                                       "Chosen SFM/SMM Is Not Within The", CuttingBox::SpeedRange,
                                       CuttingBox::SurfaceSpeed};
    static const RangeWords feedWords{"Feed Per Tooth Range Contains an Illegal Value.",
                                      "Feed Per Tooth Range Can't Contain a Value of 0.",
                                      "Chosen Feed Per Tooth Is Not Within The", CuttingBox::FeedRange,
                                      CuttingBox::FeedPerTooth};
    // The feed range is checked only after the speed passes, so at most one rejection comes back.
    if (auto rejection = checkRange(speedRange, surfaceSpeed, speedWords)) return rejection;
    return checkRange(feedRange, feedPerTooth, feedWords);
}

CuttingResults calculate(const CuttingInputs& in, LengthUnit units) {
    const bool inch = units == LengthUnit::Inches;
    // This turns surface speed into a length per minute in the diameter's unit, 12 per foot or
    // 1000 per metre. For example, 300 SFM on a 0.5 in tool is 12 × 300 / 1.5708 ≈ 2291.8 rpm.
    const double perSpeedUnit = inch ? 12 : 1000;
    const double pi = std::numbers::pi;
    CuttingResults out;

    // A step that fails (a division by zero, a result beyond a double) shows
    // nothing and leaves its working value 0; the next steps still run.
    double speed = 0;
    const double circumference = pi * number(in.toolDiameter);
    // A zero or missing diameter empties the spindle box and leaves speed at 0, so the feed comes
    // out 0 and the time in cut shows nothing.
    if (circumference != 0) {
        const double spindleSpeed = perSpeedUnit * number(in.surfaceSpeed) / circumference;
        if (std::isfinite(spindleSpeed)) speed = spindleSpeed;
        out.spindleSpeed = shown(spindleSpeed, ".0");
    } else {
        out.spindleSpeed = std::string();
    }

    // Rate is rpm × feed per tooth × teeth, e.g. 2291.8 × 0.002 × 4 ≈ 18.3. In metric only the
    // shown value is divided by 1000; the working feed stays unscaled for the later steps.
    double feed = speed * number(in.feedPerTooth) * number(in.teeth);
    out.feedRate = shown(inch ? feed : feed / 1000, ".0");
    if (!std::isfinite(feed)) feed = 0;

    double rate = 0;
    if (!in.depthOfCut.empty() && !in.widthOfCut.empty()) {
        double removal = number(in.depthOfCut) * number(in.widthOfCut) * feed;
        // The metric removal rate is scaled down by 60000 from depth × width × the unscaled feed.
        if (!inch) removal /= 60000;
        out.removalRate = shown(removal, ".0");
        if (std::isfinite(removal)) rate = removal;
    } else {
        // No rate in this press: an earlier one must not stand beside it or
        // give a power.
        out.removalRate = std::string();
    }

    if (!in.lengthOfCut.empty() && !in.numberOfCuts.empty()) {
        // A zero feed gives NaN here, which empties the box. If either length or count is missing,
        // the box is left as it was. For example, 10 × 3 / 18.3 ≈ 1.64 minutes.
        const double minutesInCut = feed != 0 ? number(in.lengthOfCut) * number(in.numberOfCuts) / feed : NAN;
        out.timeInCut = std::isfinite(minutesInCut) ? timeInCutText(minutesInCut) : std::string();
    }

    // The removal rate is set on both branches above, so it can be read here. An empty one,
    // whether missing or failed, also empties the power.
    if (out.removalRate->empty()) {
        out.power = std::string();
    } else if (!in.powerConstant.empty()) {
        // The power is worked out from the constant after it is rounded to four decimals, so the
        // box and the power agree.
        out.powerConstant = patternText(number(in.powerConstant), ".0000");
        out.power = shown(rate * number(*out.powerConstant), ".0");
    }
    return out;
}

std::string timeInCutText(double minutesInCut) {
    // Under a minute only seconds are shown: 0.75 gives "45 Sec.".
    if (minutesInCut < 1) return patternText(minutesInCut * 60, "00") + " Sec.";

    // Minutes and seconds come from the three-decimal text: 5.5 gives "5.500", so minutes "5" and
    // 60 × 0.5 = 30 seconds, shown as "0:5:30"; minutes are not padded here.
    const std::string minutesFraction = patternText(minutesInCut, ".000");
    std::string minutes = beforePoint(minutesFraction);
    double seconds = 60 * number(fromPoint(minutesFraction));

    if (minutesInCut < 60) {
        std::string hours = "0";
        // Seconds that print as "60" are carried into the minutes, and minutes reaching 60 become
        // "1:00" below.
        if (number(patternText(seconds, "00")) == 60) {
            minutes = signedNumberText(number(minutes) + 1);
            seconds = 0;
        }
        if (number(minutes) == 60) {
            hours = std::string(1, '1');
            minutes = std::string(2, '0');  // (assigning the literal trips a GCC 12 false warning)
        }
        return hours + ":" + minutes + ":" + patternText(seconds, "00");
    }

    // An hour or more splits the whole minutes again: 125.5 minutes gives 125 / 60 = "2.0833", so
    // hours "2" and 60 × 0.0833 ≈ 5 minutes; with the 30 seconds above that is "2:05:30".
    const std::string hoursFraction = patternText(number(minutes) / 60, ".0000");
    std::string hours = beforePoint(hoursFraction);
    double wholeMinutes = 60 * number(fromPoint(hoursFraction));
    if (patternText(seconds, "00") == "60") {
        wholeMinutes += 1;
        seconds = 0;
    }
    if (patternText(wholeMinutes, "00") == "60") {
        hours = signedNumberText(number(hours) + 1);
        wholeMinutes = 0;
    }
    return hours + ":" + patternText(wholeMinutes, "00") + ":" + patternText(seconds, "00");
}

ProposedValues proposeFromRanges(std::string_view speedRange, std::string_view feedRange) {
    // The end of a range the proposal takes (the higher or the lower by its
    // number), or a single value as it stands; nullopt where it spells none.
    const auto proposed = [](std::string_view range, bool higherEnd) -> std::optional<std::string> {
        std::string end(range);
        if (auto ends = splitRange(range)) {
            // The ends are ordered by number, so a speed range typed "300-100" still proposes 100.
            if (number(ends->high) < number(ends->low)) std::swap(ends->low, ends->high);
            end = higherEnd ? ends->high : ends->low;
            // An end that reads as no number, such as the empty low end of "-200", proposes
            // nothing, so its box is left alone.
            if (!startsWithNumber(end)) return std::nullopt;
            // An end is rewritten as the text of its number, while a single value is kept exactly
            // as it was typed.
            return signedNumberText(number(end));
        }
        if (!startsWithNumber(end)) return std::nullopt;
        return end;
    };
    return {proposed(speedRange, false), proposed(feedRange, true)};
}

}  // namespace mx::feeds
