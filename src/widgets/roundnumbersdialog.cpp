// "Round Numbers": the four copies of the dialog that sets a calculator
// window's decimal places, 1 to 15, picked from a list.
#include "widgets/appearance.h"
#include "widgets/roundnumbersdialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include "base/globals.h"
#include "widgets/keyfilters.h"
#include "widgets/listopening.h"
#include "widgets/platform.h"
#include "widgets/twips.h"
#include "widgets/windownames.h"
#include "widgets/writtentext.h"

namespace mx {

namespace {

struct Place {
    int l, t, w, h;
};

// The given names of the controls, the same in every copy: each is its
// control's objectName, by which tests and users' scripts find it.
namespace name {
constexpr QLatin1String roundToLabel{"Label1"};
constexpr QLatin1String placesList{"Combo1"};
constexpr QLatin1String decimalPlacesLabel{"Label2"};
constexpr QLatin1String okButton{"Command1"};
constexpr QLatin1String cancelButton{"Command2"};
}  // namespace name

struct CopyLayout {
    QLatin1String name;
    int clientWidth, clientHeight;
    const char* roundToCaption;
    Place roundToLabel, placesList, decimalPlacesLabel, ok, cancel;
};

const CopyLayout& layoutOf(RoundNumbersCopy copy) {
    static const CopyLayout rightTriangle{WindowName::RightTriangleRoundNumbers, 4284, 1356, "Round To",
                                  {240, 240, 972, 252}, {1440, 240, 852, 288}, {2520, 240, 1452, 252},
                                  {600, 840, 1092, 372}, {2520, 840, 1092, 372}};
    static const CopyLayout obliqueTriangle{WindowName::ObliqueTriangleRoundNumbers, 4284, 1356, "Round To",
                                  {240, 240, 732, 252}, {1320, 240, 972, 288}, {2640, 240, 1332, 252},
                                  {720, 840, 1092, 372}, {2520, 840, 972, 372}};
    static const CopyLayout boltCircle{WindowName::BoltCircleRoundNumbers, 4272, 1356, "Round Numbers To",
                                  {120, 240, 1692, 252}, {2040, 240, 732, 288}, {2880, 240, 1332, 252},
                                  {720, 720, 972, 372}, {2520, 720, 972, 372}};
    static const CopyLayout sinePlate{WindowName::SinePlateRoundNumbers, 4272, 1356, "Round to ",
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
    const CopyLayout& copyLayout = layoutOf(copy);
    setObjectName(copyLayout.name);
    if (copy == RoundNumbersCopy::SinePlate)
        resize(twipsSize(copyLayout.clientWidth, copyLayout.clientHeight));
    else
        setFixedSize(twipsSize(copyLayout.clientWidth, copyLayout.clientHeight));

    auto* roundToLabel = new QLabel(QString::fromLatin1(copyLayout.roundToCaption), this);
    roundToLabel->setObjectName(name::roundToLabel);
    place(roundToLabel, copyLayout.roundToLabel);

    placesList_ = new QComboBox(this);
    placesList_->setObjectName(name::placesList);
    placesList_->setEditable(true);
    // Enter in the box is OK, never a new list item. The places are picked,
    // never typed, so the box completes nothing: its inline completion would
    // take the Enter that the whole selected text receives when the dialog opens.
    placesList_->setInsertPolicy(QComboBox::NoInsert);
    placesList_->setCompleter(nullptr);
    placesList_->setMaxVisibleItems(15);
    place(placesList_, copyLayout.placesList);
    setListValues(placesList_, ListValues::Numbers);
    openOnShownItem(placesList_);
    // The places are picked, never typed.
    placesList_->installEventFilter(new KeyFilter(KeyFilterKind::PickOnly, {}, placesList_));
    if (placesList_->lineEdit())
        placesList_->lineEdit()->installEventFilter(new KeyFilter(KeyFilterKind::PickOnly, {}, placesList_));

    auto* decimalPlacesLabel = new QLabel(QStringLiteral("Decimal Places"), this);
    decimalPlacesLabel->setObjectName(name::decimalPlacesLabel);
    place(decimalPlacesLabel, copyLayout.decimalPlacesLabel);

    okButton_ = new QPushButton(QStringLiteral("&OK"), this);
    okButton_->setObjectName(name::okButton);
    place(okButton_, copyLayout.ok);
    auto* cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton->setObjectName(name::cancelButton);
    place(cancelButton, copyLayout.cancel);

    setTabOrder(placesList_, okButton_);
    setTabOrder(okButton_, cancelButton);

    connect(okButton_, &QPushButton::clicked, this, &RoundNumbersDialog::ok);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    load();
    widenForTitle(this);
}

void RoundNumbersDialog::load() {
    unloaded_ = false;
    setWindowTitle(globals().titlePrefix + QStringLiteral("Round Numbers"));
    placesList_->clear();
    for (int places = 1; places <= 15; ++places) placesList_->addItem(QString::number(places));
    // The box shows the owner's places; the list item of that text is the current one,
    // so the arrow keys move on from it.
    // The sine-plate copy always offers 4 first, whatever its owner holds.
    const QString text =
        copy_ == RoundNumbersCopy::SinePlate ? QStringLiteral("4") : places_.read();
    const int index = placesList_->findText(text);
    placesList_->setCurrentIndex(index);
    if (index < 0) writeBoxText(placesList_, text);
    placesList_->setFocus();
    okButton_->setDefault(true);
}

void RoundNumbersDialog::showModal() {
    // A copy whose close box unloaded it, still waiting to be deleted, loads afresh.
    if (unloaded_) load();
    placesList_->setFocus();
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
    const QString text = placesList_->currentText();
    // Only a place count of the list is stored: the Delete key or a paste can
    // leave other text in the edit field.
    if (placesList_->findText(text) < 0) {
        mx::beep();
        return;
    }
    places_.store(text);
    accept();
}

}  // namespace mx
