// The speeds-and-feeds window's captions shown whole at every size the window
// is given: the fonts follow the window's width and the controls' heights its
// height, so a wide, low window once drew captions taller than their labels.
// Run again at 150 % and 200 % of the screen's scale.
#include "speedsfeedsfixture.h"

#include <QFontMetrics>
#include <QStyle>

#include "controlplacement.h"

namespace {

QString sizeText(const QSize& s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

// Where a label draws its text, in the label's own coordinates: its font's
// whole line height (ascent and descent) and the text's advance, placed as the
// label aligns it.
QRect labelText(const QLabel* label) {
    const QFontMetrics fm(label->font());
    const QSize text(fm.horizontalAdvance(label->text()), fm.ascent() + fm.descent());
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(), text, label->contentsRect());
}

// What of the window's captions is not shown whole: a label's text outside
// its label, on its frame's lines or under its frame's caption, a frame's
// caption outside its frame, a button's caption outside its room.
QStringList cutCaptions(SpeedsFeedsWindow* w) {
    QStringList faults;
    for (QLabel* label : w->client()->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        const QString name = QStringLiteral("%1 \"%2\"").arg(label->objectName(), label->text());
        const QRect text = labelText(label);
        if (!label->contentsRect().contains(text))
            faults << QStringLiteral("%1: text %2 in a label %3").arg(name, test::placement::rectText(text),
                                                                    test::placement::rectText(label->contentsRect()));
        auto* frame = qobject_cast<QGroupBox*>(label->parentWidget());
        if (!frame) continue;
        // The letters lie within the frame's lines: the top line may meet
        // their top row (as it does at the window's own size), never cross them.
        const QFontMetrics fm(label->font());
        const QRect inFrame =
            fm.tightBoundingRect(label->text()).translated(label->pos() + text.topLeft() + QPoint(0, fm.ascent()));
        const QRect lines = test::placement::borderRect(frame);
        if (!lines.contains(inFrame))
            faults << QStringLiteral("%1: text %2 across %3's lines %4")
                          .arg(name, test::placement::rectText(inFrame), frame->objectName(),
                               test::placement::rectText(lines));
        if (inFrame.intersects(test::placement::captionRect(frame)))
            faults << QStringLiteral("%1: text under %2's caption").arg(name, frame->objectName());
    }
    for (QGroupBox* frame : w->client()->findChildren<QGroupBox*>()) {
        const QRect caption = test::placement::captionRect(frame);
        const QFontMetrics fm(frame->font());
        const QRect text(caption.topLeft(), QSize(fm.horizontalAdvance(frame->title()), fm.ascent() + fm.descent()));
        if (!frame->rect().contains(text) || caption.height() < text.height())
            faults << QStringLiteral("%1 \"%2\": caption %3 in a frame %4")
                          .arg(frame->objectName(), frame->title(), test::placement::rectText(caption),
                               test::placement::rectText(frame->rect()));
    }
    for (QPushButton* button : w->client()->findChildren<QPushButton*>()) {
        const QRect room = test::captionRoom(button);
        const QFontMetrics fm(button->font());
        const QString caption = test::shownCaption(button->text());
        if (room.width() < fm.horizontalAdvance(caption) || room.height() < fm.ascent() + fm.descent())
            faults << QStringLiteral("%1 \"%2\": %3x%4 of text in %5")
                          .arg(button->objectName(), caption)
                          .arg(fm.horizontalAdvance(caption))
                          .arg(fm.ascent() + fm.descent())
                          .arg(test::placement::rectText(room));
    }
    return faults;
}

}  // namespace

class TestSpeedsFeedsWindowCaptions : public QObject {
    Q_OBJECT

private slots:
    void init() { beginCase(); }
    void cleanup() { endCase(); }

    void captionsWholeAtEverySize_data();
    void captionsWholeAtEverySize();
};

void TestSpeedsFeedsWindowCaptions::captionsWholeAtEverySize_data() {
    QTest::addColumn<QSize>("size");  // the window's, in the screen's logical pixels; empty: its own
    QTest::addColumn<bool>("metric");
    QTest::newRow("own size") << QSize() << false;
    QTest::newRow("own size, metric") << QSize() << true;
    // Wider than its own proportions, as a window dragged wide: the fonts
    // followed the width, the labels and the frames' captions the height.
    QTest::newRow("1100x440") << QSize(1100, 440) << false;
    QTest::newRow("1100x440, metric") << QSize(1100, 440) << true;
    QTest::newRow("700x330") << QSize(700, 330) << false;
    QTest::newRow("750x350") << QSize(750, 350) << false;
    QTest::newRow("1500x700") << QSize(1500, 700) << false;
    QTest::newRow("2560x1000") << QSize(2560, 1000) << false;
    // Lower or narrower than its own size: the frames' top lines, which a
    // smaller font does not raise, ran through the captions under them.
    QTest::newRow("700x280") << QSize(700, 280) << false;
    QTest::newRow("450x300") << QSize(450, 300) << false;
    QTest::newRow("400x170") << QSize(400, 170) << false;
    // About twice its size both ways, and higher than wide.
    QTest::newRow("1075x590") << QSize(1075, 590) << false;
    QTest::newRow("600x800") << QSize(600, 800) << false;
}

void TestSpeedsFeedsWindowCaptions::captionsWholeAtEverySize() {
    QFETCH(QSize, size);
    QFETCH(bool, metric);
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    QVERIFY(w);
    if (metric) item(w, "MMTo")->trigger();
    const QSize own = w->size();
    const double ownPoints = machineLabel(w)->font().pointSizeF();
    if (size.isValid()) w->resize(size);
    QCoreApplication::processEvents();
    const QString scale = QString::number(qRound(w->devicePixelRatioF() * 100));
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QStringLiteral(", "), QStringLiteral("_"));
    test::saveScreenshot(w, QStringLiteral("speedsfeeds_captions_%1_at%2").arg(tag, scale));
    const QStringList faults = cutCaptions(w);
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 at %2 %:\n").arg(sizeText(w->size()), scale) +
                                           faults.join(QLatin1Char('\n'))));
    // The controls stay clear of each other and inside their frames.
    const QStringList placement =
        test::placementFaults(w->client(), {{"Combo2", "Text17"}, {"Combo3", "Text18"}, {"Combo4", "Text19"}});
    QVERIFY2(placement.isEmpty(), qPrintable(placement.join(QLatin1Char('\n'))));
    // A window larger both ways still shows larger captions.
    const double points = machineLabel(w)->font().pointSizeF();
    if (size.width() > own.width() && size.height() > own.height())
        QVERIFY2(points > ownPoints, qPrintable(QStringLiteral("%1 points, %2 at its own size").arg(points).arg(ownPoints)));
}

MENSUREX_TEST_MAIN(TestSpeedsFeedsWindowCaptions)
#include "tst_speedsfeedswindow_captions.moc"
