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
// A grown box keeps this far from the control beside it.
constexpr int kNeighbourGap = 2;

class ResultBoxFit : public QObject {
public:
    explicit ResultBoxFit(QLineEdit* box)
        : QObject(box),
          box_(box),
          ownFont_(box->font()),
          fitted_(box->font()),
          ownGeometry_(box->geometry()),
          placed_(box->geometry()) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this] { fit(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_ || fitting_) return false;
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
            // The window placed the box (a window that lays out on resize, or
            // one that moves its boxes to print them): its own place now, and
            // the value fitted to it. A hidden box hears of a move only when
            // shown: a place this fit gave it is not the window's.
            if (box_->geometry() != placed_) {
                ownGeometry_ = box_->geometry();
                fit();
            }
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
    // QLineEdit scrolls a text that is not at least a pixel narrower than its room.
    bool fits(const QFont& font, int width) const {
        return QFontMetrics(font).horizontalAdvance(box_->text()) < roomAt(width);
    }
    int roomAt(int width) const { return textRoomOf(box_) - box_->width() + width; }

    void fit() {
        fitting_ = true;
        QFont font = ownFont_;
        // Only what the window writes is fitted; text the user types stays in
        // the box's own font and place.
        if (!box_->isModified() && !fits(font, ownGeometry_.width())) {
            // Narrower and smaller at the box's own width first: the box
            // grows only for what the smallest readable size still lacks.
            font = narrowFace(ownFont_);
            while (!fits(font, ownGeometry_.width()) && font.pointSizeF() - kPointStep >= kSmallestPoints)
                font.setPointSizeF(font.pointSizeF() - kPointStep);
        }
        if (box_->font() != font) box_->setFont(font);
        fitted_ = font;
        place(box_->isModified() ? 0 : QFontMetrics(font).horizontalAdvance(box_->text()) + 1);
        fitting_ = false;
    }

    // The columns of its parent the box may take: up to the nearest shown
    // control on either side of its row, less a gap; a control that already
    // reaches into the box's place keeps it from growing that way.
    std::pair<int, int> spanBeside(const QRect& own) const {
        const QWidget* parent = box_->parentWidget();
        if (!parent) return {own.left(), own.right()};
        int left = std::min(0, own.left());
        int right = std::max(parent->width() - 1, own.right());
        for (const QObject* o : parent->children()) {
            const auto* w = qobject_cast<const QWidget*>(o);
            if (!w || w == box_ || w->isWindow() || w->isHidden()) continue;
            const QRect g = w->geometry();
            if (g.bottom() < own.top() || g.top() > own.bottom()) continue;
            if (g.right() > own.right()) right = std::min(right, std::max(own.right(), g.left() - 1 - kNeighbourGap));
            if (g.left() < own.left()) left = std::max(left, std::min(own.left(), g.right() + 1 + kNeighbourGap));
        }
        return {left, right};
    }

    // The box at its own place, or wider by what the text still lacks, as far
    // as its neighbours allow. A text that fits shows from its start wherever
    // the caret is; one that does not shows from its first character (see
    // keepWrittenTextAtStart).
    void place(int textWidth) {
        QRect r = ownGeometry_;
        const int lacking = textWidth - roomAt(r.width());
        if (lacking > 0) {
            const auto [left, right] = spanBeside(ownGeometry_);
            r.setWidth(std::max(r.width(), std::min(r.width() + lacking, right - left + 1)));
            const Qt::Alignment align = box_->alignment() & Qt::AlignHorizontal_Mask;
            if (align & Qt::AlignRight)
                r.moveRight(ownGeometry_.right());
            else if (align & Qt::AlignHCenter)
                r.moveCenter(QPoint(ownGeometry_.center().x(), r.center().y()));
            if (r.right() > right) r.moveRight(right);
            if (r.left() < left) r.moveLeft(left);
        }
        placed_ = r;
        if (box_->geometry() != r) box_->setGeometry(r);
    }

    QLineEdit* box_;
    QFont ownFont_;
    QFont fitted_;  // the font this fit last gave the box
    QRect ownGeometry_;
    QRect placed_;  // the place this fit last gave the box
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
