// The right-triangle window's inputs file (".rgt"): groups of three lines,
// the pair's name and the two inputs.
#pragma once

#include <QStringList>

namespace mx::right {

// Whether Open can place a group: its first line names one of the nine pairs
// exactly, and each input (fewer when an empty line cut the group short) is
// what its box could hold; only the second input of an angle pair may be
// given in degrees, minutes and seconds.
bool acceptsInputsGroup(const QStringList& group);

}  // namespace mx::right
