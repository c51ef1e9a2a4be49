// The About window: notice, four links stacked below it, and OK.
#include "app/aboutwindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

#include "base/programsettings.h"
#include "widgets/appearance.h"
#include "base/globals.h"
#include "widgets/windownames.h"
#include "widgets/platform.h"
#include "widgets/settingsstore.h"
#include "widgets/twips.h"
#include "widgets/windows.h"

namespace mx {

namespace {
// Everything stacks on the notice's left edge.
constexpr int kLabelLeftTwips = 240;
const QColor kLinkBlue(0, 0, 255);

// The prefix without its closing "- ": "Mensurex 3.0.2".
QString productAndVersion(const QString& prefix) {
    return prefix.endsWith(QStringLiteral("- ")) ? prefix.chopped(2) : prefix.trimmed();
}
}  // namespace

AboutWindow::AboutWindow(QWidget* parent) : NoEscapeDialog(parent) {
    setObjectName(QString(WindowName::About));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twipsSize(4152, 3444));
    setModal(true);

    setWindowTitle(globals().titlePrefix + QStringLiteral("Contacts"));

    const auto settings = programSettingsStore(parent);
    links_ = settings ? aboutLinks(settings->values()) : defaultAboutLinks();
    noticeLabel_ = addLabel(QStringLiteral("Label4"),
                       productAndVersion(globals().titlePrefix) +
                           QStringLiteral("\n"
                                          "A calculator for the machine shop.\n"
                                          "The Most Recent Version of\n"
                                          "Mensurex Can Be DownLoaded At:"),
                       false);
    webPageLabel_ = addLabel(QStringLiteral("Label1"), links_.webPage, true);
    downloadPageLabel_ = addLabel(QStringLiteral("Label6"), links_.downloadPage, true);
    supportNoticeLabel_ = addLabel(QStringLiteral("Label5"),
                       QStringLiteral("For Support And Bug Reporting Contact:"), false);
    contactMailLabel_ = addLabel(QStringLiteral("Label2"), links_.contactMail, true);
    supportMailLabel_ = addLabel(QStringLiteral("Label3"), links_.supportMail, true);

    // Each label sits below the one before it, so the chain follows the notice's height.
    moveTwips(noticeLabel_, kLabelLeftTwips, 240);
    QLabel* above = noticeLabel_;
    for (QLabel* label : {webPageLabel_, downloadPageLabel_, supportNoticeLabel_, contactMailLabel_, supportMailLabel_}) {
        label->move(twipsToPx(kLabelLeftTwips), above->y() + above->height());
        above = label;
    }

    okButton_ = new QPushButton(QStringLiteral("&OK"), this);
    okButton_->setObjectName(QStringLiteral("Command1"));
    placeTwips(okButton_, 180, 2220, 1752, 372);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    okButton_->setDefault(true);
    okButton_->setFocus();
    widenForTitle(this);

    // Centred on the screen, not on the window that shows it.
    Platform& platform = Platform::get();
    move((platform.screenWidthPx() - width()) / 2, (platform.screenHeightPx() - height()) / 2);
}

QLabel* AboutWindow::addLabel(const QString& name, const QString& text, bool link) {
    auto* label = new QLabel(this);
    label->setObjectName(name);
    // Addresses come from the settings: never read them as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    if (link) {
        QPalette linkColors = label->palette();
        linkColors.setColor(QPalette::WindowText, kLinkBlue);
        label->setPalette(linkColors);
        QFont underlined = label->font();
        underlined.setUnderline(true);
        label->setFont(underlined);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }
    label->adjustSize();
    return label;
}

QString AboutWindow::linkTarget(const QLabel* label) const {
    if (!label) return {};
    if (label == webPageLabel_) return webLinkTarget(links_.webPage);
    if (label == downloadPageLabel_) return webLinkTarget(links_.downloadPage);
    if (label == contactMailLabel_) return mailLinkTarget(links_.contactMail);
    if (label == supportMailLabel_) return mailLinkTarget(links_.supportMail);
    return {};
}

void AboutWindow::openLink(const QLabel* label) {
    const QUrl url(linkTarget(label));
    // Only web and mail addresses ever leave the program; whether the desktop
    // could open one is not reported, and the window closes all the same.
    if (isOpenableUrl(url)) Platform::get().openUrl(url);
    accept();
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    if (label && event->type() == QEvent::MouseButtonRelease) {
        auto* mouseEvent = static_cast<QMouseEvent*>(event);
        // A click: released over the label it was pressed on.
        if (mouseEvent->button() == Qt::LeftButton && label->rect().contains(mouseEvent->position().toPoint())) {
            openLink(label);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AboutWindow::done(int result) {
    QDialog::done(result);
    if (unloaded_) return;
    unloaded_ = true;
    Windows::forget(this);
    deleteLater();
}

}  // namespace mx
