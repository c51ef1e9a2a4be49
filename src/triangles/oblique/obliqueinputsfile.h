// The oblique-triangle window's inputs file (".obl"): groups of four lines,
// the combination's name and the three inputs.
#pragma once

#include <QStringList>

namespace mx::oblique {

// Whether Open can place a group: its first line names one of the nineteen
// combinations exactly, and each input (fewer when an empty line cut the
// group short) is what its box could hold; only the inputs the combination
// names as angles may be given in degrees, minutes and seconds.
bool acceptsInputsGroup(const QStringList& group);

}  // namespace mx::oblique
