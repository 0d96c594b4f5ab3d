#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace platform {

// While it lives, no file of the process may grow: every write of a byte fails (EFBIG), so an
// atomic write fails after creating its temporary file, even for root, whom no permission
// stops. (Pipes and terminals are not files: test output still flows.)
class NoFileMayGrow {
public:
    NoFileMayGrow() {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        savedSignal_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~NoFileMayGrow() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, savedSignal_);
    }
    NoFileMayGrow(const NoFileMayGrow&) = delete;
    NoFileMayGrow& operator=(const NoFileMayGrow&) = delete;

private:
    rlimit saved_{};
    sighandler_t savedSignal_ = SIG_DFL;
};

}  // namespace platform
