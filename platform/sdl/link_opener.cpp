#include "platform/sdl/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <system_error>
#include <thread>

#include "platform/core/quoted.h"

extern char** environ;

namespace platform::sdl {

bool StartOpener(const std::string& target, const std::string& opener) {
    std::string program = opener;
    std::string argument = target;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        std::cerr << "dotlink: cannot start " << opener << " for " << target << ": "
                  << std::strerror(error) << "\n";
        return false;
    }
    // The opener usually hands over and exits; reaping it keeps no zombie behind. Without a
    // thread to wait in, the link still opens and the child is left to the system.
    try {
        std::thread([pid] {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error& e) {
        std::cerr << "dotlink: cannot wait for " << opener << ": " << e.what() << "\n";
    }
    return true;
}

bool OpenWebLink(const std::string& url, const std::string& opener) {
    if (!IsWebLink(url)) {
        std::cerr << "dotlink: not opening " << Quoted(url)
                  << ": only http and https links are opened\n";
        return false;
    }
    return StartOpener(url, opener);
}

}  // namespace platform::sdl
