// What a list box holds and shows, apart from its window: the items (kept
// sorted when asked), the one selected item, the first one shown, and the
// keyboard's moves and type-ahead. Internal to platform/user.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace user {

class ListModel {
public:
    explicit ListModel(bool sorted = false) : sorted_(sorted) {}

    // The index the item got: in order, without regard to case, when sorted,
    // else at the end (or at `index`, -1 for the end).
    int add(const std::string& text);
    int insert(int index, const std::string& text);
    // The texts added as by add() one by one, in one pass: the index the
    // last of them got, or -1 for none.
    int addAll(std::vector<std::string> texts);
    // The number of items left, or -1 for no such item.
    int remove(int index);
    void clear();

    int count() const { return static_cast<int>(items_.size()); }
    const std::string& text(int index) const { return items_[static_cast<size_t>(index)]; }
    bool valid(int index) const { return index >= 0 && index < count(); }

    int selected() const { return selected_; }
    // -1 clears the selection; an index beyond the items is refused.
    bool select(int index);
    // The first item from `after` + 1 on, wrapping round, whose text begins
    // with `prefix` without regard to case; -1 for none.
    int find(const std::string& prefix, int after) const;

    // How many rows the window shows; the first shown keeps the selection in view.
    void setPage(int rows);
    int page() const { return page_; }
    int top() const { return top_; }
    void setTop(int index);
    int maxTop() const;

    // A key's move: the new selection, or -1 when the key moves nothing.
    // Keys are Up, Down, Page Up, Page Down, Home and End.
    enum class Move { Up, Down, PageUp, PageDown, Home, End };
    int moved(Move move) const;

    // Typing: characters within `timeoutMs` of each other make one prefix;
    // a character alone goes to the next item that begins with it. The
    // character is UTF-8; the item to select, or -1.
    int typed(std::string_view character, uint32_t timeMs);
    static constexpr uint32_t kTypeAheadMs = 1000;

private:
    void keepInView();

    bool sorted_;
    std::vector<std::string> items_;
    int selected_ = -1;
    int top_ = 0;
    int page_ = 1;
    std::string prefix_;
    uint32_t lastTyped_ = 0;
};

}  // namespace user
