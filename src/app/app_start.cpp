#include "app/app_start.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QMessageBox>
#include <QStandardPaths>
#include <cstdio>
#include <memory>

#include "app/models/app_models.h"
#include "app/sleep_diary_app.h"
#include "app/sleep_window/sleep_window_tray.h"
#include "app/ui/assets.h"
#include "app/ui/desktop_look.h"
#include "app/ui/look.h"
#include "app/ui/style.h"
#include "app/ui/text_style.h"
#include "app/unsaved_work.h"
#include "core/storage/app_settings.h"
#include "core/storage/sqlite_key_value_store.h"

namespace velmoria {

void setApplicationIdentity() {
    QCoreApplication::setOrganizationName(QStringLiteral("quilora"));
    QCoreApplication::setApplicationName(QStringLiteral("velmoria"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORIA_VERSION_TEXT));
}

QStringList registerFonts() {
    QStringList failed;
    for (const char* asset : {"assets/fonts/DejaVuSans.ttf", "assets/fonts/DejaVuSans-Bold.ttf",
                              "assets/fonts/MaterialIcons-Regular.ttf"}) {
        QString path = ui::assetPath(QString::fromUtf8(asset));
        if (QFontDatabase::addApplicationFont(path) < 0) {
            failed << QString::fromUtf8(asset);
        }
    }
    QFont base = ui::font(14);
    base.setStyleStrategy(QFont::PreferAntialias);
    QApplication::setFont(base);
    ui::installTextStyle();
    return failed;
}

std::filesystem::path defaultStorePath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return std::filesystem::path(folder.toStdU16String()) / "velmoria.db";
}

std::unique_ptr<QApplication> makeHeadlessApplication(int& argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QStandardPaths::setTestModeEnabled(true);
    setApplicationIdentity();
    auto application = std::make_unique<QApplication>(argc, argv);
    registerFonts();
    return application;
}

namespace {

void reportStoreFailure(const std::filesystem::path& file, const std::exception& error) {
    QString path = QString::fromStdU16String(file.u16string());
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(windowTitle),
                    QStringLiteral("The diary could not be opened."), QMessageBox::Close);
    box.setInformativeText(QStringLiteral("File: %1\nReason: %2\n\nThe file was left as it is.")
                               .arg(path, QString::fromUtf8(error.what())));
    box.exec();
}

}  // namespace

int runProgram(QApplication& application, bool atLogin) {
    // A missing font is worth one line; the program still works with the system's fonts.
    for (const QString& font : registerFonts()) {
        std::fprintf(stderr, "velmoria: could not register the font %s\n", qPrintable(font));
    }
    std::filesystem::path file = defaultStorePath();
    std::unique_ptr<SqliteKeyValueStore> store;
    try {
        store = std::make_unique<SqliteKeyValueStore>(file);
        AppSettings::initialize(*store);
    } catch (const std::exception& error) {
        reportStoreFailure(file, error);
        return 1;
    }
    // The look chosen on the profile, or the desktop's, before anything is drawn.
    ui::followAppearance(ui::DesktopLook::forThisDesktop(&application));
    // The models of the whole run, made before the window that uses them and gone after it.
    DiaryModel diary(*store);
    SleepWindowModel sleepWindow(*store);
    const AppModels models{diary, sleepWindow};
    // The diary is read while the splash shows, so that the home opens at once.
    diary.loadInBackground();

    QApplication::setWindowIcon(QIcon(ui::assetPath(QStringLiteral("assets/images/icon.png"))));
    QGuiApplication::setDesktopFileName(QStringLiteral("velmoria"));
    SleepDiaryApp window(models);
    window.setWindowTitle(QString::fromUtf8(windowTitle));
    window.resize(windowWidth, windowHeight);
    window.move(windowX, windowY);
    // Lay out and paint once before the window maps, so its first frame is a finished one.
    window.ensurePolished();
    window.grab();
    // Reminders and keeping the program in the tray, when the user turned them on.
    SleepWindowTray tray(&window, models);
    window.setTray(&tray);
    if (!atLogin || !tray.startHidden()) {
        window.show();
    }
    // A signal or the end of the session keeps what the window holds instead of losing it.
    EndWithoutAsking ending(&window, *store);
    return application.exec();
}

}  // namespace velmoria
