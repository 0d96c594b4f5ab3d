#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::render {

// Threads that share out the jobs 0 .. count - 1 of one call between themselves and the
// caller, and wait between calls. The jobs must not depend on each other.
class BandWorkers {
public:
    // `threads` is the number painting at once, the caller's own included.
    explicit BandWorkers(int threads);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    int Threads() const { return static_cast<int>(threads_.size()) + 1; }

    // Runs job(context, i) for every i, returning once all have ended.
    using Job = void (*)(void* context, int index);
    void Run(int count, Job job, void* context);

private:
    void Serve();
    // Takes jobs of the current call until none is left.
    void Drain();

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    unsigned long generation_ = 0;  // calls so far: a worker wakes when it changes
    bool stopping_ = false;
    Job job_ = nullptr;
    void* context_ = nullptr;
    int count_ = 0, next_ = 0, running_ = 0;
};

}  // namespace platform::render
