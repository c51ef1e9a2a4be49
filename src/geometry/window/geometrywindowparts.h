// What the geometry window's source files share: its titles, colours and the
// designed layout's figures.
#pragma once

#include <QColor>
#include <QString>

namespace mx::geometrywindowparts {

inline const QString kTitle = QStringLiteral("Geometry");
inline const QString kMessageTitle = QStringLiteral("Mensurex");
inline const QString kPlaceIt = QStringLiteral("&Place It");

inline const QColor kNormalColor(0, 0, 255);
inline const QColor kCrossHairColor(150, 150, 150);

// The designed client area and drawing area, in twips.
inline constexpr double kClientWidth = 7452;
inline constexpr double kClientHeight = 6672;
inline constexpr double kPictureTop = 2640;
inline constexpr double kPictureHeight = 3444;
inline constexpr double kTwipsPerInch = 1440;

}  // namespace mx::geometrywindowparts
