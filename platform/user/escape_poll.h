// Escape as a long loop polls it, once an iteration: GetAsyncKeyState
// (VK_ESCAPE) counts most polls only, those it knows will find nothing
// until the next one that reads the clock or asks the display. A loop that
// polls by the hundred thousand counts them down itself, through this
// count, and calls GetAsyncKeyState only when it is zero.
#pragma once

namespace user {

// The count down of the polls that will find nothing; each such poll,
// wherever it is made, takes one off.
unsigned* escapeQuietPolls();

}  // namespace user
