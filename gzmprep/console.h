// The tool's console: lines, progress lines, questions and the screen.
#pragma once

// Writes TEXT and a line end, shown at once.
void put_line(const char* text = "");

// Writes TEXT without a line end, shown at once; clr_prog blanks it again.
void put_prog(const char* text);
void clr_prog();

// Clears a terminal; writes nothing when stdout is not one.
void clr_scr();

// Writes QUESTION and reads one key without echo: true for Y or y. Without a
// terminal one byte of input is the key, and end of input means no.
bool ask_yes(const char* question);
