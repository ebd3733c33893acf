// The help on using help: what any program's Help > Using Help shows.
#include "user/help_files.h"

namespace user::help {

// The view points to a string literal, which lasts as long as the program, so callers may keep it.
// loadHelpFile parses this text like a file, so edits must keep to the same syntax: every topic
// needs a .title, ids must be unique, and each link target needs its .topic, or the user gets an
// error message instead of the help. The first topic serves as the contents. Emphasis must close
// within its block, though it may cross a line end. When rewrapping, keep a line of running text
// from starting with '.', '#', "- " or a number such as "1. ", which would change its meaning.
std::string_view usingHelpText() {
    return R"(.topic contents
.title Using Help
.keywords using help; help; contents
The help window shows one topic at a time: its title in bold, then its
text. Words in green and underlined are links to other topics.

- {Moving between topics|moving}
- {The Contents, Back and Search buttons|buttons}
- {Scrolling a long topic|scrolling}
- {Keys of the help window|keys}
- {Closing help|closing}

.topic moving
.title Moving between topics
.keywords links; jumping; moving
Click a link to go to its topic. From the keyboard, *Tab* selects the next
link and *Shift+Tab* the one before; the selected link has a dotted frame,
and *Enter* goes to its topic.

*Back* returns to the topic you came from, as often as you went on.
See {the buttons|buttons}.

.topic buttons
.title The Contents, Back and Search buttons
.keywords buttons; contents button; back; search; keywords
- *Contents* (Alt+C) shows the first topic of the help file, which lists
  the others.
- *Back* (Alt+B, or Backspace) goes back to the topic shown before. It is
  grey when there is nothing to go back to.
- *Search* (Alt+S) lists the keywords of the help file. Type the first
  letters of a keyword: the list keeps only the keywords that begin with
  them. Click a keyword, or press Enter for the first one in the list, to
  see its topic. Backspace takes back the last letter typed.

.topic scrolling
.title Scrolling a long topic
.keywords scrolling; scroll bar; page
A topic longer than the window scrolls. Use the scroll bar at the right:
its arrows move the text by a line, a click above or below the box by a
window, and the box can be dragged. The keys *Up* and *Down* move by a
line, *Page Up* and *Page Down* by a window, *Home* and *End* to the start
and the end. The window can be sized like any other; the text wraps to
its width.

.topic keys
.title Keys of the help window
.keywords keys; keyboard
- *Tab*, *Shift+Tab*: select the next or the previous link.
- *Enter*: go to the selected link's topic.
- *Up*, *Down*, *Page Up*, *Page Down*, *Home*, *End*: scroll.
- *Alt+C*, *Alt+B*, *Alt+S*: Contents, Back, Search.
- *Backspace*: Back; in Search, takes back a typed letter.
- *F1*: this help on using help.
- *Escape* or *Alt+F4*: close the help window.

.topic closing
.title Closing help
.keywords closing; quit; escape
Press *Escape* or *Alt+F4*, or use the window's close button. The help
window also closes when the program that opened it ends. While it is
open, the program goes on working beside it: you can read help and use
the program's windows and dialogs at the same time.
)";
}

}  // namespace user::help
