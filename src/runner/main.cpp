// The executable: one window shaped like a phone, running the sleep diary.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/app_start.h"
#include "app/sleep_window/autostart_entry.h"

#ifdef _WIN32
#include "windows/win32_host.h"
#include "windows/win32_qt_glue.h"
#endif

namespace {

QtMessageHandler defaultHandler = nullptr;

// Qt ends the process with abort() when it cannot make a window at all (no display, no
// platform plug-in); the program's own contract is exit code 1 for that.
void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "velmoria: %s\n", qPrintable(message));
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (defaultHandler != nullptr) {
        defaultHandler(type, context, message);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
#ifdef _WIN32
    velmoria::win32::attachConsoleWhenDebugged();
    velmoria::win32::ComApartment com;
#endif
    defaultHandler = qInstallMessageHandler(handleMessage);
    velmoria::setApplicationIdentity();
    // Qt reads a few options of its own (-platform, -style); the diary takes only the one its
    // autostart entry passes, so only the program's path is passed on and other arguments
    // change nothing.
    bool atLogin = false;
    for (int i = 1; i < argc; ++i) {
        atLogin = atLogin || std::strcmp(argv[i], velmoria::AutostartEntry::argument) == 0;
    }
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 ? argv[0] : const_cast<char*>("velmoria"), nullptr};
    QApplication application(qtArgc, qtArgv);
#ifdef _WIN32
    velmoria::win32::installTitleBarTheme(application);
#endif
    return velmoria::runProgram(application, atLogin);
}
