/*
 * Wraps console output, COM and the title bar colour in small Win32 calls that report no failure
 * to the caller. The theme is read from the registry on every call and passed straight to the
 * window manager, so a caller has to apply it again after a colourisation message. The one thing
 * remembered is whether COM start-up has to be undone.
 */
#include "windows/win32_host.h"

#include <dwmapi.h>
#include <objbase.h>
#include <windows.h>

#include <cstdio>
#include <iostream>

namespace velmoria::win32 {

namespace {

// The desktop window manager's immersive dark mode attribute (DWMWA_USE_IMMERSIVE_DARK_MODE);
// older SDK headers do not name it.
constexpr DWORD darkModeAttribute = 20;

void reopenStream(const char* device, const char* mode, FILE* stream, DWORD handleKind) {
    FILE* reopened = nullptr;
    if (freopen_s(&reopened, device, mode, stream) != 0) {
        // Keep writing where the existing handle points.
        HANDLE existing = GetStdHandle(handleKind);
        HANDLE copy = nullptr;
        if (existing != nullptr && existing != INVALID_HANDLE_VALUE &&
            DuplicateHandle(GetCurrentProcess(), existing, GetCurrentProcess(), &copy, 0, FALSE,
                            DUPLICATE_SAME_ACCESS)) {
            SetStdHandle(handleKind, copy);
        }
    }
}

}  // namespace

void attachConsoleWhenDebugged() {
    if (AttachConsole(ATTACH_PARENT_PROCESS) != 0 || IsDebuggerPresent() == 0) {
        return;
    }
    if (AllocConsole() == 0) {
        return;
    }
    reopenStream("CONOUT$", "w", stdout, STD_OUTPUT_HANDLE);
    reopenStream("CONOUT$", "w", stderr, STD_ERROR_HANDLE);
    std::ios::sync_with_stdio();
}

ComApartment::ComApartment() {
    HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // S_FALSE, meaning COM was already initialised on this thread, also counts as success and
    // needs its own CoUninitialize. A failure such as RPC_E_CHANGED_MODE must not be balanced.
    initialized = SUCCEEDED(result);
}

ComApartment::~ComApartment() {
    if (initialized) {
        CoUninitialize();
    }
}

void applyTitleBarTheme(void* window) {
    DWORD light = 1;
    DWORD size = sizeof(light);
    // `size` goes in as the buffer's capacity, and a value that is not a DWORD is refused.
    LONG read = RegGetValueW(HKEY_CURRENT_USER,
                             L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                             L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
    if (read != ERROR_SUCCESS) {
        return;
    }
    BOOL dark = light == 0 ? TRUE : FALSE;
    DwmSetWindowAttribute(static_cast<HWND>(window), darkModeAttribute, &dark, sizeof(dark));
}

bool isColorizationChange(unsigned message) {
    return message == WM_DWMCOLORIZATIONCOLORCHANGED;
}

}  // namespace velmoria::win32
