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

#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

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

// Gives the memory that a finished job freed back to the system: the C library's allocator
// otherwise keeps the freed pages of a large job (a report, an export, an import) for the
// process, and the program would stay as large as its largest job. Call it on the interface
// thread; it runs once the event that finished the job has been handled, so that what the
// job's last callback held is free by then, and takes a few milliseconds.
inline void releaseFreedMemory() {
#ifdef __GLIBC__
    QTimer::singleShot(0, [] { malloc_trim(0); });
#endif
}

}  // namespace velmoria::ui
