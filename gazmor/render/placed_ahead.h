// A layer's records read in order and placed ahead of their strokes: read
// and placed on the pass's placing crew, chunk by chunk, while the pass
// strokes the chunk before. The pass places a chunk itself when no crew
// thread has started on it by the time its strokes are due (with no crew,
// every chunk, a short block at a time), so that it never waits for a
// thread to wake. Each placer has a place function of its own, so that
// what a placing leaves in the function's scratch is never shared. The
// chunks come back in file order; however the layer ends, the reader waits
// out its chunks being placed when it goes out of scope and drops those not
// yet started.
#pragma once
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "common/point_record.h"
#include "render/placing_crew.h"
#include "render/pointfile.h"

// A record read and, when kept, whether it is seen and, when seen, where.
struct PlacedRecord {
    common::PointRecord r;
    bool kept, visible;
    int32_t x, y;
};

// How far ahead a place of long arithmetic is worked out on the calling
// thread: a block of independent placings lets the processor overlap one
// point's chain with the next one's.
inline constexpr int kPlacedAhead = 128;

// place(record, x, y): false when the record cannot be seen, leaving x and
// y; else true and its pixel in them.
template <class Place>
class TPlacedAhead {
public:
    // A crew thread's chunk: large enough that handing it over costs little
    // beside placing it, small enough that a stopped layer waits a fraction
    // of a millisecond for the chunks being placed. The first chunks are
    // smaller, so that the strokes start soon.
    static constexpr int kChunk = 4096, kFirstChunk = 256;

    // makePlace() gives a place function for each crew thread and one for
    // this thread; `crew` may be nullptr.
    template <class MakePlace>
    TPlacedAhead(TPointFile& file, int16_t minRank, TPlacingCrew* crew, MakePlace&& makePlace)
        : file_(file), minRank_(minRank), crew_(crew && crew->size() > 0 ? crew : nullptr) {
        const int placers = crew_ ? crew_->size() + 1 : 1;
        for (int i = 0; i < placers; ++i) places_.push_back(std::make_unique<Placer>(makePlace));
        slots_ = std::vector<Slot>(crew_ ? 2 * size_t(crew_->size()) : 1);
        for (Slot& s : slots_)
            s.records =
                std::make_unique_for_overwrite<PlacedRecord[]>(crew_ ? kChunk : kPlacedAhead);
        readable_.store(slots_.size(), std::memory_order_relaxed);
        if (!crew_) return;
        try {
            for (size_t i = 0; i < slots_.size(); ++i) submit();
        } catch (...) {
            waitOutCrew();
            throw;
        }
    }

    ~TPlacedAhead() { waitOutCrew(); }

    TPlacedAhead(const TPlacedAhead&) = delete;
    TPlacedAhead& operator=(const TPlacedAhead&) = delete;

    // The next records in file order, placed; empty at the end. What it
    // returned before is no longer valid. A place function's exception is
    // thrown here, in its records' turn.
    std::span<const PlacedRecord> next() {
        if (handedOut_) {
            Slot& done = slots_[head_++ % slots_.size()];
            done.placed.store(false, std::memory_order_relaxed);
            // Not under fileMutex_, which a crew thread holds while it reads.
            readable_.fetch_add(1, std::memory_order_release);
            if (crew_) submit();
        }
        handedOut_ = true;
        Slot& s = slots_[head_ % slots_.size()];
        awaitPlaced(s);
        if (s.error) std::rethrow_exception(std::exchange(s.error, nullptr));
        return {s.records.get(), size_t(s.count)};
    }

private:
    struct Placer {
        template <class MakePlace>
        explicit Placer(MakePlace& makePlace) : place(makePlace()) {}
        Place place;
    };
    struct Slot {
        std::unique_ptr<PlacedRecord[]> records;
        int count = 0;
        std::atomic<bool> placed = false;  // count, records and error ready
        std::exception_ptr error;
    };

    // The next chunk of the file read into its slot and placed, when its
    // slot is free and it is chunk number `chunk` (or any, kAny); false
    // when there was none to take, with `chunk` when another thread was
    // reading, or once the layer is stopped. The chunk after the last
    // record is empty.
    bool readAndPlace(Place& place, size_t chunk) {
        if (stopping_) return false;
        Slot* s;
        {
            std::unique_lock lock(fileMutex_, std::defer_lock);
            if (chunk == kAny)
                lock.lock();
            else if (!lock.try_lock())
                return false;
            if (read_ >= readable_.load(std::memory_order_acquire) ||
                (chunk != kAny && read_ != chunk))
                return false;
            s = &slots_[read_ % slots_.size()];
            const size_t most = !crew_      ? kPlacedAhead
                                : read_ < 4 ? size_t(kFirstChunk) << read_
                                            : kChunk;
            size_t count = 0;
            while (count < most && file_.next(s->records[count].r)) ++count;
            s->count = int(count);
            ++read_;
        }
        if (!stopping_) {
            try {
                placeAll(place, *s);
            } catch (...) {
                s->error = std::current_exception();
            }
        }
        s->placed.store(true, std::memory_order_release);
        return true;
    }
    static constexpr size_t kAny = SIZE_MAX;

    void placeAll(Place& place, Slot& s) const {
        int32_t x = -1, y = -1;
        for (int i = 0; i < s.count; ++i) {
            PlacedRecord& b = s.records[i];
            b.kept = b.r.Code >= minRank_;
            b.visible = b.kept && place(b.r, x, y);
            b.x = x;
            b.y = y;
        }
    }

    // A crew thread to take the next chunk, if this thread has not.
    void submit() {
        // Only this thread adds, so only taking away needs the lock.
        inFlight_.fetch_add(1, std::memory_order_relaxed);
        try {
            crew_->post([this](int worker) {
                readAndPlace(places_[worker]->place, kAny);
                // Notified under the lock: once it is released the reader
                // may be gone.
                std::lock_guard lock(doneMutex_);
                --inFlight_;
                done_.notify_all();
            });
        } catch (...) {
            std::lock_guard lock(doneMutex_);
            --inFlight_;
            throw;
        }
    }

    // The head chunk placed here when no crew thread has begun it, so that
    // the strokes never wait for a thread to wake; else waited for. One a
    // crew thread has begun is ready within microseconds at a layer's
    // start, sooner than a sleeping thread is woken on a busy machine: the
    // wait spins a while before it sleeps.
    void awaitPlaced(const Slot& s) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
        while (!s.placed.load(std::memory_order_acquire)) {
            if (readAndPlace(places_.back()->place, head_)) return;
            for (int i = 0; i < 64; ++i) pause();
            if (std::chrono::steady_clock::now() >= until) {
                std::unique_lock lock(doneMutex_);
                done_.wait(lock, [&s] { return s.placed.load(std::memory_order_acquire); });
                return;
            }
        }
    }

    static void pause() {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }

    // The chunks being placed finished, those not started dropped.
    void waitOutCrew() {
        stopping_ = true;
        std::unique_lock lock(doneMutex_);
        done_.wait(lock, [this] { return inFlight_ == 0; });
    }

    TPointFile& file_;
    const int16_t minRank_;
    TPlacingCrew* const crew_;
    // One for each crew thread, by its index, and this thread's last.
    std::vector<std::unique_ptr<Placer>> places_;
    std::vector<Slot> slots_;  // a ring, filled and taken in file order
    size_t head_ = 0;          // the chunk next() returns next
    bool handedOut_ = false;   // the head chunk was returned, its slot to be freed

    std::mutex fileMutex_;              // the reading of file_ and of read_
    size_t read_ = 0;                   // chunks read
    std::atomic<size_t> readable_ = 0;  // chunks whose slots are free, read or not

    std::atomic<bool> stopping_ = false;
    std::mutex doneMutex_;
    std::condition_variable done_;
    // Tasks handed to the crew and not finished, taken away under doneMutex_.
    std::atomic<int> inFlight_ = 0;
};
