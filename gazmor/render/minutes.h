// The point files hold whole minutes of arc, so the degrees of a point are
// n / 60.0 for an integer n. A function of such degrees can be tabled per
// minute and give exactly what it computes, without its transcendental cost.
// V is what f gives: a number, or several computed together.
#pragma once
#include <cmath>
#include <vector>

template <class V = double>
class TMinuteTable {
public:
    TMinuteTable() = default;
    // f(n / 60.0) for every n in [-span, span].
    template <class F>
    TMinuteTable(int span, F f)
        : span_(span), count_(static_cast<unsigned>(2 * span + 1)), entries_(count_) {
        for (int n = -span; n <= span; ++n) entries_[n + span] = {n / 60.0, f(n / 60.0)};
    }

    // The tabled value for `degrees` when it is a whole minute in the
    // table's span. The entry keeps its own degrees, so that telling a
    // whole minute from a near one costs a comparison, not a division.
    bool find(double degrees, V& value) const {
        const double m = degrees * 60.0;
        if (!(std::fabs(m) <= span_)) return false;
        const Entry& e = entries_[static_cast<int>(m < 0 ? m - 0.5 : m + 0.5) + span_];
        if (e.degrees != degrees) return false;
        value = e.value;
        return true;
    }
    template <class F>
    V at(double degrees, F f) const {
        V v;
        return find(degrees, v) ? v : f(degrees);
    }

    struct Entry {
        double degrees;  // n / 60.0
        V value;         // f of it
    };
    // The entry of the raw minute count n; nullptr beyond the span.
    const Entry* minute(int n) const {
        const unsigned i = static_cast<unsigned>(n + span_);
        return i < count_ ? &entries_[i] : nullptr;
    }

private:
    int span_ = -1;
    unsigned count_ = 0;  // entries_.size(), kept as a number: a point asks it twice
    std::vector<Entry> entries_;
};
