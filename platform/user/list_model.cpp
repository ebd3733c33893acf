/*
 * Plain index arithmetic over a vector of strings, with no window calls, so a caller has to redraw
 * after a change. Changes to the items shift selected_ so that it stays on the same item, and top_
 * is kept between 0 and maxTop() by setTop. moved() and typed() only propose an index: the caller
 * passes it to select(), and the next call starts from there.
 */
#include "user/list_model.h"

#include <strings.h>

#include <algorithm>
#include <iterator>

namespace user {

namespace {

// An empty prefix fits any text.
bool beginsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           strncasecmp(text.c_str(), prefix.c_str(), prefix.size()) == 0;
}

// Without regard to case first; texts that differ only in case keep a fixed order.
bool before(const std::string& a, const std::string& b) {
    const int c = strcasecmp(a.c_str(), b.c_str());
    return c != 0 ? c < 0 : a < b;
}

// True when `text` is `unit` over and over.
bool repeats(std::string_view text, std::string_view unit) {
    // "bb" repeats "b", "bab" does not. The unit is a whole UTF-8 character, so it may be several
    // bytes.
    if (unit.empty() || text.size() % unit.size() != 0) return false;
    for (size_t at = 0; at < text.size(); at += unit.size())
        if (text.substr(at, unit.size()) != unit) return false;
    return true;
}

}  // namespace

int ListModel::add(const std::string& text) {
    if (!sorted_) return insert(-1, text);
    // upper_bound puts a new text after those equal to it.
    const auto at = std::upper_bound(items_.begin(), items_.end(), text, before);
    return insert(static_cast<int>(at - items_.begin()), text);
}

int ListModel::addAll(std::vector<std::string> texts) {
    if (texts.empty()) return -1;
    if (!sorted_) {
        items_.insert(items_.end(), std::make_move_iterator(texts.begin()),
                      std::make_move_iterator(texts.end()));
        return count() - 1;
    }
    // Copied before the sort moves it, as the result is the index of this text.
    const std::string last = texts.back();
    std::stable_sort(texts.begin(), texts.end(), before);
    // A merge keeps the items already there before new equal ones, as add() does.
    if (selected_ >= 0)
        selected_ += static_cast<int>(
            std::lower_bound(texts.begin(), texts.end(), items_[size_t(selected_)], before) -
            texts.begin());
    std::vector<std::string> merged;
    merged.reserve(items_.size() + texts.size());
    // The selection is shifted before this, because the merge moves the texts out of items_. With
    // "a", "c" and "c" selected, adding "b", "a" gives "a", "a", "b", "c": the selection goes from
    // 1 to 3 and the result is 1.
    std::merge(std::make_move_iterator(items_.begin()), std::make_move_iterator(items_.end()),
               std::make_move_iterator(texts.begin()), std::make_move_iterator(texts.end()),
               std::back_inserter(merged), before);
    items_ = std::move(merged);
    return static_cast<int>(std::upper_bound(items_.begin(), items_.end(), last, before) -
                            items_.begin()) -
           1;
}

// Sorting is not looked at here, so a text inserted by index into a sorted list can break the
// order that add() searches by.
int ListModel::insert(int index, const std::string& text) {
    if (index < 0 || index > count()) index = count();
    items_.insert(items_.begin() + index, text);
    if (selected_ >= index) ++selected_;
    return index;
}

int ListModel::remove(int index) {
    if (!valid(index)) return -1;
    items_.erase(items_.begin() + index);
    if (selected_ == index)
        selected_ = -1;
    else if (selected_ > index)
        --selected_;
    // With fewer items the last possible top may be lower, so the old one is clamped again.
    setTop(top_);
    return count();
}

void ListModel::clear() {
    items_.clear();
    selected_ = -1;
    top_ = 0;
    prefix_.clear();
}

bool ListModel::select(int index) {
    if (index != -1 && !valid(index)) return false;
    selected_ = index;
    keepInView();
    return true;
}

int ListModel::find(const std::string& prefix, int after) const {
    const int n = count();
    if (n == 0) return -1;
    for (int i = 1; i <= n; ++i) {
        // The second modulo is for a negative `after`: -1 with i 1 gives 0. At i = n the search is
        // back at `after` itself, which is thus tried last.
        const int at = ((after + i) % n + n) % n;
        if (beginsWith(items_[static_cast<size_t>(at)], prefix)) return at;
    }
    return -1;
}

void ListModel::setPage(int rows) {
    page_ = std::max(1, rows);
    setTop(top_);
    keepInView();
}

// Ten items on a page of 4 give 6, which leaves the last page full.
int ListModel::maxTop() const { return std::max(0, count() - page_); }

void ListModel::setTop(int index) { top_ = std::clamp(index, 0, maxTop()); }

// Scrolls no further than needed: with a page of 4 and top 0, selecting item 7 makes the top 4.
void ListModel::keepInView() {
    if (selected_ < 0) return;
    if (selected_ < top_)
        setTop(selected_);
    else if (selected_ >= top_ + page_)
        setTop(selected_ - page_ + 1);
}

int ListModel::moved(Move move) const {
    if (count() == 0) return -1;
    const int last = count() - 1;
    const int from = selected_;
    int to = from;
    switch (move) {
        case Move::Up: to = from < 0 ? 0 : from - 1; break;
        case Move::Down: to = from + 1; break;
        // A page move keeps one row in common: with 5 rows, item 10 goes to 6. A page of one row
        // still moves by 1.
        case Move::PageUp: to = from < 0 ? 0 : from - (page_ - 1 > 0 ? page_ - 1 : 1); break;
        case Move::PageDown: to = (from < 0 ? 0 : from) + (page_ - 1 > 0 ? page_ - 1 : 1); break;
        case Move::Home: to = 0; break;
        case Move::End: to = last; break;
    }
    return std::clamp(to, 0, last);
}

int ListModel::typed(std::string_view character, uint32_t timeMs) {
    // The unsigned difference holds when the clock wraps. Each character restarts the time
    // allowed.
    const bool continues = !prefix_.empty() && timeMs - lastTyped_ <= kTypeAheadMs;
    lastTyped_ = timeMs;
    if (continues) {
        const std::string longer = prefix_ + std::string(character);
        // The longer prefix may still fit the item already chosen.
        const int at = find(longer, std::max(selected_, 0) - 1);
        if (at >= 0) {
            prefix_ = longer;
            return at;
        }
        // "bb" with no item for it: the next one beginning with "b".
        if (!repeats(longer, character)) {
            // Kept although nothing fits, so characters that follow in time lengthen it rather
            // than start a new search.
            prefix_ = longer;
            return -1;
        }
    }
    prefix_ = std::string(character);
    return find(prefix_, selected_);
}

}  // namespace user
