// The geometry window at twice the screen's scale (Qt's scale factor 2, set
// before the application starts): the drawing's retained image has the
// screen's pixels, so lines stay one screen pixel wide and are drawn at the
// finer grid, while the drawing coordinates and the read-outs stay as they
// are at the normal scale; the toolbar's icons are drawn at the size asked for.
#include <QPixmap>

#include "geometrywindowdriver.h"

using namespace mx;
using namespace mx::test::geometrywindow;

class GeometryHiDpiTest : public GeometryWindowDriver {
    Q_OBJECT

    // The image's rows a horizontal line crosses at column x: those darker than white.
    static int inkedRows(const QImage& image, int x, int fromY, int toY) {
        int rows = 0;
        for (int y = fromY; y <= toY; ++y)
            if (image.pixelColor(x, y) != QColor(Qt::white)) ++rows;
        return rows;
    }

    static int inkedPixels(const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).alpha() > 128) ++n;
        return n;
    }

private slots:
    void init() { beginCase(); }
    void cleanup() { endCase(); }

    void drawingHasTheScreensPixels() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        QCOMPARE(w->devicePixelRatioF(), 2.0);
        circle("1", "1", "1");
        const QImage image = picture()->image();
        QCOMPARE(image.devicePixelRatio(), 2.0);
        QCOMPARE(image.size(), picture()->size() * 2);
        QCOMPARE(image.deviceIndependentSize(), QSizeF(picture()->size()));
        // The coordinates and the read-outs are those of the normal scale.
        QCOMPARE(picture()->scaleWidth(), 4.475f);
        QCOMPARE(scrollXLabel()->text(), QStringLiteral("0"));
        QCOMPARE(scrollYLabel()->text(), QStringLiteral("0"));
        // The horizontal crosshair runs through the middle of the area: it
        // is one screen pixel, two image rows (three where it falls between
        // rows), never the four or more an enlarged image would give it.
        const int x = image.width() / 4;
        const int middle = int(picture()->toPixel(0, picture()->scaleHeight() / 2).y() * 2);
        const int rows = inkedRows(image, x, middle - 6, middle + 6);
        QVERIFY2(rows >= 2 && rows <= 3, qPrintable(QString::number(rows)));
        // The circle of diameter 1 about (1, 1) from the centre: its bottom at
        // (1, .5) is on the image at twice its position in the area.
        const QPointF bottom = picture()->toPixel(1 + 4.475 / 2, 0.5 - 2.391667 / 2) * 2;
        bool inked = false;
        for (int dy = -2; dy <= 2; ++dy)
            inked = inked || image.pixelColor(qRound(bottom.x()), qRound(bottom.y()) + dy).blue() > 200;
        QVERIFY(inked);
        mx::test::saveScreenshot(w, QStringLiteral("geometry_window_scale2"));
    }

    void toolIconsAreDrawnAtTheirSize_data() {
        QTest::addColumn<QString>("key");
        for (const char* key : {"Circle", "Line", "Point", "Connect", "CircTan", "PotInt", "ID", "Zoom",
                                "UnZoom", "Fit", "Delete"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }
    void toolIconsAreDrawnAtTheirSize() {
        QFETCH(QString, key);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        const QIcon icon = tool(key.toLatin1().constData())->icon();
        const QPixmap sharp = icon.pixmap(QSize(24, 24), 2.0);
        QCOMPARE(sharp.size(), QSize(48, 48));
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
        // Drawn at 48 pixels, not the 24-pixel figure enlarged.
        const QImage small = icon.pixmap(QSize(24, 24), 1.0).toImage();
        QCOMPARE(small.size(), QSize(24, 24));
        const QImage enlarged = small.scaled(48, 48, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY(sharp.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) != enlarged);
        // The figure is there, and in the disabled look too.
        QVERIFY(inkedPixels(sharp.toImage()) > 40);
        const QImage disabled = icon.pixmap(QSize(24, 24), 2.0, QIcon::Disabled).toImage();
        QCOMPARE(disabled.size(), QSize(48, 48));
        QVERIFY(inkedPixels(disabled) > 40);
    }
};

int main(int argc, char** argv) {
    // The screen's scale is fixed as the application starts.
    qputenv("QT_SCALE_FACTOR", "2");
    return mx::test::runTestProgram(argc, argv, [](int c, char** v) {
        GeometryHiDpiTest tc;
        return QTest::qExec(&tc, c, v);
    });
}
#include "tst_geometryhidpi.moc"
