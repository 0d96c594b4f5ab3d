/*
 * Default clock and seed for hosts that do not override them.
 */
#include "platform/core/host.h"

#include <atomic>
#include <chrono>

namespace platform {

std::tm HostServices::LocalTime() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::uint64_t HostServices::NextRandomSeed() {
    static std::atomic<std::uint64_t> counter{0};
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    // The counter steps on every call, so two calls within one clock tick still get different
    // seeds.
    return static_cast<std::uint64_t>(ticks) ^ (++counter * 0x9E3779B97F4A7C15ull);
}

}  // namespace platform
