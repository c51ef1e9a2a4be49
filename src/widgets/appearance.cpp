// Font substitutes, the default font, and dialogs widened for their captions.
#include "widgets/appearance.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>

namespace mx {

void installAppearance() {
    // Qt tries the listed families, in order, wherever the named family is not installed.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Impact"),
                               {QStringLiteral("Liberation Sans Narrow"),
                                QStringLiteral("DejaVu Sans Condensed")});
    QApplication::setFont(namedFont(QStringLiteral("MS Sans Serif"), 8.25));
}

QFont namedFont(const QString& family, double points, bool bold, bool underline) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    // The hint lets Qt pick a serif or sans-serif face when no listed family is found.
    if (family == QLatin1String("Times New Roman"))
        f.setStyleHint(QFont::Serif);
    else
        f.setStyleHint(QFont::SansSerif);
    return f;
}

QFont narrowFace(const QFont& font) {
    QFont narrow = font;
    // The original family comes last, so it is used only when neither narrow family is installed.
    narrow.setFamilies({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans Condensed"),
                        font.family()});
    return narrow;
}

int titleBarWidth(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    // Title bars usually set their caption a little larger than body text.
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * 1.1);
    const QFontMetrics metrics(font);
    // The icon and the close button are about as wide as the bar is tall.
    const int button = metrics.height() + 14;
    return metrics.horizontalAdvance(title) + 2 * button + 32;
}

void widenForTitle(QWidget* dialog) {
    const int laidOutWidth = dialog->width();
    const int needed = titleBarWidth(dialog->windowTitle());
    if (needed <= laidOutWidth) return;
    // A fixed-size dialog (minimum width equal to maximum width) would clamp resize, so its fixed
    // width is changed instead.
    if (dialog->minimumWidth() == dialog->maximumWidth())
        dialog->setFixedWidth(needed);
    else
        dialog->resize(needed, dialog->height());
    // For example, a dialog laid out at 300 that needs 340 moves its direct, non-window children
    // 20 pixels to the right.
    const int shift = (needed - laidOutWidth) / 2;
    for (QWidget* child : dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isWindow()) child->move(child->x() + shift, child->y());
}

}  // namespace mx
