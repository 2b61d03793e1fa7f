// The QR code of the sync screen: whole-pixel modules centred in their square, and the picture
// of the screen as the gallery draws it decodes with a real scanner to a code that works.
#include <QProcess>
#include <QStandardPaths>

#include "app/sync/lan_sync_screen.h"
#include "app/sync/qr_code_view.h"
#include "sync_phone.h"
#include "test_app.h"

namespace velmoria::testing {
namespace {

const QByteArray samplePayload =
    R"({"protocol":"QUILORA_SLEEP_LAN_SYNC_V1","host":"192.168.100.200","port":65535,)"
    R"("key":"wrNEBU1Zo-r6a47MFjl0laCY-cpYRfh94F83mHhFc34="})";

// The bounds of the dark pixels.
QRect darkArea(const QImage& image) {
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                area |= QRect(x, y, 1, 1);
            }
        }
    }
    return area;
}

TEST(SyncQrCode, ModulesAreWholePixelsCentredWithAQuietMargin) {
    const QrSymbol symbol = encodeQr(samplePayload);
    ASSERT_GT(symbol.modules, 0);
    // The smallest version at level L that holds this text.
    EXPECT_EQ(symbol.version, 6);
    for (qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage image = renderQr(symbol, 245, 10, ratio);
        const int side = qRound(245 * ratio);
        ASSERT_EQ(image.size(), QSize(side, side));
        const QRect dark = darkArea(image);
        // The finder patterns fill the corners, so the dark area is the whole symbol.
        ASSERT_EQ(dark.width(), dark.height());
        EXPECT_EQ(dark.width() % symbol.modules, 0) << "modules are not whole pixels";
        EXPECT_GE(dark.left(), qCeil(10 * ratio));
        EXPECT_LE(std::abs(dark.left() - (side - 1 - dark.right())), 1) << "not centred";
        // As large as fits: one more pixel per module would cross the margin.
        EXPECT_GT(dark.width() + symbol.modules, side - 2 * qCeil(10 * ratio));
    }
}

TEST(SyncQrCode, NothingToEncodeDrawsBlank) {
    EXPECT_EQ(encodeQr(QByteArray()).modules, 0);
    EXPECT_EQ(encodeQr(QByteArray(8000, 'x')).modules, 0);
    EXPECT_TRUE(darkArea(renderQr(QrSymbol(), 245, 10, 1)).isEmpty());
}

class SyncQrScanTest : public AppTest {};

TEST_F(SyncQrScanTest, TheScreensPictureScansToAWorkingCode) {
    const QString scanner = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    ASSERT_FALSE(scanner.isEmpty()) << "zbarimg (package zbar-tools) is needed";
    initializeSettings();
    ui::NetworkInterfaces::setForTests(std::vector<ui::NetworkInterfaceInfo>{
        {QStringLiteral("Wi-Fi"), {QStringLiteral("192.168.1.20")}, true, false}});
    // The whole window, as the gallery draws the waiting state.
    auto app = makeApp();
    auto* screen = new LanSyncScreen(models().diary);
    app->navigator()->push(screen);
    ASSERT_TRUE(waitUntil([screen] { return screen->state() == LanSyncScreen::State::waiting; }));
    processEvents();  // the layout of the waiting state
    const QString picture = QString::fromStdString(dir.file("sync-waiting.png").string());
    ASSERT_TRUE(app->grab().toImage().save(picture));

    QProcess scan;
    scan.start(scanner, {QStringLiteral("--raw"), QStringLiteral("-q"), picture});
    ASSERT_TRUE(scan.waitForFinished(30000));
    const QString decoded = QString::fromUtf8(scan.readAllStandardOutput()).trimmed();
    EXPECT_EQ(decoded, screen->payload());

    const Phone phone(decoded);
    EXPECT_EQ(phone.ack(0, 1, 0, 0).status, 200);
    EXPECT_TRUE(waitUntil([screen] { return screen->state() == LanSyncScreen::State::done; }));
}

}  // namespace
}  // namespace velmoria::testing
