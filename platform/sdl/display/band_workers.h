// A few helper threads that take bands of one job alongside the thread
// that asks, for a present that has much to scale.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kit {

class BandWorkers {
public:
    // Starts up to `helpers` threads (fewer where the system refuses them).
    explicit BandWorkers(int helpers);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    // The helpers and the calling thread.
    int Bands() const { return static_cast<int>(threads_.size()) + 1; }
    // Runs job(band) for every band 0 .. Bands() - 1, band 0 on the
    // calling thread, and returns when all are done.
    void Run(const std::function<void(int)>& job);

private:
    void Serve(int band);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(int)>* job_ = nullptr;
    std::uint64_t round_ = 0;
    int pending_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace kit
