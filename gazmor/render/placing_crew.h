// The threads that place a drawing pass's records beside its strokes: made
// when its first layer wants them and joined when the pass ends, so that a
// pass of many layers starts them once.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// How many threads may place beside a pass: one fewer than the cores this
// process may run on, at most 4; none on a single core.
int placingWorkers();

class TPlacingCrew {
public:
    // Up to `threads` of them, as many as the system gives.
    explicit TPlacingCrew(int threads);
    // Waits for the task each thread is running, drops those not started.
    ~TPlacingCrew();
    TPlacingCrew(const TPlacingCrew&) = delete;
    TPlacingCrew& operator=(const TPlacingCrew&) = delete;

    int size() const { return int(threads_.size()); }
    // task(worker) on the next free thread, worker being its index below
    // size(). A task must not throw.
    void post(std::function<void(int)> task);

private:
    void work(int worker);

    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void(int)>> tasks_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};
