/*
 * Saves the unsaved edit of an open chat when the process is told to end. On Unix a signal travels
 * through a socket pair into the Qt event loop, where signalled() keeps the edit and exits. The
 * end of a desktop session arrives through commitDataRequest instead, where sessionMayEnd() keeps
 * the edit first and may then ask the user.
 */
#include "app/unsaved_work.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QWidget>

#include "app/chat/sleep_chat_screen.h"
#include "app/sleep_diary_app.h"
#include "app/ui/navigator.h"
#include "core/storage/unsaved_edit.h"

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>
#include <csignal>
#endif

namespace velmoria {

namespace {

#ifdef Q_OS_UNIX
// The handler only writes one byte; the notifier on the other end does the work.
int signalPipe[2] = {-1, -1};
constexpr int endingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A signal can interrupt any instruction, so only async-signal-safe calls such as write() are
// allowed here; Qt calls and allocation are not.
void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] auto written = ::write(signalPipe[0], &byte, 1);
}
#endif

}  // namespace

namespace {

// The first chat found with an unsaved edit wins. A null root, such as a window already destroyed,
// counts as no work.
std::optional<UnsavedEdit> unsavedWork(QWidget* root) {
    if (root != nullptr) {
        for (auto* chat : root->findChildren<SleepChatScreen*>()) {
            if (auto edit = chat->unsavedEdit()) {
                return edit;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

bool keepUnsavedWork(QWidget* root, KeyValueStore& store) {
    const std::optional<UnsavedEdit> work = unsavedWork(root);
    return !work || UnsavedEdit::keep(store, *work);
}

EndWithoutAsking::EndWithoutAsking(QWidget* root, KeyValueStore& store, QObject* parent)
    : QObject(parent), root(root), store(store) {
#ifdef Q_OS_UNIX
    // The pair is shared by the whole process, so only an instance that finds it unset installs
    // the handlers. The notifier is connected before them, so the first byte already has a reader.
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) == 0) {
        notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &EndWithoutAsking::signalled);
        struct sigaction action = {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        // System calls interrupted by the signal resume where possible instead of failing with
        // EINTR.
        action.sa_flags = SA_RESTART;
        for (int signal : endingSignals) {
            ::sigaction(signal, &action, nullptr);
        }
    }
#endif
    // The slot has to finish before the signal returns, because the session manager acts on the
    // outcome then.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &EndWithoutAsking::commitData,
            Qt::DirectConnection);
}

EndWithoutAsking::~EndWithoutAsking() {
#ifdef Q_OS_UNIX
    // Default handling comes back before the sockets close; otherwise a late signal would write to
    // a closed descriptor. An instance without a notifier leaves both alone.
    if (notifier != nullptr) {
        for (int signal : endingSignals) {
            ::signal(signal, SIG_DFL);
        }
        ::close(signalPipe[0]);
        ::close(signalPipe[1]);
        signalPipe[0] = signalPipe[1] = -1;
    }
#endif
}

void EndWithoutAsking::signalled() {
#ifdef Q_OS_UNIX
    char byte = 0;
    [[maybe_unused]] auto read = ::read(signalPipe[1], &byte, 1);
#endif
    keepUnsavedWork(root, store);
    // exit(), not quit(): quit() would ask the windows, and nothing can answer now.
    QCoreApplication::exit(0);
}

bool EndWithoutAsking::sessionMayEnd(bool mayAsk) {
    const std::optional<UnsavedEdit> work = unsavedWork(root);
    if (!work) {
        return true;
    }
    UnsavedEdit::keep(store, *work);
    auto* app = qobject_cast<SleepDiaryApp*>(root.data());
    if (!mayAsk || app == nullptr) {
        return true;
    }
    // Shared with the question's answer, which may come after this returns if the window goes
    // away while it waits.
    struct Waiting {
        std::optional<bool> answer;
        QEventLoop loop;
    };
    auto waiting = std::make_shared<Waiting>();
    // If the window is destroyed while the question is open, the loop ends with no answer set.
    connect(app, &QObject::destroyed, &waiting->loop, &QEventLoop::quit);
    app->navigator()->confirmClose([waiting](bool agreed) {
        waiting->answer = agreed;
        waiting->loop.quit();
    });
    // The answer may already have come inside confirmClose(). Its quit() would then be spent, and
    // exec() would wait for another one.
    if (!waiting->answer) {
        app->showNormal();
        app->raise();
        app->activateWindow();
        waiting->loop.exec();
    }
    if (!waiting->answer) {
        return true;  // the window went away; the kept copy stays for the next start
    }
    UnsavedEdit::forget(store);
    return *waiting->answer;
}

void EndWithoutAsking::commitData(QSessionManager& manager) {
    if (!sessionMayEnd(manager.allowsInteraction())) {
        manager.cancel();
    }
    manager.release();
}

}  // namespace velmoria
