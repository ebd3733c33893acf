// Preloaded into gzmprep by the tests: counts the calls that create, open,
// sync, close, rename, link or delete files, and kills the process just
// before the call numbered GZMPREP_STOP_AT (from 1), or makes the call
// numbered GZMPREP_FAIL_AT fail with EIO. At exit the number of calls made
// is written to the file GZMPREP_CALLS_OUT, so that a test knows how many
// places a run can be stopped at.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

static long calls;

static long envNumber(const char* name) {
    const char* value = getenv(name);
    return value != NULL ? atol(value) : 0;
}

// True when this call is to fail.
static int step(void) {
    static long stopAt = -1, failAt = -1;
    if (stopAt < 0) {
        stopAt = envNumber("GZMPREP_STOP_AT");
        failAt = envNumber("GZMPREP_FAIL_AT");
    }
    if (++calls == stopAt) raise(SIGKILL);
    if (calls != failAt) return 0;
    errno = EIO;
    return 1;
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
    if (step()) return -1;
    return NEXT(open)(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeArg(flags, ap);
    va_end(ap);
    if (step()) return -1;
    return NEXT(open64)(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeArg(flags, ap);
    va_end(ap);
    if (step()) return -1;
    return NEXT(openat)(dir, path, flags, mode);
}

FILE* fopen(const char* path, const char* mode) {
    if (step()) return NULL;
    return NEXT(fopen)(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    if (step()) return NULL;
    return NEXT(fopen64)(path, mode);
}

int mkstemp(char* path) {
    if (step()) return -1;
    return NEXT(mkstemp)(path);
}

int mkstemp64(char* path) {
    if (step()) return -1;
    return NEXT(mkstemp64)(path);
}

int fsync(int fd) {
    if (step()) return -1;
    return NEXT(fsync)(fd);
}

int fclose(FILE* f) {
    if (step()) return EOF;
    return NEXT(fclose)(f);
}

int rename(const char* from, const char* to) {
    if (step()) return -1;
    return NEXT(rename)(from, to);
}

int link(const char* from, const char* to) {
    if (step()) return -1;
    return NEXT(link)(from, to);
}

int unlink(const char* path) {
    if (step()) return -1;
    return NEXT(unlink)(path);
}
