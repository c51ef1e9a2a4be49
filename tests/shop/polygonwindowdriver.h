// The polygon window's controls by what they are, on the shop windows'
// driver: the sides list, the dimension given and the circle wanted, the
// dimension and diameter boxes, the area and unit labels, the sketch.
#pragma once

#include <QMetaType>

#include "shopwindowdriver.h"

namespace mx::test {

struct PolygonDriver : ShopDriver {
    // The dimension typed in, and the circle asked for.
    enum class Given { AcrossFlats, FlatToCorner, OneFlat };
    enum class Wanted { Inscribed, Circumscribed };

    PolygonDriver() : ShopDriver("Form16") {}

    QComboBox* sidesList() const { return list(QStringLiteral("Combo1")); }
    QRadioButton* acrossFlatsOption() const { return get<QRadioButton>(QStringLiteral("Option1")); }
    QRadioButton* flatToCornerOption() const { return get<QRadioButton>(QStringLiteral("Option2")); }
    QRadioButton* oneFlatOption() const { return get<QRadioButton>(QStringLiteral("Option3")); }
    QRadioButton* inscribedOption() const { return get<QRadioButton>(QStringLiteral("Option4")); }
    QRadioButton* circumscribedOption() const { return get<QRadioButton>(QStringLiteral("Option5")); }
    QRadioButton* option(Given given) const {
        switch (given) {
        case Given::AcrossFlats: return acrossFlatsOption();
        case Given::FlatToCorner: return flatToCornerOption();
        case Given::OneFlat: return oneFlatOption();
        }
        return nullptr;
    }
    QRadioButton* option(Wanted wanted) const {
        return wanted == Wanted::Inscribed ? inscribedOption() : circumscribedOption();
    }
    QLabel* dimensionLabel() const { return label(QStringLiteral("Label2")); }
    QLineEdit* dimensionBox() const { return box(QStringLiteral("Text1")); }
    QLineEdit* diameterBox() const { return box(QStringLiteral("Text2")); }
    QLabel* areaLabel() const { return label(QStringLiteral("Label1")); }
    QLabel* figureUnitLabel() const { return label(QStringLiteral("Label3")); }
    mx::PictureBox* picture() const { return get<mx::PictureBox>(QStringLiteral("Picture1")); }

    // Picks an item of the sides list as a click in the drop-down does.
    void pickSides(const QString& sides) const {
        const int index = sidesList()->findText(sides);
        QVERIFY2(index >= 0, qPrintable(sides));
        sidesList()->setCurrentIndex(index);
        emit sidesList()->activated(index);
    }
    void solve(const QString& sides, Given given, Wanted wanted, const QString& dimension) const {
        pickSides(sides);
        option(given)->click();
        option(wanted)->click();
        type(dimensionBox(), dimension);
        pressEnter();
    }
    QList<PictureBox::Op> ops(PictureBox::Op::Kind kind, const QColor& color) const {
        QList<PictureBox::Op> out;
        for (const auto& op : picture()->ops())
            if (op.kind == kind && op.color == color) out << op;
        return out;
    }
    QList<PictureBox::Op> outline() const { return ops(PictureBox::Op::Line, QColor(0, 0, 255)); }
};

}  // namespace mx::test

Q_DECLARE_METATYPE(mx::test::PolygonDriver::Given)
Q_DECLARE_METATYPE(mx::test::PolygonDriver::Wanted)
