/*
 * Runs numbered jobs on a fixed set of threads plus the caller. Run publishes a call under the
 * mutex and raises the generation; workers waiting in Serve see the change and join the caller in
 * Drain, where each index is claimed under the lock and run outside it. All calls share one set of
 * job fields, so only one Run may be in progress at a time.
 */
#include "platform/render/band_workers.h"

namespace platform::render {

BandWorkers::BandWorkers(int threads) {
    // Starts at 1 because the caller is one of the painters; a count of 1 makes no threads.
    for (int i = 1; i < threads; ++i)
        threads_.emplace_back([this] { Serve(); });
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void BandWorkers::Run(int count, Job job, void* context) {
    {
        std::lock_guard lock(mutex_);
        job_ = job;
        context_ = context;
        count_ = count;
        next_ = 0;
        ++generation_;
    }
    wake_.notify_all();
    Drain();
    std::unique_lock lock(mutex_);
    // An exhausted counter only means that every job was handed out; `running_` tells whether some
    // are still at work.
    finished_.wait(lock, [this] { return next_ >= count_ && running_ == 0; });
}

void BandWorkers::Serve() {
    unsigned long seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
        }
        Drain();
    }
}

void BandWorkers::Drain() {
    std::unique_lock lock(mutex_);
    while (next_ < count_) {
        int index = next_++;
        ++running_;
        Job job = job_;
        void* context = context_;
        lock.unlock();
        job(context, index);
        lock.lock();
        --running_;
    }
    if (running_ == 0) finished_.notify_all();
}

}  // namespace platform::render
