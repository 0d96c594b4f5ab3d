/*
 * Stands in for a real device by appending each thing the game asks for to a list that a test can
 * read. The Take methods swap their list with an empty one, so each entry is handed out once,
 * while shares, vibrations and the quit flag stay for the host's lifetime. Capture, clock and seed
 * are optional, and each has a fallback when it is not set.
 */
#include "platform/headless/headless_host.h"

#include "platform/core/quoted.h"
#include "platform/core/random.h"

namespace platform::headless {

HeadlessHost::HeadlessHost(std::optional<std::uint64_t> seed) : seed_(seed) {}

bool HeadlessHost::CaptureScreen(const Runtime& runtime, const std::string& path) {
    return capture_ && capture_(runtime, path);
}

std::tm HeadlessHost::LocalTime() const {
    return clock_ ? clock_() : HostServices::LocalTime();
}

void HeadlessHost::PlayClip(const AudioClip& clip) {
    sounds_.push_back(clip.name);
}

// Kept twice: the whole request for Shares, which is never emptied, and a printable line for
// TakeRequests.
void HeadlessHost::Share(const ShareRequest& request) {
    shares_.push_back(request);
    // A share of text alone has no file to name.
    requests_.push_back("share " + Quoted(request.text) +
                        (request.file.empty() ? "" : " " + request.file));
}

void HeadlessHost::OpenLink(const std::string& url) {
    requests_.push_back("link " + url);
}

void HeadlessHost::Vibrate(int milliseconds) {
    vibrations_.push_back(milliseconds);
}

void HeadlessHost::Quit() {
    quit_ = true;
    requests_.push_back("quit");
}

void HeadlessHost::Announce(const std::string& text) {
    announcements_.push_back(text);
}

// The counter goes up before it is used, so the result depends on how many seeds were asked for
// earlier: a run repeats only if its calls come in the same order.
std::uint64_t HeadlessHost::NextRandomSeed() {
    if (!seed_) return HostServices::NextRandomSeed();
    // Each generator gets its own stream, all derived from the one seed.
    Random mix(*seed_ + 0x9E3779B97F4A7C15ull * ++generators_);
    return mix.Next();
}

std::vector<std::string> HeadlessHost::TakeSounds() {
    std::vector<std::string> taken;
    taken.swap(sounds_);
    return taken;
}

std::vector<std::string> HeadlessHost::TakeRequests() {
    std::vector<std::string> taken;
    taken.swap(requests_);
    return taken;
}

std::vector<std::string> HeadlessHost::TakeAnnouncements() {
    std::vector<std::string> taken;
    taken.swap(announcements_);
    return taken;
}

}  // namespace platform::headless
