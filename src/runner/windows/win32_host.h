#pragma once

// The Windows side of the host, in plain Win32 (no Qt here, so that it builds on its own).
// main() calls these around the Qt application; win32_qt_glue connects them to Qt's windows.

namespace velmoria::win32 {

// When started from a console, write to it; when a debugger runs the program without one,
// open a console so that diagnostics are visible.
void attachConsoleWhenDebugged();

// COM for the main thread as a single-threaded apartment, for the life of the object.
class ComApartment {
  public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

  private:
    bool initialized = false;
};

// Dark title bar when the user's "AppsUseLightTheme" is 0, light otherwise; nothing when the
// value cannot be read. `window` is an HWND.
void applyTitleBarTheme(void* window);

// True for the message that tells windows the colourisation (and so the theme) changed.
bool isColorizationChange(unsigned message);

}  // namespace velmoria::win32
