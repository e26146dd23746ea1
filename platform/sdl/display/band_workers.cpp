// The helper threads: each waits for the next round, runs its band, and
// reports back. They take no signals, which stay with the game's thread.
#include "band_workers.h"

#include <pthread.h>
#include <signal.h>

#include <system_error>

namespace kit {

BandWorkers::BandWorkers(int helpers)
{
    sigset_t all {};
    sigset_t kept {};
    sigfillset(&all);
    // Every signal is blocked while the threads start, because a new thread inherits the signal
    // mask of the thread that creates it; the caller's own mask is put back once the helpers
    // exist.
    pthread_sigmask(SIG_BLOCK, &all, &kept);
    for (int band = 1; band <= helpers; ++band) {
        try {
            threads_.emplace_back([this, band] { Serve(band); });
        } catch (const std::system_error&) {
            // A thread the system refuses ends the loop, so threads_ holds only the helpers that
            // started and Bands() counts just those.
            break;
        }
    }
    pthread_sigmask(SIG_SETMASK, &kept, nullptr);
}

BandWorkers::~BandWorkers()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

void BandWorkers::Run(const std::function<void(int)>& job)
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        job_ = &job;
        // Only helpers count down pending_; band 0 runs on this thread and never touches it.
        pending_ = static_cast<int>(threads_.size());
        // A new round number lets each helper tell this job from the one it last ran, even if it
        // wakes late.
        ++round_;
    }
    wake_.notify_all();
    job(0);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return pending_ == 0; });
    // All helpers have finished with the job by now, so the pointer to the caller's function is
    // dropped before that function can go away.
    job_ = nullptr;
}

void BandWorkers::Serve(int band)
{
    std::uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        // Both seen and round_ start at 0, so a helper sleeps until the first Run.
        wake_.wait(lock, [this, seen] { return stopping_ || round_ != seen; });
        if (stopping_) {
            return;
        }
        seen = round_;
        const std::function<void(int)>* job = job_;
        // The lock is released while the job runs so that the bands run at the same time.
        lock.unlock();
        (*job)(band);
        lock.lock();
        if (--pending_ == 0) {
            done_.notify_one();
        }
    }
}

} // namespace kit
