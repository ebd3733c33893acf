// The point files hold whole minutes of arc, so the degrees of a point are
// n / 60.0 for an integer n. A function of such degrees can be tabled per
// minute and give exactly what it computes, without its transcendental cost.
#pragma once
#include <cmath>
#include <vector>

class TMinuteTable {
public:
    TMinuteTable() = default;
    // f(n / 60.0) for every n in [-span, span].
    template <class F>
    TMinuteTable(int span, F f) : span_(span), values_(2 * span + 1) {
        for (int n = -span; n <= span; ++n) values_[n + span] = f(n / 60.0);
    }

    // The tabled value for `degrees` when it is a whole minute in the
    // table's span.
    bool find(double degrees, double& value) const {
        const double m = degrees * 60.0;
        if (!(std::fabs(m) <= span_)) return false;
        const int n = static_cast<int>(m < 0 ? m - 0.5 : m + 0.5);
        if (n / 60.0 != degrees) return false;
        value = values_[n + span_];
        return true;
    }
    template <class F>
    double at(double degrees, F f) const {
        double v;
        return find(degrees, v) ? v : f(degrees);
    }

private:
    int span_ = -1;
    std::vector<double> values_;
};
