#pragma once

// A clock of the calling thread's CPU time. The development machine is shared:
// wall time counts the turns other processes take on the core, CPU time does
// not (time the thread spends waiting for memory still counts).

#include <chrono>
#include <ctime>

namespace tarvona::bench {

struct ThreadCpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ThreadCpuClock>;
    static constexpr bool is_steady = true;

    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(static_cast<rep>(t.tv_sec) * 1'000'000'000 + t.tv_nsec));
    }
};

}  // namespace tarvona::bench
