// The keys a menu item shows are the keys that run it: every shortcut text
// names an accelerator of that command, and every accelerator is shown.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "resources/commands.h"
#include "user/resources.h"

namespace {

// "Ctrl+Shift+S", "Alt+BkSp", "F5": the accelerator's flags and key.
std::optional<std::pair<BYTE, WORD>> parseKey(std::string text) {
    // Letters, function keys and named keys are all matched as virtual keys, so this flag is
    // always part of the result.
    BYTE flags = FVIRTKEY;
    // Prefixes are stripped in this order only: "Ctrl+Shift+S" leaves "S", but "Shift+Ctrl+S"
    // would leave "Ctrl+S" and give no key.
    for (auto [prefix, flag] :
         {std::pair{"Ctrl+", FCONTROL}, std::pair{"Shift+", FSHIFT}, std::pair{"Alt+", FALT}}) {
        if (text.starts_with(prefix)) {
            flags |= flag;
            text.erase(0, std::string(prefix).size());
        }
    }
    if (text == "BkSp") return std::pair{flags, WORD{VK_BACK}};
    if (text == "Del") return std::pair{flags, WORD{VK_DELETE}};
    if (text == "Ins") return std::pair{flags, WORD{VK_INSERT}};
    if (text.size() == 1 && text[0] >= 'A' && text[0] <= 'Z')
        return std::pair{flags, WORD(text[0])};
    // A lone "F" has already returned as a letter. "F5" gives VK_F1 + 4.
    if (text.size() >= 2 && text[0] == 'F')
        return std::pair{flags, WORD(VK_F1 + std::stoi(text.substr(1)) - 1)};
    return std::nullopt;
}

TEST(MenuKeys, EveryShownKeyRunsItsCommandAndEveryKeyIsShown) {
    const user::ResourceTable& resources = user::AppResources();
    ASSERT_FALSE(resources.menus.empty());
    ASSERT_FALSE(resources.accelerators.empty());
    const auto& accelerators = resources.accelerators[0].entries;
    std::set<std::pair<WORD, WORD>> shown;  // command, key with flags
    for (const user::MenuItemTemplate& item : resources.menus[0].items) {
        const std::string text = item.text;
        // The backspace character separates an item's label from its keys; items without one show
        // no shortcut.
        const size_t tab = text.find('\b');
        if (tab == std::string::npos) continue;
        std::string keys = text.substr(tab + 1);
        // Splits at ", ". For "Ctrl+C, Ctrl+Ins" start goes 0, 8, then 17, one past the length of
        // 16, which ends the loop. An empty key list still runs once and fails at the assertion.
        for (size_t start = 0; start <= keys.size();) {
            const size_t comma = keys.find(", ", start);
            const std::string key = keys.substr(start, comma - start);
            start = comma == std::string::npos ? keys.size() + 1 : comma + 2;
            const auto parsed = parseKey(key);
            ASSERT_TRUE(parsed) << "cannot read " << key << " in " << text;
            // F1 reaches the main window itself, as the classic help key.
            if (item.id == IDM_HELPINDEX && key == "F1") continue;
            // Flags, key and command must all agree, so the same key with another modifier does
            // not count.
            bool runs = false;
            for (const user::AccelEntry& a : accelerators)
                runs = runs ||
                       (a.fVirt == parsed->first && a.key == parsed->second && a.cmd == item.id);
            EXPECT_TRUE(runs) << text << ": " << key << " runs nothing";
            // Packs the flags above the key: Ctrl+C becomes 0x0943.
            shown.insert({WORD(item.id), WORD(parsed->second | parsed->first << 8)});
        }
    }
    // The reverse check, packed the same way as above or nothing would match.
    for (const user::AccelEntry& a : accelerators)
        EXPECT_TRUE(shown.contains({a.cmd, WORD(a.key | a.fVirt << 8)}))
            << "the key " << a.key << " of command " << a.cmd << " is in no menu text";
}

}  // namespace
