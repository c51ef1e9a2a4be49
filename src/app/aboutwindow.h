// The About window: which version runs, and where to find newer versions and
// support, each address a link that opens in the desktop's browser or mail program.
#pragma once

#include <QList>

#include "base/programsettings.h"
#include "widgets/noescapedialog.h"

class QLabel;
class QPushButton;

namespace mx {

class AboutWindow : public NoEscapeDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

    // The address a link label hands to the desktop: the web addresses as they
    // stand, the mail addresses after "mailto:". Empty for any other label.
    QString linkTarget(const QLabel* label) const;

    // Every way out unloads the window: its next showing loads it afresh.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* addLabel(const QString& name, const QString& text, bool link);
    void openLink(const QLabel* label);

    QLabel* noticeLabel_ = nullptr;
    QLabel* webPageLabel_ = nullptr;
    QLabel* downloadPageLabel_ = nullptr;
    QLabel* supportNoticeLabel_ = nullptr;
    QLabel* contactMailLabel_ = nullptr;
    QLabel* supportMailLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    AboutLinks links_;  // the addresses the link labels show and open
    bool unloaded_ = false;
};

}  // namespace mx
