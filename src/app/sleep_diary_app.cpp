#include "app/sleep_diary_app.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QShortcut>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <memory>

#include "app/sleep_window/sleep_window_tray.h"
#include "app/start/splash_screen.h"
#include "app/ui/device_frame.h"
#include "app/ui/guard.h"
#include "app/ui/navigator.h"
#include "app/ui/style.h"
#include "core/localization/app_language.h"

namespace velmoria {

namespace {

std::unique_ptr<QTranslator>& qtTranslator() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

// The few texts of Qt's file dialog that its translations lack (they are kept under contexts
// the dialog no longer asks for): the place "Computer" and the kind "Folder". Asked before
// Qt's own translations, it answers only these.
class MissingQtTexts : public QTranslator {
  public:
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char*, int) const override {
        static const std::pair<const char*, const char*> known[] = {
            {"QFileSystemModel", "Computer"},
            {"QAbstractFileIconProvider", "Folder"},
        };
        static const char* keys[] = {"FILE_DIALOG_COMPUTER", "FILE_DIALOG_FOLDER"};
        if (context == nullptr || source == nullptr ||
            AppLanguageManager::currentLanguage() == AppLanguage::eng) {
            return {};
        }
        for (size_t i = 0; i < std::size(known); ++i) {
            if (qstrcmp(context, known[i].first) == 0 && qstrcmp(source, known[i].second) == 0) {
                return ui::text(keys[i]);
            }
        }
        return {};
    }
};

void loadQtTranslations(const QString& code) {
    auto& translator = qtTranslator();
    if (translator) {
        QCoreApplication::removeTranslator(translator.get());
        translator.reset();
    }
    if (code == QLatin1String("en")) {
        return;
    }
    // Where the distribution ships them (qt6-translations-l10n); without them built-in
    // controls stay English, which is all that is lost.
    auto next = std::make_unique<QTranslator>();
    if (next->load(QStringLiteral("qtbase_") + code,
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(next.get());
        translator = std::move(next);
    }
    // Installed last, asked first.
    static MissingQtTexts missing;
    QCoreApplication::removeTranslator(&missing);
    QCoreApplication::installTranslator(&missing);
}

}  // namespace

void applyInterfaceLanguage() {
    QString code = ui::qstr(AppLanguageManager::languageCode());
    QLocale::setDefault(QLocale(code));
    QGuiApplication::setLayoutDirection(ui::direction());
    loadQtTranslations(code);
    // installTranslator posts LanguageChange; send it now as well so that every screen has
    // redrawn by the time this returns. Screens re-read texts idempotently.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(window, &change);
    }
}

SleepDiaryApp::SleepDiaryApp(const AppModels& models, bool firstScreen, QWidget* parent)
    : QWidget(parent), appModels(models), deviceFrame(new ui::DeviceFrame(this)) {
    setObjectName(QStringLiteral("sleepDiaryApp"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(deviceFrame);
    deviceFrame->installEventFilter(this);
    setAccessibleName(applicationTitle());
    applyInterfaceLanguage();
    languageListener = AppLanguageManager::addListener([this](AppLanguage) {
        applyInterfaceLanguage();
        setAccessibleName(applicationTitle());
    });
    auto* quitKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    connect(quitKey, &QShortcut::activated, this, &SleepDiaryApp::quit);
    if (firstScreen) {
        navigator()->push(new SplashScreen(appModels));
    }
}

SleepDiaryApp::~SleepDiaryApp() {
    AppLanguageManager::removeListener(languageListener);
}

ui::Navigator* SleepDiaryApp::navigator() const {
    return deviceFrame->navigator();
}

QString SleepDiaryApp::applicationTitle() {
    return ui::text("APP_NAME");
}

void SleepDiaryApp::setTray(SleepWindowTray* keeper) {
    tray = keeper;
}

void SleepDiaryApp::quit() {
    // The tray would keep a closed window running in the background; its Quit ends for good.
    if (tray) {
        tray->quit();
    } else {
        close();
    }
}

void SleepDiaryApp::closeEvent(QCloseEvent* event) {
    if (closeAgreed) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    if (closeAsked) {
        return;  // a question is already on screen
    }
    closeAsked = true;
    // With nothing to ask, the answer comes at once and this close goes ahead; after a question,
    // the window closes once it is answered.
    auto asking = std::make_shared<bool>(true);
    auto agreedAtOnce = std::make_shared<bool>(false);
    navigator()->confirmClose(ui::guard(this, [this, asking, agreedAtOnce](bool agreed) {
        closeAsked = false;
        if (!agreed) {
            // "Keep editing" ends a Quit from the tray as well.
            if (tray) {
                tray->quitDeclined();
            }
            return;
        }
        closeAgreed = true;
        if (*asking) {
            *agreedAtOnce = true;
        } else {
            // After the dialog that answered has gone away.
            QTimer::singleShot(0, this, &QWidget::close);
        }
    }));
    *asking = false;
    if (*agreedAtOnce) {
        QWidget::closeEvent(event);
    } else if (closeAsked && !isVisible()) {
        // A question waits inside a hidden window (Quit from the tray): show it.
        showNormal();
        raise();
        activateWindow();
    }
}

bool SleepDiaryApp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == deviceFrame && event->type() == QEvent::Paint && !painted) {
        painted = true;
        // Queued, so that it fires after this paint has reached the window.
        QTimer::singleShot(0, this, &SleepDiaryApp::firstFramePainted);
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace velmoria
