// The given names of the program's windows: each window carries its name as
// its objectName, the catalogue registers it under that name, and tests and
// users' scripts find it by it.
#pragma once

#include <QLatin1String>

namespace mx::WindowName {

inline constexpr QLatin1String MainMenu{"Form11"};
inline constexpr QLatin1String About{"Form7"};
inline constexpr QLatin1String RightTriangle{"Form1"};
inline constexpr QLatin1String ObliqueTriangle{"Form2"};
inline constexpr QLatin1String BoltCircle{"Form8"};
inline constexpr QLatin1String SinePlate{"Form12"};
inline constexpr QLatin1String Polygon{"Form16"};
// The sine-plate window's decimal-places dialog, loaded once for the run.
inline constexpr QLatin1String SinePlateRoundNumbers{"Form14"};
// The other copies of the decimal-places dialog, one per window.
inline constexpr QLatin1String RightTriangleRoundNumbers{"Form5"};
inline constexpr QLatin1String ObliqueTriangleRoundNumbers{"Form6"};
inline constexpr QLatin1String BoltCircleRoundNumbers{"Form9"};
// The copies of the minutes-and-seconds dialog, one per window.
inline constexpr QLatin1String RightTriangleMinutesSeconds{"Form3"};
inline constexpr QLatin1String ObliqueTriangleMinutesSeconds{"Form4"};
inline constexpr QLatin1String SinePlateMinutesSeconds{"Form13"};
inline constexpr QLatin1String BoltCircleMinutesSeconds{"Form15"};
inline constexpr QLatin1String Geometry{"Form17"};
inline constexpr QLatin1String GeometryReport{"Form18"};
inline constexpr QLatin1String SpeedsFeeds{"Form19"};

}  // namespace mx::WindowName
