// "Round Numbers": the four copies of the dialog that sets a calculator
// window's decimal places, 1 to 15, picked from a list.
#include "common/appearance.h"
#include "common/roundnumbersdialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include "common/globals.h"
#include "common/keyfilters.h"
#include "common/platform.h"
#include "common/twips.h"

namespace mx {

namespace {

struct Place {
    int l, t, w, h;
};

struct CopyLayout {
    const char* name;
    int clientW, clientH;
    const char* label1;
    Place label1Place, combo, label2, ok, cancel;
};

const CopyLayout& layoutOf(RoundNumbersCopy copy) {
    static const CopyLayout rightTriangle{"Form5", 4284, 1356, "Round To",
                                  {240, 240, 972, 252}, {1440, 240, 852, 288}, {2520, 240, 1452, 252},
                                  {600, 840, 1092, 372}, {2520, 840, 1092, 372}};
    static const CopyLayout obliqueTriangle{"Form6", 4284, 1356, "Round To",
                                  {240, 240, 732, 252}, {1320, 240, 972, 288}, {2640, 240, 1332, 252},
                                  {720, 840, 1092, 372}, {2520, 840, 972, 372}};
    static const CopyLayout boltCircle{"Form9", 4272, 1356, "Round Numbers To",
                                  {120, 240, 1692, 252}, {2040, 240, 732, 288}, {2880, 240, 1332, 252},
                                  {720, 720, 972, 372}, {2520, 720, 972, 372}};
    static const CopyLayout sinePlate{"Form14", 4272, 1356, "Round to ",
                                   {240, 240, 732, 252}, {1200, 240, 852, 288}, {2280, 240, 1572, 252},
                                   {720, 840, 972, 372}, {2520, 840, 972, 372}};
    switch (copy) {
    case RoundNumbersCopy::RightTriangle: return rightTriangle;
    case RoundNumbersCopy::ObliqueTriangle: return obliqueTriangle;
    case RoundNumbersCopy::BoltCircle: return boltCircle;
    case RoundNumbersCopy::SinePlate: break;
    }
    return sinePlate;
}

void place(QWidget* w, const Place& p) { placeTwips(w, p.l, p.t, p.w, p.h); }

Qt::WindowFlags flagsOf(RoundNumbersCopy copy) {
    // The sine-plate copy is an ordinary sizable window; the others are fixed dialogs.
    if (copy == RoundNumbersCopy::SinePlate)
        return Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
               Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}

}  // namespace

RoundNumbersDialog::RoundNumbersDialog(RoundNumbersCopy copy, QWidget* owner,
                                       DecimalPlacesBinding places)
    : NoEscapeDialog(owner, flagsOf(copy)), copy_(copy), places_(std::move(places)) {
    const CopyLayout& lay = layoutOf(copy);
    setObjectName(QString::fromLatin1(lay.name));
    if (copy == RoundNumbersCopy::SinePlate)
        resize(twipsSize(lay.clientW, lay.clientH));
    else
        setFixedSize(twipsSize(lay.clientW, lay.clientH));

    auto* label1 = new QLabel(QString::fromLatin1(lay.label1), this);
    label1->setObjectName(QStringLiteral("Label1"));
    place(label1, lay.label1Place);

    list_ = new QComboBox(this);
    list_->setObjectName(QStringLiteral("Combo1"));
    list_->setEditable(true);
    // Enter in the box is OK, never a new list item. The places are picked,
    // never typed, so the box completes nothing: its inline completion would
    // take the Enter that the whole selected text receives when the dialog opens.
    list_->setInsertPolicy(QComboBox::NoInsert);
    list_->setCompleter(nullptr);
    list_->setMaxVisibleItems(15);
    place(list_, lay.combo);
    // The places are picked, never typed.
    list_->installEventFilter(new KeyFilter(KeyFilterKind::PickOnly, {}, list_));
    if (list_->lineEdit())
        list_->lineEdit()->installEventFilter(new KeyFilter(KeyFilterKind::PickOnly, {}, list_));

    auto* label2 = new QLabel(QStringLiteral("Decimal Places"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    place(label2, lay.label2);

    auto* okButton = new QPushButton(QStringLiteral("&OK"), this);
    okButton->setObjectName(QStringLiteral("Command1"));
    place(okButton, lay.ok);
    auto* cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("Command2"));
    place(cancelButton, lay.cancel);

    setTabOrder(list_, okButton);
    setTabOrder(okButton, cancelButton);

    connect(okButton, &QPushButton::clicked, this, &RoundNumbersDialog::ok);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    load();
    widenForTitle(this);
}

void RoundNumbersDialog::load() {
    unloaded_ = false;
    setWindowTitle(globals().TitlePrefix + QStringLiteral("Round Numbers"));
    list_->clear();
    for (int places = 1; places <= 15; ++places) list_->addItem(QString::number(places));
    // The box shows the owner's places; the list item of that text is the current one,
    // so the arrow keys move on from it.
    // The sine-plate copy always offers 4 first, whatever its owner holds.
    const QString text =
        copy_ == RoundNumbersCopy::SinePlate ? QStringLiteral("4") : places_.read();
    const int index = list_->findText(text);
    list_->setCurrentIndex(index);
    if (index < 0) list_->setEditText(text);
    list_->setFocus();
    findChild<QPushButton*>(QStringLiteral("Command1"))->setDefault(true);
}

void RoundNumbersDialog::showModal() {
    // A copy whose close box unloaded it, still waiting to be deleted, loads afresh.
    if (unloaded_) load();
    list_->setFocus();
    if (copy_ == RoundNumbersCopy::SinePlate) {
        // A window of its own, with an entry in the task bar: not tied to its owner.
        winId();
        if (QWindow* handle = windowHandle()) handle->setTransientParent(nullptr);
    }
    Platform::get().execDialog(*this);
    if (unloaded_) deleteLater();
}

void RoundNumbersDialog::showCopy(QPointer<RoundNumbersDialog>& dialog, RoundNumbersCopy copy,
                                  QWidget* owner, const DecimalPlacesBinding& places) {
    if (!dialog) dialog = new RoundNumbersDialog(copy, owner, places);
    dialog->showModal();
    if (dialog && dialog->unloaded_) {
        delete dialog.data();
        dialog = nullptr;
    }
}

void RoundNumbersDialog::closeEvent(QCloseEvent* event) {
    unloaded_ = true;
    QDialog::closeEvent(event);
}

void RoundNumbersDialog::ok() {
    const QString text = list_->currentText();
    // Only a place count of the list is stored: the Delete key or a paste can
    // leave other text in the edit field.
    if (list_->findText(text) < 0) {
        mx::beep();
        return;
    }
    places_.store(text);
    accept();
}

}  // namespace mx
