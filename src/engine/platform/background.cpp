#include "engine/platform/background.h"

#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace gearbrawl::engine {

namespace {
// Nice 10: such a thread gets about a tenth of a core that a normal thread also wants, and all
// of an idle one.
constexpr int backgroundNice = 10;
}  // namespace

void becomeBackgroundThread() {
#if defined(__linux__)
    // On Linux these calls, given 0 or a thread id, act on that one thread.
    if (sched_getscheduler(0) != SCHED_OTHER) {
        sched_param normal{};
        sched_setscheduler(0, SCHED_OTHER, &normal);
    }
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), backgroundNice);
#endif
}

}  // namespace gearbrawl::engine
