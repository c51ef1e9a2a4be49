// The sine-plate window's controls by what they are, on the shop windows'
// driver: the spacing list, the regular and compound options, the two angles
// with their minutes-and-seconds ticks, the buildups and the unit label.
#pragma once

#include "shopwindowdriver.h"

namespace mx::test {

struct SinePlateDriver : ShopDriver {
    SinePlateDriver() : ShopDriver("Form12") {}

    QComboBox* spacingList() const { return list(QStringLiteral("Combo1")); }
    QRadioButton* regularOption() const { return get<QRadioButton>(QStringLiteral("Option1")); }
    QRadioButton* compoundOption() const { return get<QRadioButton>(QStringLiteral("Option2")); }
    // The first angle: the required angle (regular) or the bottom plate's (compound).
    QLabel* firstAngleLabel() const { return label(QStringLiteral("Label1")); }
    QLineEdit* firstAngleBox() const { return box(QStringLiteral("Text1")); }
    QCheckBox* firstAngleDmsCheck() const { return checkBox(QStringLiteral("Check1")); }
    // The top plate's angle (compound only).
    QLabel* topAngleLabel() const { return label(QStringLiteral("Label2")); }
    QLineEdit* topAngleBox() const { return box(QStringLiteral("Text2")); }
    QCheckBox* topAngleDmsCheck() const { return checkBox(QStringLiteral("Check2")); }
    QLabel* buildupLabel() const { return label(QStringLiteral("Label3")); }
    QLineEdit* buildupBox() const { return box(QStringLiteral("Text3")); }
    QLabel* topBuildupLabel() const { return label(QStringLiteral("Label5")); }
    QLineEdit* topBuildupBox() const { return box(QStringLiteral("Text4")); }
    QLabel* resultUnitLabel() const { return label(QStringLiteral("Label7")); }

    void regular(const QString& angle) const {
        type(firstAngleBox(), angle);
        pressEnter();
    }
    void compound(const QString& bottom, const QString& top) const {
        compoundOption()->click();
        type(firstAngleBox(), bottom);
        type(topAngleBox(), top);
        pressEnter();
    }
    bool resultsShown() const { return !buildupBox()->isHidden(); }
};

}  // namespace mx::test
