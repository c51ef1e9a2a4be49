// A check box whose caption wraps onto several lines inside the box's own
// width (the oblique window's narrow "Try Second Solution (Ambiguous)").
#pragma once

#include <QCheckBox>

namespace mx {

class WrappingCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit WrappingCheckBox(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QRect indicatorRect() const;
    QRect textRect() const;
};

}  // namespace mx
