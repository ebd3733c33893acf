// A help topic laid out for a width: its words wrapped into lines of runs,
// the title and headings bold, list items indented under their markers,
// and where each link lies so that a click can find it.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "user/help_document.h"
#include "user/rect.h"

namespace user::help {

enum class RunStyle { Plain, Bold, Link, Note };

// A piece of text on one line, with its top-left corner in the layout.
struct Run {
    int x = 0, y = 0, width = 0;
    std::string text;
    RunStyle style = RunStyle::Plain;
    int link = -1;  // index into Layout::links, for link runs
};

struct LinkPlace {
    std::string target;
    std::vector<Rect> parts;  // one per line the link's words lie on
};

struct Layout {
    std::vector<Run> runs;
    std::vector<LinkPlace> links;  // in reading order
    int height = 0;
};

struct Metrics {
    // The width of a run of text; bold text may be wider.
    std::function<int(std::string_view text, bool bold)> measure;
    int lineHeight = 16;
};

// `note`, when not empty, is a line shown above the title.
Layout layOutTopic(const Topic& topic, int width, const Metrics& metrics,
                   std::string_view note = {});

// The index of the link under (x, y), or -1.
int linkAt(const Layout& layout, int x, int y);

}  // namespace user::help
