// Gallery states of the profile and information screens: the profile tab alone and inside the
// home screen, its refused store page, the information tab's first view, inside the home screen,
// at its keys and with every card at once, the materials page, and the therapist page with and
// without its refused chat; and the focus ring on a card, the language list and a back arrow.
#include <QAbstractButton>
#include <QScrollArea>
#include <type_traits>

#include "app/home/home_screen.h"
#include "app/profile/info_screen.h"
#include "app/profile/materials_screen.h"
#include "app/profile/profile_screen.h"
#include "app/profile/therapists_screen.h"
#include "app/sleep_diary_app.h"
#include "app/ui/input_guard.h"
#include "app/ui/navigator.h"
#include "app/ui/style.h"
#include "app/ui/toast.h"
#include "gallery.h"

namespace velmoria {
namespace {

template <class S, class... Args>
auto show(Args... args) {
    return [=](SleepDiaryApp& app) { app.navigator()->push(new S(args...)); };
}

// The tab as the program shows it: inside the home screen, above its bottom bar.
auto homeTab(int tab) {
    return [tab](SleepDiaryApp& app) {
        auto* home = new HomeScreen(app.models());
        app.navigator()->push(home);
        home->selectTab(tab);
    };
}

// `page` with the keyboard's focus on its control `name`, shown in view.
template <class S>
auto focused(const char* name) {
    return [name](SleepDiaryApp& app) {
        S* page = nullptr;
        if constexpr (std::is_constructible_v<S, const AppModels&>) {
            page = new S(app.models());
        } else {
            page = new S;
        }
        app.navigator()->push(page);
        auto* control = page->template findChild<QWidget*>(QString::fromLatin1(name));
        ui::InputGuard::focusByKeyboard(control);
        if (auto* scroller = page->template findChild<QScrollArea*>()) {
            scroller->ensureWidgetVisible(control);
        }
    };
}

auto showWithMessage(std::function<ui::Screen*(SleepDiaryApp&)> make, const char* key) {
    return [=](SleepDiaryApp& app) {
        app.navigator()->push(make(app));
        ui::Toast::show(app.navigator(), ui::text(key));
    };
}

const GalleryRegistration profileStates({
    {"profile", galleryPhoneSize(),
     [](SleepDiaryApp& app) { app.navigator()->push(new ProfileScreen(app.models())); }},
    {"profile-store-refused", galleryPhoneSize(),
     showWithMessage([](SleepDiaryApp& app) { return new ProfileScreen(app.models()); },
                     "SAVE_ERROR")},
    {"profile-in-home", galleryPhoneSize(), homeTab(3)},
    // One click on the muted backup card: the hint that three clicks open it.
    {"profile-backup-hint", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         auto* profile = new ProfileScreen(app.models());
         app.navigator()->push(profile);
         profile->findChild<QAbstractButton*>(QStringLiteral("profileBackup"))->click();
     }},
    {"focus-profile-card", galleryPhoneSize(), focused<ProfileScreen>("profileMaterials")},
    {"focus-profile-language", galleryPhoneSize(), focused<ProfileScreen>("profileLanguage")},
    {"focus-title-back", galleryPhoneSize(), focused<MaterialsScreen>("backButton")},
    {"info", galleryPhoneSize(), show<InfoScreen>()},
    // The keys of the window, after how to fill in the diary; the page itself under focus.
    {"info-keys", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         auto* info = new InfoScreen;
         app.navigator()->push(info);
         auto* page = info->findChild<QScrollArea*>(QStringLiteral("infoScroll"));
         ui::InputGuard::focusByKeyboard(page);
         page->ensureWidgetVisible(info->findChild<QWidget*>(QStringLiteral("infoKeys")), 0, 0);
     }},
    {"info-in-home", galleryPhoneSize(), homeTab(4)},
    // Tall enough for every card in every language.
    {"info-all-cards", QSize(galleryPhoneSize().width(), 4600), show<InfoScreen>()},
    {"materials", galleryPhoneSize(), show<MaterialsScreen>()},
    {"therapists", galleryPhoneSize(), show<TherapistsScreen>()},
    {"therapists-refused", galleryPhoneSize(),
     showWithMessage([](SleepDiaryApp&) { return new TherapistsScreen; }, "CONTACT_ERROR")},
});

}  // namespace
}  // namespace velmoria
