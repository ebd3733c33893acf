/*
 * Worker threads take tasks from one queue in posting order and hand each task their own index;
 * one mutex guards both the queue and the stop flag.
 */
#include "render/placing_crew.h"

#include <sched.h>

#include <algorithm>
#include <system_error>

int placingWorkers() {
    // The cores this process may run on, which a container or a task set
    // can make fewer than the machine's.
    static const int workers = [] {
        cpu_set_t set;
        int cores = 0;
        if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
        if (cores <= 0) cores = int(std::thread::hardware_concurrency());
        // Eight cores give 4 and one gives 0; an unknown count of 0 becomes -1, clamped to 0.
        return std::clamp(cores - 1, 0, 4);
    }();
    return workers;
}

TPlacingCrew::TPlacingCrew(int threads) {
    threads_.reserve(size_t(std::max(threads, 0)));
    for (int i = 0; i < threads; ++i) {
        try {
            threads_.emplace_back([this, i] { work(i); });
        } catch (const std::system_error&) {
            // The threads already started stay, their indices unbroken from 0.
            break;
        }
    }
}

TPlacingCrew::~TPlacingCrew() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, or a worker between its test and its sleep would miss the wake-up.
        stopping_ = true;
    }
    posted_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void TPlacingCrew::post(std::function<void(int)> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    posted_.notify_one();
}

void TPlacingCrew::work(int worker) {
    std::unique_lock lock(mutex_);
    for (;;) {
        posted_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        // Tested before the queue, so waiting tasks are dropped.
        if (stopping_) return;
        const std::function<void(int)> task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        task(worker);
        lock.lock();
    }
}
