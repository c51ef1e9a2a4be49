// The right-triangle window's inputs-file groups, checked before Open places them.
#include "triangles/right/rightinputsfile.h"

#include "triangles/common/triangleinputsfile.h"
#include "triangles/right/rightsolver.h"

namespace mx::right {

bool acceptsInputsGroup(const QStringList& group) {
    // A name alone passes, as does a name with one input; a group of more than three lines never
    // does.
    if (group.isEmpty() || group.size() > 3) return false;
    const auto pair = pairFromName(group.first().toStdString());
    if (!pair) return false;
    // Input i is checked against angles[i - 1]: the first input never as an angle, the second as
    // one only for an angle pair.
    const bool angles[] = {false, pairInfo(*pair).angleInput};
    for (qsizetype i = 1; i < group.size(); ++i)
        if (!triangles::acceptsInputValue(group[i], angles[i - 1])) return false;
    return true;
}

}  // namespace mx::right
