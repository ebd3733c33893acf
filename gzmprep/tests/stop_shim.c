// Preloaded into gzmprep by the tests: counts the calls that create, open,
// sync, rename, link or delete files, and kills the process just before the
// call numbered GZMPREP_STOP_AT (from 1). At exit the number of calls made
// is written to the file GZMPREP_CALLS_OUT, so that a test knows how many
// places a run can be stopped at.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

static long calls;

static void step(void) {
    static long stopAt = -1;
    if (stopAt < 0) {
        const char* at = getenv("GZMPREP_STOP_AT");
        stopAt = at != NULL ? atol(at) : 0;
    }
    if (++calls == stopAt) raise(SIGKILL);
}

__attribute__((destructor)) static void reportCalls(void) {
    const char* out = getenv("GZMPREP_CALLS_OUT");
    if (out == NULL) return;
    FILE* f = NEXT(fopen)(out, "w");  // not counted
    if (f == NULL) return;
    fprintf(f, "%ld\n", calls);
    NEXT(fclose)(f);
}

static mode_t modeArg(int flags, va_list ap) {
    return (flags & (O_CREAT | O_TMPFILE)) ? (mode_t)va_arg(ap, int) : 0;
}

int open(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeArg(flags, ap);
    va_end(ap);
    step();
    return NEXT(open)(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeArg(flags, ap);
    va_end(ap);
    step();
    return NEXT(open64)(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeArg(flags, ap);
    va_end(ap);
    step();
    return NEXT(openat)(dir, path, flags, mode);
}

FILE* fopen(const char* path, const char* mode) {
    step();
    return NEXT(fopen)(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    step();
    return NEXT(fopen64)(path, mode);
}

int mkstemp(char* path) {
    step();
    return NEXT(mkstemp)(path);
}

int mkstemp64(char* path) {
    step();
    return NEXT(mkstemp64)(path);
}

int fsync(int fd) {
    step();
    return NEXT(fsync)(fd);
}

int fclose(FILE* f) {
    step();
    return NEXT(fclose)(f);
}

int rename(const char* from, const char* to) {
    step();
    return NEXT(rename)(from, to);
}

int link(const char* from, const char* to) {
    step();
    return NEXT(link)(from, to);
}

int unlink(const char* path) {
    step();
    return NEXT(unlink)(path);
}
