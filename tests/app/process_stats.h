#pragma once

// What this process holds, from the kernel's view of it, for load tests.

#include <dirent.h>

#include <QByteArray>
#include <QFile>

namespace velmoria::testing {

// AddressSanitizer keeps shadow memory and a quarantine of freed blocks, and ThreadSanitizer
// shadows every word it sees, which swell the resident size several times over; memory limits
// are checked only in builds without them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kResidentMemoryIsComparable = false;
#else
inline constexpr bool kResidentMemoryIsComparable = true;
#endif

// A field of /proc/self/status given in KiB ("VmRSS:", "VmHWM:").
inline long statusKiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(static_cast<qsizetype>(qstrlen(field)))
                .trimmed()
                .split(' ')
                .first()
                .toLong();
        }
    }
    return 0;
}

// Resident memory of this process in KiB.
inline long residentKiB() {
    return statusKiB("VmRSS:");
}

// The most resident memory this process has had since the last resetPeakMemory(), in KiB.
inline long peakKiB() {
    return statusKiB("VmHWM:");
}

inline void resetPeakMemory() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

// Open file descriptors of this process (sockets included).
inline int openDescriptors() {
    DIR* folder = ::opendir("/proc/self/fd");
    if (folder == nullptr) {
        return -1;
    }
    int count = 0;
    while (const dirent* entry = ::readdir(folder)) {
        count += entry->d_name[0] != '.' ? 1 : 0;
    }
    ::closedir(folder);
    return count - 1;  // the folder being read
}

}  // namespace velmoria::testing
