// Lists opened on the item their box shows.
#include "widgets/listopening.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>

#include "base/numbertext.h"
#include "widgets/windowchildren.h"

namespace mx {

namespace {

constexpr const char* kWatchedList = "mxOpensOnShownItem";
constexpr const char* kWatchedWindow = "mxOpensListsOnShownItem";
constexpr const char* kListOfNumbers = "mxListOfNumbers";

QString withoutBlanks(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t')) out += c;
    return out;
}

// Whether an item's text holds what the box shows, as the list compares them.
class ShownValue {
public:
    ShownValue(const QString& shown, ListValues values) : values_(values) {
        if (values_ == ListValues::Numbers) {
            const std::string text = shown.toStdString();
            isNumber_ = startsWithNumber(text);
            number_ = leadingNumber(text);
        } else {
            name_ = withoutBlanks(shown);
        }
    }

    bool heldBy(const QString& itemText) const {
        if (values_ == ListValues::Names) return withoutBlanks(itemText) == name_;
        const std::string text = itemText.toStdString();
        return isNumber_ && startsWithNumber(text) && leadingNumber(text) == number_;
    }

private:
    ListValues values_;
    QString name_;
    bool isNumber_ = false;
    double number_ = 0;
};

bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Sits on the list's pop-up and its view: when the pop-up shows, the list
// has put its current item there; the item the box shows takes its place
// before the first key, or no item when none holds what the box shows.
class ShownItemWatch : public QObject {
public:
    ShownItemWatch(QComboBox* list, QWidget* popup)
        : QObject(list), list_(list), popup_(popup), view_(list->view()) {
        popup->installEventFilter(this);
        // Before the pop-up's own handling of the view's keys, which takes
        // Enter without an item and keeps the list open.
        view_->installEventFilter(this);
    }

    // The view is kept rather than asked of the list: the list's children,
    // this watch among them, still see events while the list is being
    // destroyed, when it can no longer be asked anything.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == popup_ && event->type() == QEvent::Show) startOnShownItem();
        if (watched == view_ && isEnter(event) && !view_->currentIndex().isValid()) {
            // No item to pick: the list closes and the box keeps its text.
            if (event->type() == QEvent::KeyPress) list_->hidePopup();
            event->accept();
            return true;
        }
        return false;
    }

private:
    void startOnShownItem() {
        QAbstractItemView* view = list_->view();
        if (!view->selectionModel()) return;
        const int item = shownItem(list_);
        if (item < 0) {
            // Set through the view, so that it does not take its first item
            // when it gets the focus.
            view->selectionModel()->clearSelection();
            view->setCurrentIndex(QModelIndex());
            return;
        }
        const QModelIndex index = list_->model()->index(item, list_->modelColumn(), list_->rootModelIndex());
        view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        view->scrollTo(index);
    }

    QComboBox* list_;
    QWidget* popup_;
    QAbstractItemView* view_;
};

void watchListsOf(QWidget* window) {
    const QList<QComboBox*> lists = window->findChildren<QComboBox*>();
    for (QComboBox* list : lists) openOnShownItem(list);
}

}  // namespace

void setListValues(QComboBox* list, ListValues values) {
    if (list) list->setProperty(kListOfNumbers, values == ListValues::Numbers);
}

ListValues listValues(const QComboBox* list) {
    return list && list->property(kListOfNumbers).toBool() ? ListValues::Numbers : ListValues::Names;
}

int shownItem(const QComboBox* list) {
    const QString text = list->currentText();
    if (withoutBlanks(text).isEmpty()) {
        for (int i = 0; i < list->count(); ++i)
            if (!withoutBlanks(list->itemText(i)).isEmpty()) return i;
        return -1;
    }
    const ShownValue shown(text, listValues(list));
    const int current = list->currentIndex();
    if (current >= 0 && shown.heldBy(list->itemText(current))) return current;
    const int exact = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (exact >= 0 && shown.heldBy(list->itemText(exact))) return exact;
    for (int i = 0; i < list->count(); ++i)
        if (shown.heldBy(list->itemText(i))) return i;
    return -1;
}

void openOnShownItem(QComboBox* list) {
    if (!list || list->property(kWatchedList).toBool()) return;
    list->setProperty(kWatchedList, true);
    // The view's frame is the pop-up that shows (made now if not yet made).
    QWidget* popup = list->view()->parentWidget();
    if (popup) new ShownItemWatch(list, popup);
}

void openListsOnShownItem(QWidget* window) { watchChildrenOnShow(window, kWatchedWindow, watchListsOf); }

}  // namespace mx
