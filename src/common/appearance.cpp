// Font substitutes and the default font.
#include "common/appearance.h"

#include <QApplication>

namespace mx {

// Each substitution lists the families tried in order when the named family is missing. They are
// registered before the application font below asks for one of those names.
void installAppearance() {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Impact"),
                               {QStringLiteral("Liberation Sans Narrow"),
                                QStringLiteral("DejaVu Sans Condensed")});
    QApplication::setFont(namedFont(QStringLiteral("MS Sans Serif"), 8.25));
}

// Only "Times New Roman" gets the serif hint. Every other name, "Impact" included, falls back to a
// sans-serif face.
QFont namedFont(const QString& family, double points, bool bold, bool underline) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    if (family == QLatin1String("Times New Roman"))
        f.setStyleHint(QFont::Serif);
    else
        f.setStyleHint(QFont::SansSerif);
    return f;
}

QFont narrowFace(const QFont& font) {
    // The copy keeps the size, weight and underline. The font's own family stays last in the list,
    // so it is used when neither narrow family is installed.
    QFont narrow = font;
    narrow.setFamilies({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans Condensed"),
                        font.family()});
    return narrow;
}

}  // namespace mx
