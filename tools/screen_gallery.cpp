// The screen gallery: writes a PNG of every screen and state in all three languages, from a
// temporary store seeded with sample records. Look at the pictures after changing a screen.
//
//   screen_gallery <output folder> [state...]     (QT_QPA_PLATFORM=offscreen works)
//
// With state names, only those states are drawn (the package takes its screenshots so).
// Exit code 1 when a screen failed to render.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "app/app_start.h"
#include "app/home/home_screen.h"
#include "app/sleep_diary_app.h"
#include "app/start/language_screen.h"
#include "app/start/splash_screen.h"
#include "app/ui/dialog.h"
#include "app/ui/input_guard.h"
#include "app/ui/navigator.h"
#include "app/ui/seams.h"
#include "app/ui/style.h"
#include "app/ui/toast.h"
#include "core/localization/app_language.h"
#include "core/storage/app_settings.h"
#include "core/storage/sqlite_key_value_store.h"
#include "event_loop.h"
#include "gallery.h"
#include "gallery_samples.h"
#include "text_contrast.h"

namespace velmoria {

QSize galleryPhoneSize() {
    return {windowWidth, windowHeight};
}

// The vector is a static inside the function because the registrations are namespace-scope objects
// in other source files, and C++ sets no order between files for constructing those. The first
// call builds the list, so whichever registration runs first finds it ready.
std::vector<GalleryState>& registeredGalleryStates() {
    static std::vector<GalleryState> registered;
    return registered;
}

// Adds a file's states at the end, keeping their order within the file. Since this runs as each
// registration object is constructed, the order between files is not fixed, and nothing should
// depend on it.
GalleryRegistration::GalleryRegistration(std::vector<GalleryState> states) {
    auto& registered = registeredGalleryStates();
    registered.insert(registered.end(), states.begin(), states.end());
}

namespace {

// The home with the question before an entry is deleted.
ui::Dialog* deleteQuestion(SleepDiaryApp& app) {
    // The home goes in first, so current() is the screen the dialog opens over. The indexes below
    // point into the buttons: 0 is the cancel button, 1 the deleting one. The answer callback is
    // empty, so closing the dialog changes no record.
    app.navigator()->push(new HomeScreen(app.models()));
    ui::DialogOptions options;
    options.title = ui::text("DELETE_ENTRY_QUESTION");
    options.text = ui::text("SAMPLE_DELETE_TEXT");
    options.buttons = {ui::text("CANCEL"), ui::text("SAMPLE_DELETE")};
    options.destructive = 1;
    options.safe = 0;
    return ui::Dialog::open(app.navigator()->current(), options, [](std::optional<int>) {});
}

std::vector<GalleryState> states() {
    const QSize phone = galleryPhoneSize();
    // Turns a function that makes a screen from the models into a state's show function. It
    // captures the maker by copy, since the result is kept in the list and runs long after this
    // call returns.
    auto push = [](auto make) {
        return [make](SleepDiaryApp& app) { app.navigator()->push(make(app.models())); };
    };
    std::vector<GalleryState> all = {
        {"splash", phone, push([](const AppModels& models) { return new SplashScreen(models); })},
        {"language", phone,
         push([](const AppModels& models) { return new LanguageScreen(models); })},
        // Below 690 the language screen scrolls: the first view and the end of the scroll.
        {"language-short", QSize(windowWidth, 640),
         push([](const AppModels& models) { return new LanguageScreen(models); })},
        {"language-wide", QSize(1200, windowHeight),
         push([](const AppModels& models) { return new LanguageScreen(models); })},
        {"language-save-error", phone,
         [](SleepDiaryApp& app) {
             app.navigator()->push(new LanguageScreen(app.models()));
             ui::Toast::show(app.navigator(), ui::text("SAVE_ERROR"));
         }},
        {"home", phone, push([](const AppModels& models) { return new HomeScreen(models); })},
        {"dialog", phone, [](SleepDiaryApp& app) { deleteQuestion(app); }},
        {"focus-dialog-button", phone,
         [](SleepDiaryApp& app) {
             ui::InputGuard::focusByKeyboard(deleteQuestion(app)->button(0));
         }},
        {"focus-language", phone,
         [](SleepDiaryApp& app) {
             app.navigator()->push(new LanguageScreen(app.models()));
             ui::InputGuard::focusByKeyboard(
                 app.navigator()->current()->findChild<QWidget*>(QStringLiteral("languageEng")));
         }},
        {"date-picker", phone,
         [](SleepDiaryApp& app) {
             app.navigator()->push(new HomeScreen(app.models()));
             // Fixed dates, so the picker does not depend on the day the gallery runs.
             ui::DatePicker::pick(app.navigator()->current(), QDate(2024, 3, 5), QDate(2023, 1, 1),
                                  QDate(2024, 3, 5), [](std::optional<QDate>) {});
         }},
    };
    // Reads the registrations only now, called from main, when they have been collected. Names
    // must be unique across both lists: the picture's file name comes from the state's name, so a
    // second state with the same name would overwrite the first one's picture.
    const auto& registered = registeredGalleryStates();
    all.insert(all.end(), registered.begin(), registered.end());
    return all;
}

bool looksRendered(const QImage& image) {
    if (image.isNull()) {
        return false;
    }
    // The screen area must hold more than one colour: something was drawn inside the frame.
    QColor first = image.pixelColor(image.width() / 2, image.height() / 2);
    // Compares every seventh pixel of the middle half with the centre pixel. For a 400 by 800
    // image that is x from 100 to 296 and y from 200 to 599. Content lying only in the outer
    // quarters does not count as drawn.
    for (int y = image.height() / 4; y < image.height() * 3 / 4; y += 7) {
        for (int x = image.width() / 4; x < image.width() * 3 / 4; x += 7) {
            if (image.pixelColor(x, y) != first) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace
}  // namespace velmoria

int main(int argc, char* argv[]) {
    using namespace velmoria;
    auto application = makeHeadlessApplication(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: screen_gallery <output folder> [state...]\n");
        return 2;
    }
    std::vector<GalleryState> chosen = states();
    if (argc > 2) {
        std::vector<GalleryState> named;
        // Arguments 0 and 1 are the program and the output folder. The named states are drawn in
        // the order given, and an unknown name ends the run before anything is created.
        for (int i = 2; i < argc; ++i) {
            QString name = QString::fromLocal8Bit(argv[i]);
            auto found = std::find_if(chosen.begin(), chosen.end(), [&](const GalleryState& state) {
                return state.name == name;
            });
            if (found == chosen.end()) {
                std::fprintf(stderr, "screen_gallery: no state named %s\n", argv[i]);
                return 2;
            }
            // Copied rather than moved, because the same name may be given again and is looked up
            // in the same list.
            named.push_back(*found);
        }
        chosen = std::move(named);
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "screen_gallery: cannot create %s\n", argv[1]);
        return 1;
    }
    // Declared before the store, so the store is destroyed first and the folder with its database
    // file is removed after it.
    QTemporaryDir folder;
    SqliteKeyValueStore store(folder.filePath(QStringLiteral("velmoria.db")).toStdString());
    // Seeded once for the whole run. A state that writes to the store must take its changes away
    // again, or later states and languages show them too.
    seedSampleRecords(store);
    AppSettings::initialize(store);

    int failures = 0;
    int written = 0;
    TextContrast contrast;
    for (AppLanguage language : {AppLanguage::eng, AppLanguage::heb, AppLanguage::rus}) {
        // Set before the window and its screens are built, so that they take their texts in this
        // language. Two chosen states give six pictures.
        AppLanguageManager::setLanguage(language);
        QString code = ui::qstr(languageName(language));
        for (const auto& state : chosen) {
            // Rings show only in the states that move the focus by keyboard.
            ui::InputGuard::forgetKeyboard();
            // Models of their own for each state, which may change the sample store around it.
            DiaryModel diary(store);
            // Both models are declared before the window and outlive it, since its screens work on
            // them.
            SleepWindowModel sleepWindow(store);
            auto app = std::make_unique<SleepDiaryApp>(AppModels{diary, sleepWindow}, false);
            app->resize(state.size);
            app->show();
            testing::processEvents(30);
            state.show(*app);
            // Lets the work the state's function left in the event queue run before the picture is
            // taken.
            testing::processEvents(80);
            QImage shot = app->grab().toImage();
            QString file = out.filePath(state.name + QLatin1Char('-') + code + ".png");
            // Measured while the window still stands as in the picture, before its dialogs and
            // messages are closed.
            contrast.measure(*app, shot, state.name + QLatin1Char('-') + code);
            // An image that looks blank is not saved at all; it counts as a failure, as does one
            // that cannot be written.
            if (!looksRendered(shot) || !shot.save(file)) {
                std::fprintf(stderr, "screen_gallery: %s did not render\n", qPrintable(file));
                ++failures;
            } else {
                ++written;
            }
            // Dialogs and messages are reached without the window, so they are closed here before
            // it goes and the next state starts without them. The loop handles several open
            // dialogs and ends when none is current.
            while (ui::Dialog* open = ui::Dialog::current()) {
                open->dismiss();
            }
            ui::Toast::hide();
            app.reset();
            // Runs what the closed window left in the queue while the models still exist; they go
            // at the end of this pass.
            testing::processEvents();
        }
    }
    std::printf("screen_gallery: %d pictures in %s\n", written, qPrintable(out.absolutePath()));
    // Every text against its background, the lowest contrast first; under 3:1 fails.
    contrast.write(out.filePath(QStringLiteral("contrast.tsv")));
    // Low contrast counts as a failure too, so the exit code can be 1 although every picture was
    // written.
    for (const QString& low : contrast.failures()) {
        std::fprintf(stderr, "screen_gallery: text under 3:1: %s\n", qPrintable(low));
        ++failures;
    }
    // Returns a plain 1 instead of the count, because Unix keeps only eight bits of an exit code
    // and 256 failures would read as 0.
    return failures == 0 ? 0 : 1;
}
