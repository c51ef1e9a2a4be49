// Cutting data of one milling operation: spindle speed, feed rate, metal-removal
// rate, time in cut and power from the texts of the speeds-and-feeds boxes, the
// check of the chosen speed and feed against an operation's ranges, and the
// chosen values proposed from those ranges. Plain C++ on the number texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/lengthunit.h"

namespace mx::feeds {

// The unit letter a stored operation carries for its unit: "I" or "M".
std::string_view unitLetter(LengthUnit units);

// The texts the calculation reads.
struct CuttingInputs {
    std::string surfaceSpeed;   // chosen SFM or SMM
    std::string feedPerTooth;   // chosen FPT
    std::string toolDiameter;
    std::string teeth;
    std::string depthOfCut;
    std::string widthOfCut;
    std::string powerConstant;
    std::string lengthOfCut;
    std::string numberOfCuts;
};

// What a calculation does to the boxes: nullopt leaves a box as it was, an
// empty text empties it (a step that failed, or a rate that can no longer
// give a power).
struct CuttingResults {
    std::optional<std::string> spindleSpeed;
    std::optional<std::string> feedRate;
    std::optional<std::string> removalRate;
    std::optional<std::string> timeInCut;
    std::optional<std::string> power;
    std::optional<std::string> powerConstant;  // rewritten with four decimals
};

// The boxes a missing input sends the focus to, and the range check's too.
enum class CuttingBox { None, SpeedRange, FeedRange, SurfaceSpeed, FeedPerTooth, ToolDiameter, Teeth };

// A question or a refusal: the message, its box style and the box to correct.
struct CuttingMessage {
    std::string text;
    int style = 0;
    CuttingBox focus = CuttingBox::None;
};

// The first of the four calculation inputs that is empty, as its question
// (style 32); nullopt when all four are filled.
std::optional<CuttingMessage> missingInput(const CuttingInputs& in);

// The chosen speed and feed against the operation's ranges: the first
// rejection (style 16), or nullopt when both pass. An empty range is not
// checked; a range "lo-hi" accepts its ends, in either order.
std::optional<CuttingMessage> checkRanges(std::string_view speedRange, std::string_view feedRange,
                                          std::string_view surfaceSpeed, std::string_view feedPerTooth);

// The calculation proper, on inputs that missingInput and checkRanges passed.
CuttingResults calculate(const CuttingInputs& in, LengthUnit units);

// The time in cut, in minutes, as the window shows it ("45 Sec.", "0:5:30",
// "2:05:30").
std::string timeInCutText(double minutes);

// The chosen values a pair of ranges proposes: the low end of the speed range
// and the high end of the feed range; a range without "-" is taken as it
// stands. nullopt where that end or value spells no number (no range picked,
// "-200", letters): its box is then left as it is, since a value typed or
// carried into the other system is worth more than an empty box or a 0.
struct ProposedValues {
    std::optional<std::string> surfaceSpeed;
    std::optional<std::string> feedPerTooth;
};
ProposedValues proposeFromRanges(std::string_view speedRange, std::string_view feedRange);

}  // namespace mx::feeds
