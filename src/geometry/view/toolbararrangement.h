// The arrangement of a toolbar's buttons as the user made it, without widgets:
// which buttons stand on the toolbar and in which order, as a list of their
// keys with kToolbarSeparator for a separator. This list is what is stored.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace mx::geometry {

inline const QString kToolbarSeparator = QStringLiteral("|");

// The geometry toolbar as designed, separators included: its keys are the
// only ones a stored arrangement of it may hold.
QStringList designedGeometryToolbar();

// Where the geometry toolbar's arrangement is kept in the settings, under the
// program's title prefix ("Mensurex 3.0.2- /Geometry/Toolbar1").
QString geometryToolbarSettingsKey(const QString& titlePrefix);

// The most separators a toolbar of these keys holds: one in each gap its
// buttons leave, before, between and after them, however they are spread.
qsizetype maxToolbarSeparators(const QStringList& keys);

// A stored arrangement read back, in one pass over it: a list whose items are
// each a key of keys or the separator, no key twice. Separators beyond
// maxToolbarSeparators are dropped, the first ones kept; the keys keep their
// order. nullopt when it is anything else (a key the toolbar does not have, a
// key twice, no list at all): the caller then keeps the designed arrangement.
std::optional<QStringList> readToolbarArrangement(const QVariant& stored, const QStringList& keys);

// What can still be put on the toolbar: the keys not shown, in the order of
// keys, then the separator while the toolbar holds fewer than it may.
QStringList availableToolbarItems(const QStringList& shown, const QStringList& keys);

// Puts item (a key not yet shown, or the separator) before position at of
// shown (at the end when at is out of range). False, nothing changed, when
// item is a key already shown, no key at all, or a separator more than the
// toolbar holds.
bool insertToolbarItem(QStringList& shown, const QString& item, qsizetype at,
                       const QStringList& keys);

}  // namespace mx::geometry
