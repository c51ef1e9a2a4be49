// Result boxes that never cut their value: narrow face, smaller size, wider box.
#include "widgets/resultboxfit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "widgets/appearance.h"

namespace mx {

namespace {

// Smaller than this a digit is no longer read at a glance; the box grows instead.
constexpr double kSmallestPoints = 6.5;
constexpr double kPointStep = 0.25;
// QLineEdit keeps this much clear on each side of its text.
constexpr int kBoxTextMargin = 2;

class ResultBoxFit : public QObject {
public:
    explicit ResultBoxFit(QLineEdit* box)
        : QObject(box), box_(box), ownFont_(box->font()), fitted_(box->font()), ownGeometry_(box->geometry()) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this] { fit(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_ || fitting_) return false;
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
            // The window placed the box (a window that lays out on resize): its own place now.
            ownGeometry_ = box_->geometry();
            return false;
        }
        if (event->type() == QEvent::FontChange) {
            // The window chose a font (a given value is bold): it is the box's own
            // from now on. A change made to the face this fit gave the box keeps
            // the box's own family and size under it.
            QFont chosen = box_->font();
            if (chosen.families() == fitted_.families() && chosen.pointSizeF() == fitted_.pointSizeF()) {
                chosen.setFamilies(ownFont_.families());
                chosen.setPointSizeF(ownFont_.pointSizeF());
            }
            ownFont_ = chosen;
            fit();
        }
        return false;
    }

private:
    bool fits(const QFont& font) const {
        return QFontMetrics(font).horizontalAdvance(box_->text()) <= roomAt(ownGeometry_.width());
    }
    int roomAt(int width) const { return textRoomOf(box_) - box_->width() + width; }

    void fit() {
        fitting_ = true;
        QFont font = ownFont_;
        // Only what the window writes is fitted; text the user types stays in
        // the box's own font and place.
        if (!box_->isModified() && !fits(font)) {
            font = narrowFace(ownFont_);
            while (!fits(font) && font.pointSizeF() - kPointStep >= kSmallestPoints)
                font.setPointSizeF(font.pointSizeF() - kPointStep);
        }
        if (box_->font() != font) box_->setFont(font);
        fitted_ = font;
        place(box_->isModified() ? 0 : QFontMetrics(font).horizontalAdvance(box_->text()));
        fitting_ = false;
    }

    // The box at its own place, or wider by what the text still lacks. A text
    // that fits shows from its start wherever the caret is.
    void place(int textWidth) {
        QRect r = ownGeometry_;
        const int lacking = textWidth - roomAt(r.width());
        if (lacking > 0) {
            r.setWidth(r.width() + lacking);
            const Qt::Alignment align = box_->alignment() & Qt::AlignHorizontal_Mask;
            if (align & Qt::AlignRight)
                r.moveRight(ownGeometry_.right());
            else if (align & Qt::AlignHCenter)
                r.moveCenter(QPoint(ownGeometry_.center().x(), r.center().y()));
            if (const QWidget* parent = box_->parentWidget()) {
                const int parentWidth = parent->width();
                if (r.width() > parentWidth) r.setWidth(parentWidth);
                if (r.right() >= parentWidth) r.moveRight(parentWidth - 1);
                if (r.left() < 0) r.moveLeft(0);
            }
        }
        if (box_->geometry() != r) box_->setGeometry(r);
    }

    QLineEdit* box_;
    QFont ownFont_;
    QFont fitted_;  // the font this fit last gave the box
    QRect ownGeometry_;
    bool fitting_ = false;
};

}  // namespace

void fitTextToResultBox(QLineEdit* box) {
    if (box) new ResultBoxFit(box);
}

int textRoomOf(const QLineEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect inside =
        box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).marginsRemoved(box->textMargins());
    return inside.width() - 2 * kBoxTextMargin;
}

}  // namespace mx
