#pragma once

// Work on a worker of Qt's thread pool, with its result in a QFuture, as QtConcurrent::run.
//
//   QFuture<Result> future = ui::runInBackground([records] { return render(records); });
//
// Under ThreadSanitizer the hand-over is also made visible to it. Debian's Qt is not built with
// the sanitizer, so the pool's own lock, which orders what the interface thread wrote before the
// job against what the worker reads, cannot be seen, and every job would read as a race. The job
// then travels as a bare pointer (what Qt itself moves of it on the worker is that pointer, see
// tests/tsan.supp) and starts with a lock of the standard library that the interface thread
// holds while it hands the job over. A normal build runs the job as it is.

#include <QtConcurrent/QtConcurrentRun>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#include <memory>
#include <mutex>
#endif

namespace velmoria::ui {

#if defined(__SANITIZE_THREAD__)
inline std::mutex& handOverLock() {
    static std::mutex lock;
    return lock;
}
#endif

template <class Work>
auto runInBackground(Work work) {
#if defined(__SANITIZE_THREAD__)
    std::lock_guard handingOver(handOverLock());
    auto* job = new Work(std::move(work));
    return QtConcurrent::run([job] {
        { std::lock_guard taken(handOverLock()); }
        std::unique_ptr<Work> owned(job);
        return (*owned)();
    });
#else
    return QtConcurrent::run(std::move(work));
#endif
}

}  // namespace velmoria::ui
