// How the calculator windows tell the values the user gave from the ones they
// computed: given values bold in red, computed ones regular in black, in the
// result boxes as in the text printed on a figure.
#pragma once

#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QPalette>

#include "widgets/picturebox.h"

namespace mx {

inline const QColor kGivenColor(255, 0, 0);
inline const QColor kComputedColor(0, 0, 0);

// The result box's weight and text colour for a given or computed value.
inline void markResultBox(QLineEdit* box, bool given) {
    QFont f = box->font();
    f.setBold(given);
    box->setFont(f);
    QPalette p = box->palette();
    p.setColor(QPalette::Text, given ? kGivenColor : kComputedColor);
    box->setPalette(p);
}

// The figure's weight and colour for the text printed next.
inline void markFigureText(PictureBox* figure, bool given) {
    figure->setFontBold(given);
    figure->setForeColor(given ? kGivenColor : kComputedColor);
}

}  // namespace mx
