#include "gzmprep/console.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

void put_line(const char* text) {
    std::printf("%s\n", text);
    std::fflush(stdout);
}

void put_prog(const char* text) {
    std::printf("%s", text);
    std::fflush(stdout);
}

void clr_prog() {
    std::printf("\r%50s\r", "");
    std::fflush(stdout);
}

void clr_scr() {
    if (!isatty(STDOUT_FILENO)) return;
    std::printf("\033[H\033[2J");
    std::fflush(stdout);
}

namespace {

// One byte of stdin; 0 at end of input or on an error.
char readByte() {
    char c = 0;
    ssize_t n;
    do n = read(STDIN_FILENO, &c, 1);
    while (n < 0 && errno == EINTR);
    return n == 1 ? c : 0;
}

// A key from the terminal: no line editing, no echo, and Ctrl+C comes in as a
// key (a "no") so that the terminal's mode is always put back. Without a
// terminal, the next byte of input.
char readKey() {
    termios saved;
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return readByte();
    termios raw = saved;
    raw.c_lflag &= ~(ICANON | ECHO | ISIG);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    const char c = readByte();
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return c;
}

}  // namespace

bool ask_yes(const char* question) {
    put_prog(question);
    const char key = readKey();
    return key == 'Y' || key == 'y';
}
