#pragma once

class QApplication;

namespace velmoria::win32 {

// Applies the title-bar theme to every top-level window when Windows creates it, and again
// when the system's colourisation changes.
void installTitleBarTheme(QApplication& application);

}  // namespace velmoria::win32
