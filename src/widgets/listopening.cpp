// Lists opened on the item their box shows.
#include "widgets/listopening.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QItemSelectionModel>

namespace mx {

namespace {

constexpr const char* kWatchedList = "mxOpensOnShownItem";
constexpr const char* kWatchedWindow = "mxOpensListsOnShownItem";

QString withoutBlanks(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t')) out += c;
    return out;
}

// Sits on the list's pop-up: when it shows, the list has put its current item
// there; the item the box shows takes its place before the first key.
class ShownItemWatch : public QObject {
public:
    ShownItemWatch(QComboBox* list, QWidget* popup) : QObject(list), list_(list) { popup->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) startOnShownItem();
        return false;
    }

private:
    void startOnShownItem() {
        QAbstractItemView* view = list_->view();
        QItemSelectionModel* selection = view->selectionModel();
        if (!selection) return;
        const int item = shownItem(list_);
        // A text no item holds: the list opens as Qt opens it (the view
        // takes its first item when it has none).
        if (item < 0) return;
        const QModelIndex index = list_->model()->index(item, list_->modelColumn(), list_->rootModelIndex());
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        view->scrollTo(index);
    }

    QComboBox* list_;
};

void watchListsOf(QWidget* window) {
    const QList<QComboBox*> lists = window->findChildren<QComboBox*>();
    for (QComboBox* list : lists) openOnShownItem(list);
}

class WindowListsWatch : public QObject {
public:
    explicit WindowListsWatch(QWidget* window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) watchListsOf(static_cast<QWidget*>(watched));
        return false;
    }
};

}  // namespace

int shownItem(const QComboBox* list) {
    const QString shown = withoutBlanks(list->currentText());
    if (shown.isEmpty()) {
        for (int i = 0; i < list->count(); ++i)
            if (!withoutBlanks(list->itemText(i)).isEmpty()) return i;
        return -1;
    }
    const int current = list->currentIndex();
    if (current >= 0 && withoutBlanks(list->itemText(current)) == shown) return current;
    const int exact = list->findText(list->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (exact >= 0) return exact;
    for (int i = 0; i < list->count(); ++i)
        if (withoutBlanks(list->itemText(i)) == shown) return i;
    return -1;
}

void openOnShownItem(QComboBox* list) {
    if (!list || list->property(kWatchedList).toBool()) return;
    list->setProperty(kWatchedList, true);
    // The view's frame is the pop-up that shows (made now if not yet made).
    QWidget* popup = list->view()->parentWidget();
    if (popup) new ShownItemWatch(list, popup);
}

void openListsOnShownItem(QWidget* window) {
    if (!window) return;
    if (!window->property(kWatchedWindow).toBool()) {
        window->setProperty(kWatchedWindow, true);
        new WindowListsWatch(window);
    }
    watchListsOf(window);
}

}  // namespace mx
