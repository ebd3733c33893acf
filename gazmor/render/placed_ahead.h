// A layer's records read in order and placed ahead of their strokes: read
// and placed on the pass's placing crew, chunk by chunk, while the pass
// strokes the chunk before; with no crew, on the calling thread a short
// block at a time.
// Each crew thread has a place function of its own, so that what a placing
// leaves in the function's scratch is never shared. The chunks come back in
// file order; however the layer ends, the reader waits out its chunks being
// placed when it goes out of scope and drops those not yet started.
#pragma once
#include <algorithm>
#include <atomic>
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

    // makePlace() gives a place function for each crew thread, or for this
    // one with no crew (nullptr, or one of no threads).
    template <class MakePlace>
    TPlacedAhead(TPointFile& file, int16_t minRank, TPlacingCrew* crew, MakePlace&& makePlace)
        : file_(file), minRank_(minRank), crew_(crew && crew->size() > 0 ? crew : nullptr) {
        const int placers = crew_ ? crew_->size() : 1;
        for (int i = 0; i < placers; ++i) places_.push_back(std::make_unique<Placer>(makePlace));
        slots_.resize(crew_ ? 2 * size_t(placers) : 1);
        for (Slot& s : slots_)
            s.records = std::make_unique_for_overwrite<PlacedRecord[]>(crew_ ? kChunk : kPlacedAhead);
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
    // returned before is no longer valid. A place function's exception on
    // the crew is thrown here, in its records' turn.
    std::span<const PlacedRecord> next() {
        if (!crew_) {
            Slot& s = slots_[0];
            s.count = read(s, kPlacedAhead);
            place(places_[0]->place, s);
            return {s.records.get(), size_t(s.count)};
        }
        if (handedOut_) {
            Slot& done = slots_[head_++ % slots_.size()];
            {
                std::lock_guard lock(mutex_);
                done.placed = false;
            }
            submit();
        }
        Slot& s = slots_[head_ % slots_.size()];
        {
            std::unique_lock lock(mutex_);
            placed_.wait(lock, [&s] { return s.placed; });
        }
        handedOut_ = true;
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
        bool placed = false;  // under mutex_
        std::exception_ptr error;
    };

    int read(Slot& s, size_t most) {
        size_t count = 0;
        while (count < most && file_.next(s.records[count].r)) ++count;
        return int(count);
    }

    void place(Place& place, Slot& s) const {
        int32_t x = -1, y = -1;
        for (int i = 0; i < s.count; ++i) {
            PlacedRecord& b = s.records[i];
            b.kept = b.r.Code >= minRank_;
            b.visible = b.kept && place(b.r, x, y);
            b.x = x;
            b.y = y;
        }
    }

    // A crew thread to read the next chunk into the next slot of the ring
    // and place it: the slots are filled in turn, in whichever order the
    // crew takes the tasks, and the one after the last record holds none.
    void submit() {
        {
            std::lock_guard lock(mutex_);
            ++inFlight_;
        }
        try {
            crew_->post([this](int worker) { readAndPlace(worker); });
        } catch (...) {
            std::lock_guard lock(mutex_);
            --inFlight_;
            throw;
        }
    }

    void readAndPlace(int worker) {
        Slot* s = nullptr;
        if (!stopping_) {
            std::lock_guard lock(fileMutex_);
            s = &slots_[read_ % slots_.size()];
            s->count = read(*s, read_ < 4 ? size_t(kFirstChunk) << read_ : size_t(kChunk));
            ++read_;
        }
        if (s && s->count > 0 && !stopping_) {
            try {
                place(places_[worker]->place, *s);
            } catch (...) {
                s->error = std::current_exception();
            }
        }
        // Notified under the lock: once it is released the reader may be gone.
        std::lock_guard lock(mutex_);
        if (s) s->placed = true;
        --inFlight_;
        placed_.notify_one();
    }

    // The chunks being placed finished, those not started dropped.
    void waitOutCrew() {
        stopping_ = true;
        std::unique_lock lock(mutex_);
        placed_.wait(lock, [this] { return inFlight_ == 0; });
    }

    TPointFile& file_;
    const int16_t minRank_;
    TPlacingCrew* const crew_;
    std::vector<std::unique_ptr<Placer>> places_;  // one for each crew thread
    std::vector<Slot> slots_;                      // a ring, taken in file order
    size_t head_ = 0;                              // the slot next() returns next
    bool handedOut_ = false;  // the head slot was returned, to be refilled

    std::mutex fileMutex_;  // the crew's reading of file_
    size_t read_ = 0;       // chunks read so far, under fileMutex_

    std::atomic<bool> stopping_ = false;
    std::mutex mutex_;
    std::condition_variable placed_;
    int inFlight_ = 0;  // chunks handed over and not yet placed, under mutex_
};
