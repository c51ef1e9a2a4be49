// The main menu window: the start-up checks, the logo, the opening animation,
// the buttons that lead to every calculator window, and the end of the program.
#pragma once

#include <QList>
#include <QRect>
#include <QRegion>
#include <QStringList>
#include <QWidget>
#include <optional>

class QFrame;
class QPushButton;

namespace mx {

class PictureBox;

// The three version numbers the logo prints, taken out of the caption prefix by
// position: from its 9th character, without the closing "- ", split at the
// points (" 3", "0", "2" for "Mensurex 3.0.2- "). nullopt when the prefix does
// not hold a version of three numbers.
std::optional<QStringList> logoVersionNumbers(const QString& titlePrefix);

class MainMenuWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainMenuWindow(QWidget* parent = nullptr);

    // True when the load refused the screen: the window must not be shown, and
    // the program ends.
    bool refused() const { return refused_; }

    // The ellipses of the last run of the animation, in pixels of the whole
    // window (frame included), and the masks set from them, in the window's
    // own coordinates.
    const QList<QRect>& shapeRects() const { return shapeRects_; }
    const QList<QRegion>& shapeMasks() const { return shapeMasks_; }
    int shapeRuns() const { return shapeRuns_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void drawLogoTriangle();
    void animateWindowShape();
    void showCalculator(const QString& windowName);
    void showAbout();
    void endProgram();

    PictureBox* logoPicture_ = nullptr;
    QFrame* buttonFrame_ = nullptr;
    bool refused_ = false;
    bool ended_ = false;
    bool animatedOnShow_ = false;
    QList<QRect> shapeRects_;
    QList<QRegion> shapeMasks_;
    int shapeRuns_ = 0;
};

}  // namespace mx
