// DrawText's layout: prefix characters, line breaks, word breaks and tabs.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "win16/gdi.h"

namespace gdi {

struct TextLine {
    std::string text;             // as shown, prefixes removed
    std::vector<int> underlines;  // indices in text of the '&'-marked characters
    int width = 0;
};

// `measure` gives a run's width in the units of `width` (the rectangle's).
std::vector<TextLine> layoutText(std::string_view text, UINT format, int width,
                                 const std::function<int(std::string_view)>& measure);

}  // namespace gdi
