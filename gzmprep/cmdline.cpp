/*
 * Settles the command line before main looks for archives or asks anything: a lone option is
 * answered on stdout, and other arguments get a message on stderr.
 */
#include "gzmprep/cmdline.h"

#include <cstdio>
#include <cstring>

namespace {

const char kUsage[] =
    "Usage: gzmprep\n"
    "       gzmprep --help | --version\n"
    "\n"
    "Puts the six point files of Gazmor in place, in the current directory.\n"
    "With gzmdata1.$$$ and gzmdata2.$$$ present it unpacks these two archives\n"
    "and deletes them; otherwise it asks, then prepares the point files as\n"
    "distributed (coast1.pnt, coast2.pnt, country.pnt, island.pnt, lake.pnt,\n"
    "river.pnt, state.pnt), keeping the originals as *.bak.\n"
    "\n"
    "  --help     show this text and end\n"
    "  --version  show the version and end\n"
    "\n"
    "See gzmprep(1).\n";

}  // namespace

int chk_args(int argc, char** argv) {
    // Catches an argc of 0 too, so argv[1] exists wherever it is read below. The value must stay
    // negative, since main ends at once on 0 or more.
    if (argc <= 1) return -1;
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("gzmprep %s\n", GAZMOR_VERSION);
        return 0;
    }
    // Anything else would once have started the run; it must not touch a file.
    std::fprintf(stderr, "gzmprep: unknown argument %s\nTry gzmprep --help.\n", argv[1]);
    // Differs from the 1 with which die_msg ends a failed run, so a caller can tell the two apart.
    return 2;
}
