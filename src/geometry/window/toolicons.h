// The geometry window's toolbar icons, drawn as figures on a 24-unit square
// at whatever size and pixel ratio they are shown, so they stay sharp at any
// screen scale.
#pragma once

#include <QIcon>
#include <QString>

namespace mx {

// The icon of the toolbar button with this key ("Circle", "Zoom", ...);
// an empty square for a key without a figure.
QIcon toolIcon(const QString& key);

}  // namespace mx
