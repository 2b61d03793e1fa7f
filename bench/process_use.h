#pragma once

// What a benchmark costs the whole process, beside the time Google Benchmark reports: processor
// time of all threads (use ->MeasureProcessCPUTime() for the CPU column too), and the resident
// memory the work needed at its peak and still holds afterwards, both above the level before it.
//
//   void BM_Job(benchmark::State& state) {
//       bench::MemoryUse memory;
//       for (auto _ : state) { ... }
//       memory.report(state);   // counters peakMiB, heldMiB
//   }

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <ctime>
#include <fstream>
#include <string>

namespace bench {

// A field of /proc/self/status in KiB ("VmRSS:", "VmHWM:"); 0 where there is none.
inline long statusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::stol(line.substr(field.size()));
        }
    }
    return 0;
}

inline long residentKiB() {
    return statusKiB("VmRSS:");
}

// Makes the current resident size the new peak.
inline void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

inline long peakKiB() {
    return statusKiB("VmHWM:");
}

// Processor time of every thread of the process, in milliseconds.
inline double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

inline double mib(long kib) {
    return static_cast<double>(kib) / 1024.0;
}

class MemoryUse {
  public:
    MemoryUse() {
        malloc_trim(0);
        start = residentKiB();
        startAnonymous = statusKiB("RssAnon:");
        resetPeak();
    }

    long startKiB() const { return start; }
    long startDataKiB() const { return startAnonymous; }

    // heldMiB is what stays after the allocator gave back what it could, as the program asks
    // it to after every job; keptMiB what it kept before.
    void report(benchmark::State& state) const {
        state.counters["peakMiB"] = mib(peakKiB() - start);
        state.counters["keptMiB"] = mib(residentKiB() - start);
        malloc_trim(0);
        state.counters["heldMiB"] = mib(residentKiB() - start);
        // Of which the program's own data rather than pages of its libraries' code and data
        // files that the work used for the first time.
        state.counters["heldDataMiB"] = mib(statusKiB("RssAnon:") - startAnonymous);
    }

  private:
    long start = 0;
    long startAnonymous = 0;
};

}  // namespace bench
