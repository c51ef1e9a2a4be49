// The children of a window looked at again each time it is shown.
#include "widgets/windowchildren.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace mx {

namespace {

// One per window and mark, owned by the window.
class ShowWatch : public QObject {
public:
    ShowWatch(QWidget* window, std::function<void(QWidget*)> watch) : QObject(window), watch_(std::move(watch)) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) watch_(static_cast<QWidget*>(watched));
        return false;
    }

private:
    std::function<void(QWidget*)> watch_;
};

}  // namespace

void watchChildrenOnShow(QWidget* window, const char* mark, const std::function<void(QWidget*)>& watch) {
    if (!window) return;
    if (!window->property(mark).toBool()) {
        window->setProperty(mark, true);
        new ShowWatch(window, watch);
    }
    watch(window);
}

}  // namespace mx
