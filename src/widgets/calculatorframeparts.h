// What the calculator frame's source files share (calculatorframe*.cpp); no
// other code includes it.
#pragma once

#include <QString>

namespace mx::calculatorframeparts {

// The title of the frame's messages.
inline const QString kTitle = QStringLiteral("Mensurex");

}  // namespace mx::calculatorframeparts
