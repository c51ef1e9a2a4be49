// The oblique-triangle window's inputs-file groups, checked before Open places them.
#include "triangles/oblique/obliqueinputsfile.h"

#include <string_view>

#include "triangles/common/triangleinputsfile.h"
#include "triangles/oblique/obliquesolver.h"

namespace mx::oblique {

bool acceptsInputsGroup(const QStringList& group) {
    // A group is the name line plus at most three inputs; an empty group has no name to check.
    if (group.isEmpty() || group.size() > 4) return false;
    const auto number = combinationFromName(group.first().toStdString());
    if (!number) return false;
    // A found number runs 1..19, so the index is in range.
    const CombinationInfo& info = combinations()[std::size_t(*number - 1)];
    const std::string_view captions[] = {info.firstCaption, info.secondCaption, info.thirdCaption};
    // Line i pairs with caption i-1; an input counts as an angle when its caption begins with
    // "Angle".
    for (qsizetype i = 1; i < group.size(); ++i) {
        const bool angle = captions[i - 1].substr(0, 5) == "Angle";
        if (!triangles::acceptsInputValue(group[i], angle)) return false;
    }
    return true;
}

}  // namespace mx::oblique
