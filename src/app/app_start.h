#pragma once

#include <QStringList>
#include <filesystem>
#include <memory>

class QApplication;

namespace velmoria {

// The window's title and its first geometry, in logical pixels.
inline constexpr const char* windowTitle = "QUILORA Sleep Diary";
inline constexpr int windowX = 10;
inline constexpr int windowY = 10;
inline constexpr int windowWidth = 510;
inline constexpr int windowHeight = 900;

// Sets the organisation and application names that locate the data folder.
void setApplicationIdentity();
// Registers the shipped fonts: DejaVu Sans and Sans Bold (also the application font) and the
// Material Icons font, and installs the application's widget style (ui/text_style.h). Returns
// the asset paths that could not be registered.
QStringList registerFonts();
// The store file in the user's data folder: .../quilora/velmoria/velmoria.db.
std::filesystem::path defaultStorePath();

// For tests, benchmarks and tools: the application on the offscreen platform (unless
// QT_QPA_PLATFORM names another), with test-mode data folders and the shipped fonts.
std::unique_ptr<QApplication> makeHeadlessApplication(int& argc, char** argv);

// The whole start-up of the program once QApplication exists: fonts, store, settings, window.
// `atLogin`: started by the autostart entry, so with "keep running in the tray" on the window
// starts hidden in the tray. Returns the exit code: 0 after the window was closed, 1 when the
// store cannot be opened.
int runProgram(QApplication& application, bool atLogin = false);

}  // namespace velmoria
