// "Add Minutes And Seconds": the four copies of the dialog that adds minutes
// and seconds to an angle box of its owner window.
#include "widgets/appearance.h"
#include "widgets/minutessecondsdialog.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/globals.h"
#include "widgets/keyfilters.h"
#include "widgets/platform.h"
#include "base/qnumbertext.h"
#include "widgets/twips.h"
#include "widgets/windownames.h"
#include "widgets/writtentext.h"

namespace mx {

namespace {

// Left, top, width and height in twips.
struct Place {
    int l, t, w, h;
};

// The given names of the controls, the same in every copy: each is its
// control's objectName, by which tests and users' scripts find it.
namespace name {
constexpr QLatin1String degreesLabel{"Label1"};
constexpr QLatin1String minutesLabel{"Label2"};
constexpr QLatin1String secondsLabel{"Label3"};
constexpr QLatin1String degreesBox{"Text1"};
constexpr QLatin1String minutesBox{"Text2"};
constexpr QLatin1String secondsBox{"Text3"};
constexpr QLatin1String okButton{"Command1"};
constexpr QLatin1String cancelButton{"Command2"};
}  // namespace name

struct CopyLayout {
    QLatin1String name;
    int clientW, clientH;
    const char* degreesCaption;  // until the owner's caption replaces it
    Place degreesLabel, minutesLabel, secondsLabel, degreesBox, minutesBox, secondsBox, ok, cancel;
    bool refusesNinety;     // only the right-triangle copy: an angle of a right triangle
    bool onePointSeconds;   // a second "." in the seconds is refused with a message
};

const CopyLayout& layoutOf(MinutesSecondsCopy copy) {
    static const CopyLayout rightTriangle{WindowName::RightTriangleMinutesSeconds, 4932, 1908, "",
                                  {240, 240, 852, 252}, {240, 720, 852, 252}, {240, 1200, 852, 252},
                                  {1680, 240, 852, 288}, {1680, 720, 852, 288}, {1680, 1200, 852, 288},
                                  {3120, 360, 1332, 372}, {3120, 1080, 1332, 372}, true, true};
    static const CopyLayout obliqueTriangle{WindowName::ObliqueTriangleMinutesSeconds, 4944, 1908, "Label1",
                                  {240, 240, 852, 252}, {240, 720, 852, 252}, {240, 1200, 852, 252},
                                  {1680, 240, 852, 288}, {1680, 720, 852, 288}, {1680, 1200, 852, 288},
                                  {3120, 360, 1212, 372}, {3120, 1080, 1212, 372}, false, true};
    static const CopyLayout sinePlate{WindowName::SinePlateMinutesSeconds, 4956, 1884, "Required Angle",
                                   {480, 240, 1332, 252}, {600, 720, 972, 252}, {600, 1200, 972, 252},
                                   {2160, 240, 852, 288}, {2160, 720, 852, 288}, {2160, 1200, 852, 288},
                                   {3360, 360, 972, 372}, {3360, 1080, 972, 372}, false, true};
    static const CopyLayout boltCircle{WindowName::BoltCircleMinutesSeconds, 4932, 1908, "",
                                   {240, 240, 852, 252}, {240, 720, 852, 252}, {240, 1200, 852, 252},
                                   {1680, 240, 852, 288}, {1680, 720, 852, 288}, {1680, 1200, 852, 288},
                                   {3120, 360, 1332, 372}, {3120, 1080, 1332, 372}, false, false};
    switch (copy) {
    case MinutesSecondsCopy::RightTriangle: return rightTriangle;
    case MinutesSecondsCopy::ObliqueTriangle: return obliqueTriangle;
    case MinutesSecondsCopy::SinePlate: return sinePlate;
    case MinutesSecondsCopy::BoltCircle: break;
    }
    return boltCircle;
}

void place(QWidget* w, const Place& p) { placeTwips(w, p.l, p.t, p.w, p.h); }

// The bolt-circle copy's seconds box takes any number of points: a point is
// typed here, before the digit filter behind it would refuse it.
class AnyPointsFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box || key->text() != QLatin1String(".") ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        box->insert(QStringLiteral("."));
        return true;
    }
};

}  // namespace

MinutesSecondsDialog::MinutesSecondsDialog(MinutesSecondsCopy copy,
                                           const QList<MinutesSecondsTarget>& targets,
                                           QWidget* owner)
    : NoEscapeDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      copy_(copy),
      targets_(targets) {
    const CopyLayout& lay = layoutOf(copy);
    setObjectName(lay.name);
    setFixedSize(twipsSize(lay.clientW, lay.clientH));
    setWindowTitle(globals().titlePrefix + QStringLiteral("Add Minutes And Seconds"));

    auto* degreesLabel = new QLabel(QString::fromLatin1(lay.degreesCaption), this);
    degreesLabel->setObjectName(name::degreesLabel);
    place(degreesLabel, lay.degreesLabel);
    auto* minutesLabel = new QLabel(QStringLiteral("Minutes"), this);
    minutesLabel->setObjectName(name::minutesLabel);
    place(minutesLabel, lay.minutesLabel);
    auto* secondsLabel = new QLabel(QStringLiteral("Seconds"), this);
    secondsLabel->setObjectName(name::secondsLabel);
    place(secondsLabel, lay.secondsLabel);

    degrees_ = new QLineEdit(this);
    degrees_->setObjectName(name::degreesBox);
    place(degrees_, lay.degreesBox);
    minutes_ = new QLineEdit(this);
    minutes_->setObjectName(name::minutesBox);
    place(minutes_, lay.minutesBox);
    seconds_ = new QLineEdit(this);
    seconds_->setObjectName(name::secondsBox);
    place(seconds_, lay.secondsBox);
    // What the dialog writes, into its own boxes and back into the owner's,
    // shows from its first character: fifteen digits are longer than a box.
    keepWrittenTextAtStart(this);
    for (const MinutesSecondsTarget& t : targets_) keepWrittenTextAtStart(t.angleBox.data());

    auto* okButton = new QPushButton(QStringLiteral("&OK"), this);
    okButton->setObjectName(name::okButton);
    place(okButton, lay.ok);
    auto* cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton->setObjectName(name::cancelButton);
    place(cancelButton, lay.cancel);

    // Degrees and minutes are whole numbers.
    degrees_->installEventFilter(new KeyFilter(KeyFilterKind::Digit, {}, degrees_));
    minutes_->installEventFilter(new KeyFilter(KeyFilterKind::Digit, {}, minutes_));
    if (lay.onePointSeconds) {
        KeyFilterOptions options;
        options.messageStyle = StylePlain;
        seconds_->installEventFilter(new KeyFilter(KeyFilterKind::Decimal, options, seconds_));
    } else {
        seconds_->installEventFilter(new KeyFilter(KeyFilterKind::Digit, {}, seconds_));
        seconds_->installEventFilter(new AnyPointsFilter(seconds_));  // runs first
    }

    connect(okButton, &QPushButton::clicked, this, &MinutesSecondsDialog::ok);
    connect(cancelButton, &QPushButton::clicked, this, &MinutesSecondsDialog::cancel);
    // The close box cancels too, so the owner's box is never left ticked.
    connect(this, &QDialog::rejected, this, &MinutesSecondsDialog::untickOwner);
    widenForTitle(this);

    // The owner's value: the one target of a single-box owner, else the ticked
    // one (the first box wins).
    const MinutesSecondsTarget* source = nullptr;
    if (targets_.size() == 1) {
        source = &targets_.first();
    } else {
        for (const MinutesSecondsTarget& t : targets_) {
            if (t.ticked) {
                source = &t;
                break;
            }
        }
    }
    if (source) {
        if (copy_ == MinutesSecondsCopy::BoltCircle)
            degreesLabel->setText(QStringLiteral("Degrees"));
        else
            degreesLabel->setText(source->caption);
        if (source->angleBox) writeBoxText(degrees_, source->angleBox->text());
    }

    // The box keeps only its whole degrees, with the caret after them; so
    // does the owner's box.
    const int point = degrees_->text().indexOf(QLatin1Char('.'));
    if (point >= 0) {
        degrees_->setText(degrees_->text().left(point));
        degrees_->setCursorPosition(degrees_->text().size());
        if (source && source->angleBox) writeBoxText(source->angleBox, degrees_->text());
    }

    if (!degrees_->text().isEmpty()) {
        // The caret starts in the minutes box.
        setTabOrder(minutes_, seconds_);
        setTabOrder(seconds_, okButton);
        setTabOrder(okButton, cancelButton);
        setTabOrder(cancelButton, degrees_);
        minutes_->setFocus();
    } else {
        setTabOrder(degrees_, minutes_);
        setTabOrder(minutes_, seconds_);
        setTabOrder(seconds_, okButton);
        setTabOrder(okButton, cancelButton);
        degrees_->setFocus();
    }
    okButton->setDefault(true);
}

void MinutesSecondsDialog::run(MinutesSecondsCopy copy, const QList<MinutesSecondsTarget>& targets,
                               QWidget* owner) {
    QPointer<MinutesSecondsDialog> dialog = new MinutesSecondsDialog(copy, targets, owner);
    Platform::get().execDialog(*dialog);
    delete dialog.data();  // unloaded: the next showing loads afresh
}

void MinutesSecondsDialog::ok() {
    const double minutes = qt::leadingNumber(minutes_->text());
    const double seconds = qt::leadingNumber(seconds_->text());
    if (minutes >= 60 || seconds >= 60) {
        showMessage(QStringLiteral("These Values Will Not Work. Neither Minutes NOR\r\n"
                                   "Seconds Can Be Equal To, Or Greater Than 60.\""),
                    StylePlain, QStringLiteral("Mensurex"), this);
        return;
    }
    const double sum = qt::leadingNumber(degrees_->text()) + minutes / 60 + seconds / 3600;
    if (layoutOf(copy_).refusesNinety && sum >= 90) {
        showMessage(QStringLiteral("The Sum Of These Values Is Equal To, Or Greater Than 90.\r\n"
                                   "Please Re-Check Your Information And Try Again."),
                    StylePlain, QStringLiteral("Mensurex"), this);
        return;
    }
    // Without the sign position, which is a blank for the sums the keys allow.
    const QString text = qt::signedNumberText(sum).mid(1);
    if (targets_.size() == 1) {
        if (targets_.first().angleBox) writeBoxText(targets_.first().angleBox, text);
    } else {
        for (const MinutesSecondsTarget& t : targets_) {
            if (t.ticked && t.angleBox) writeBoxText(t.angleBox, text);
        }
    }
    untickOwner();
    accept();
}

void MinutesSecondsDialog::cancel() { reject(); }

void MinutesSecondsDialog::untickOwner() {
    for (const MinutesSecondsTarget& t : targets_) {
        if (t.check) t.check->setChecked(false);
    }
}

}  // namespace mx
