// Tests of the figure box's circles and line styles: what the display list
// keeps, where the current position goes, and what a repaint puts on the
// pixels (a solid circle is closed, a dash-dot one is broken at regular gaps).
#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>

#include "widgets/picturebox.h"
#include "widgets/twips.h"
#include "testsupport.h"

using namespace mx;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The share of points around the circle (cx, cy, r in twips) drawn in the
// colour: with loose set, a point counts when any pixel next to it is drawn;
// else only a pixel straight across the line does, so gaps along it stay gaps.
double coverage(const QImage& image, double cx, double cy, double r, QColor color, bool loose) {
    int hits = 0;
    const int samples = 720;
    const auto drawn = [&](double radius, double a) {
        const int x = static_cast<int>(std::lround((cx + radius * std::cos(a)) / kTwipsPerPixel));
        const int y = static_cast<int>(std::lround((cy - radius * std::sin(a)) / kTwipsPerPixel));
        if (!loose) return image.valid(x, y) && image.pixelColor(x, y) == color;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (image.valid(x + dx, y + dy) && image.pixelColor(x + dx, y + dy) == color)
                    return true;
        return false;
    };
    for (int i = 0; i < samples; ++i) {
        const double a = 2 * kPi * i / samples;
        bool hit = false;
        for (double dr = -kTwipsPerPixel; dr <= kTwipsPerPixel && !hit; dr += kTwipsPerPixel)
            hit = drawn(r + dr, a);
        hits += hit;
    }
    return double(hits) / samples;
}

QImage rendered(const PictureBox& box) {
    QImage image(box.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    box.renderDrawing(painter, 1.0 / kTwipsPerPixel);
    return image;
}

}  // namespace

class TestPictureBox : public QObject {
    Q_OBJECT

private slots:
    void init() { mx::test::freshCurrentDir(); }

    void circleIsKeptWithItsStyle() {
        PictureBox box;
        box.setCurrentXY(10, 20);
        QCOMPARE(box.drawStyle(), PictureBox::LineStyle::Solid);
        box.setDrawStyle(PictureBox::LineStyle::DashDot);
        box.circle(1806, 1806, 1400, Qt::blue);
        box.setDrawStyle(PictureBox::LineStyle::Solid);
        box.lineTo(3206, 1806, Qt::red);
        box.circle(3206, 1806, 100, Qt::black);

        QCOMPARE(box.ops().size(), 3);
        const PictureBox::Op& big = box.ops()[0];
        QCOMPARE(big.kind, PictureBox::Op::Circle);
        QCOMPARE(big.from, QPointF(1806, 1806));
        QCOMPARE(big.radius, 1400.0);
        QCOMPARE(big.style, PictureBox::LineStyle::DashDot);
        QCOMPARE(big.color, QColor(Qt::blue));
        // The circle leaves the current position at its centre: the line starts there.
        const PictureBox::Op& line = box.ops()[1];
        QCOMPARE(line.from, QPointF(1806, 1806));
        QCOMPARE(line.style, PictureBox::LineStyle::Solid);
        QCOMPARE(box.ops()[2].style, PictureBox::LineStyle::Solid);
        QCOMPARE(box.currentX(), 3206.0);
        QCOMPARE(box.currentY(), 1806.0);

        // Cls empties the list but keeps the style the box is set to.
        box.setDrawStyle(PictureBox::LineStyle::DashDot);
        box.clear();
        QVERIFY(box.ops().isEmpty());
        QCOMPARE(box.drawStyle(), PictureBox::LineStyle::DashDot);
    }

    void circlesOnThePixels() {
        const QColor blue(0, 0, 255);
        PictureBox solid, dashDot;
        for (PictureBox* box : {&solid, &dashDot}) {
            box->resize(twipsSize(3612, 3612));
            box->setDrawStyle(box == &solid ? PictureBox::LineStyle::Solid
                                            : PictureBox::LineStyle::DashDot);
            box->circle(1806, 1806, 1400, blue);
        }
        const QImage solidImage = rendered(solid), dashDotImage = rendered(dashDot);
        mx::test::saveScreenshot(&solid, QStringLiteral("picturebox-solid"));
        mx::test::saveScreenshot(&dashDot, QStringLiteral("picturebox-dashdot"));

        // The solid circle is closed all round.
        const double closed = coverage(solidImage, 1806, 1806, 1400, blue, true);
        QVERIFY2(closed >= 0.99, qPrintable(QString::number(closed)));
        // Dashes of 9, a dot of 3 and two gaps of 3 pixels: about two thirds of
        // what the solid circle draws, with gaps wider than a pixel.
        const double share = coverage(dashDotImage, 1806, 1806, 1400, blue, false) /
                             coverage(solidImage, 1806, 1806, 1400, blue, false);
        QVERIFY2(share >= 0.55 && share <= 0.8, qPrintable(QString::number(share)));
        const double broken = coverage(dashDotImage, 1806, 1806, 1400, blue, true);
        QVERIFY2(broken <= 0.95, qPrintable(QString::number(broken)));
        // Nothing is filled: the centre stays white.
        for (const QImage* image : {&solidImage, &dashDotImage})
            QCOMPARE(image->pixelColor(twipsToPx(1806), twipsToPx(1806)), QColor(Qt::white));
    }
};

MENSUREX_TEST_MAIN(TestPictureBox)
#include "tst_picturebox.moc"
