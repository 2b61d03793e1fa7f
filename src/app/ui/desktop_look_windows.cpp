// The desktop's look on Windows: AppsUseLightTheme 0 under the user's Personalize key asks for
// dark, the high-contrast setting for high contrast. The key is watched, so a change in the
// settings (or a value written with reg.exe) is followed while the program runs.
#include <windows.h>

#include <QWinEventNotifier>

#include "app/ui/desktop_look.h"

namespace velmoria::ui {

namespace {

const wchar_t* const personalizeKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

Look lookOfTheDesktop() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof(contrast);
    if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) != 0 &&
        (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0) {
        return Look::highContrast;
    }
    DWORD light = 1;
    DWORD size = sizeof(light);
    if (RegGetValueW(HKEY_CURRENT_USER, personalizeKey, L"AppsUseLightTheme", RRF_RT_REG_DWORD,
                     nullptr, &light, &size) != ERROR_SUCCESS) {
        return Look::light;
    }
    return light == 0 ? Look::dark : Look::light;
}

class RegistryLook : public DesktopLook {
  public:
    explicit RegistryLook(QObject* parent) : DesktopLook(parent) {
        // The key itself where it exists; otherwise the themes' key and all below it, so that
        // the value is seen once it is first written.
        if (RegOpenKeyExW(HKEY_CURRENT_USER, personalizeKey, 0, KEY_READ | KEY_NOTIFY, &key) !=
            ERROR_SUCCESS) {
            key = nullptr;
            subtree = TRUE;
            if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion", 0,
                              KEY_READ | KEY_NOTIFY, &key) != ERROR_SUCCESS) {
                key = nullptr;
            }
        }
        signal = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        update(lookOfTheDesktop());
        if (key == nullptr || signal == nullptr) {
            return;
        }
        notifier = new QWinEventNotifier(signal, this);
        connect(notifier, &QWinEventNotifier::activated, this, [this] {
            ResetEvent(signal);
            watch();
            update(lookOfTheDesktop());
        });
        watch();
    }
    ~RegistryLook() override {
        delete notifier;
        if (key != nullptr) {
            RegCloseKey(key);
        }
        if (signal != nullptr) {
            CloseHandle(signal);
        }
    }
    RegistryLook(const RegistryLook&) = delete;
    RegistryLook& operator=(const RegistryLook&) = delete;

  private:
    void watch() {
        RegNotifyChangeKeyValue(key, subtree, REG_NOTIFY_CHANGE_LAST_SET | REG_NOTIFY_CHANGE_NAME,
                                signal, TRUE);
    }

    HKEY key = nullptr;
    HANDLE signal = nullptr;
    BOOL subtree = FALSE;
    QWinEventNotifier* notifier = nullptr;
};

}  // namespace

DesktopLook* DesktopLook::forThisDesktop(QObject* parent) {
    return new RegistryLook(parent);
}

}  // namespace velmoria::ui
