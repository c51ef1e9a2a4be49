// Reading a stored toolbar arrangement and changing one.
#include "geometry/view/toolbararrangement.h"

#include <QSet>

namespace mx::geometry {

QStringList designedGeometryToolbar()
{
    // Eleven keys and two separators.
    return {QStringLiteral("Circle"), QStringLiteral("Line"),    QStringLiteral("Point"),
            QStringLiteral("Connect"), QStringLiteral("CircTan"), QStringLiteral("PotInt"),
            QStringLiteral("ID"),      kToolbarSeparator,         QStringLiteral("Zoom"),
            QStringLiteral("UnZoom"),  QStringLiteral("Fit"),     kToolbarSeparator,
            QStringLiteral("Delete")};
}

QString geometryToolbarSettingsKey(const QString& titlePrefix)
{
    // For example, the prefix "X- " gives "X- /Geometry/Toolbar1".
    return titlePrefix + QStringLiteral("/Geometry/Toolbar1");
}

qsizetype maxToolbarSeparators(const QStringList& keys)
{
    // n buttons leave n + 1 gaps; for example, 11 keys allow 12 separators.
    return keys.size() + 1;
}

std::optional<QStringList> readToolbarArrangement(const QVariant& stored, const QStringList& keys)
{
    // A list of one item comes back from the settings file as a plain text.
    const int type = stored.typeId();
    // Any other stored type, including an invalid variant or a number, counts as no list; a
    // QVariantList is turned into texts item by item.
    if (type != QMetaType::QStringList && type != QMetaType::QString && type != QMetaType::QVariantList)
        return std::nullopt;
    const QStringList items = stored.toStringList();
    const QSet<QString> known(keys.begin(), keys.end());
    const qsizetype maxSeparators = maxToolbarSeparators(keys);
    QStringList arrangement;
    QSet<QString> seen;
    qsizetype separators = 0;
    for (const QString& item : items) {
        if (item == kToolbarSeparator) {
            // Each kept separator is a widget of the toolbar: a stored list
            // cannot make it hold more than its buttons leave room for.
            if (separators < maxSeparators) {
                ++separators;
                arrangement << item;
            }
            continue;
        }
        // A single unknown or repeated key rejects the whole stored list, not just that item.
        if (!known.contains(item) || seen.contains(item))
            return std::nullopt;
        seen.insert(item);
        arrangement << item;
    }
    // An empty stored list is accepted and yields a toolbar with no buttons.
    return arrangement;
}

QStringList availableToolbarItems(const QStringList& shown, const QStringList& keys)
{
    QStringList available;
    for (const QString& key : keys)
        if (!shown.contains(key))
            available << key;
    // The separator is listed once, however many more would still fit.
    if (shown.count(kToolbarSeparator) < maxToolbarSeparators(keys))
        available << kToolbarSeparator;
    return available;
}

bool insertToolbarItem(QStringList& shown, const QString& item, qsizetype at, const QStringList& keys)
{
    // A separator is refused once the toolbar holds the maximum; a key is refused when it is not
    // in keys or is already shown.
    if (item == kToolbarSeparator ? shown.count(kToolbarSeparator) >= maxToolbarSeparators(keys)
                                  : (!keys.contains(item) || shown.contains(item)))
        return false;
    // at equal to size() is in range and appends.
    if (at < 0 || at > shown.size())
        at = shown.size();
    shown.insert(at, item);
    return true;
}

}  // namespace mx::geometry
