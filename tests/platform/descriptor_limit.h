#pragma once

#include <sys/resource.h>
#include <unistd.h>

namespace platform {

// While it lives, the process may open no more files: the next open fails (EMFILE), so a write
// fails at its first step even for root, whom no permission stops.
class NoMoreOpenFiles {
public:
    NoMoreOpenFiles() {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        rlimit limit = saved_;
        limit.rlim_cur = static_cast<rlim_t>(lowestFree);
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    ~NoMoreOpenFiles() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
    NoMoreOpenFiles(const NoMoreOpenFiles&) = delete;
    NoMoreOpenFiles& operator=(const NoMoreOpenFiles&) = delete;

private:
    rlimit saved_{};
};

}  // namespace platform
