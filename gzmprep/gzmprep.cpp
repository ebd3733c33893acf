// gzmprep: puts in place the six point files that Gazmor reads, either by
// unpacking the two data archives or by rebuilding the distributed MWDBII
// files, then reports what is there and offers to clean up.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "gzmprep/console.h"
#include "gzmprep/transforms.h"

extern char** environ;

namespace {

const char* const kNeeded[] = {"coast.pnt", "country.pnt", "island.pnt",
                               "lake.pnt",  "river.pnt",   "state.pnt"};
const char* const kMwdb[] = {"coast1.pnt", "coast2.pnt", "country.pnt", "island.pnt",
                             "lake.pnt",   "river.pnt",  "state.pnt"};
const char* const kUnneeded[] = {"island.bak", "lake.bak", "state.bak", "coast1.pnt",
                                 "coast2.pnt"};

const char kLater[] = "If you wish to process them later, rerun this program.";

void put_names(const auto& names) {
    for (const char* name : names) put_line(name);
}

// File operations whose failures are not looked at: the final check reports
// whatever is missing in the end.
void del_fil(const char* name) { unlink(name); }

void ren_fil(const char* from, const char* to) { std::rename(from, to); }

// Turns an archive into a program; a renamed file keeps its mode.
void mak_exe(const char* from, const char* to) {
    ren_fil(from, to);
    chmod(to, 0755);
}

// Runs a program of the current directory with no arguments and waits for it.
void run_exe(const char* path) {
    char* const argv[] = {const_cast<char*>(path), nullptr};
    pid_t pid;
    if (posix_spawn(&pid, path, nullptr, nullptr, argv, environ) != 0) return;
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

void arc_mode() {
    put_line("Please wait while extracting compressed data files.");
    mak_exe("gzmdata1.$$$", "gzmdata1.exe");
    mak_exe("gzmdata2.$$$", "gzmdata2.exe");
    run_exe("./gzmdata1.exe");
    del_fil("gzmdata1.exe");
    run_exe("./gzmdata2.exe");
    del_fil("gzmdata2.exe");
}

bool ask_proceed() {
    clr_scr();
    put_line("This program will modify the original MWDBII data files for use by Gazmor.");
    put_line();
    put_line("Make sure the following MWDBII files are in the current directory:");
    put_names(kMwdb);
    put_line();
    put_line("The original data files will be retained with the extension");
    put_line("changed to *.bak.  All *.bak files can then be deleted if desired");
    put_line("from the Gazmor directory along with the files coast1.pnt and");
    put_line("coast2.pnt in order to save disk space.");
    put_line();
    if (!ask_yes("Do you wish to proceed (Y/N)? ")) return false;
    clr_prog();
    return true;
}

// Keeps the distributed NAME as BAK, replacing an older backup.
void bak_fil(const char* name, const char* bak) {
    if (filexist(bak)) del_fil(bak);
    ren_fil(name, bak);
}

void seq_fil(const char* progress, const char* name, int16_t seq_base) {
    put_prog(progress);
    seq_points(name, seq_base);
}

void prc_coast(int16_t& complete) {
    if (!filexist("coast1.pnt") || !filexist("coast2.pnt")) {
        if (filexist("coast.pnt")) return;
        complete = 0;
        put_line("coast1.pnt or coast2.pnt does not exist in the current directory.");
        put_line(kLater);
        put_line();
        return;
    }
    if (filexist("coast.pnt")) {
        const bool overwrite = ask_yes("coast.pnt already exist.  Overwrite (Y/N)? ");
        clr_prog();
        if (!overwrite) {
            put_line("Did not process coast1.pnt or coast2.pnt.");
            put_line(kLater);
            put_line();
            return;
        }
    }
    put_prog("Combining coast1.pnt and coast2.pnt into coast.pnt");
    std::FILE* in = opn_fil("coast1.pnt", "rb");
    std::FILE* out = opn_fil("coast.pnt", "wb");
    get_points(in, out, 1, -90, 90, -180, 180);
    std::fclose(in);
    in = opn_fil("coast2.pnt", "rb");
    get_points(in, out, 1, -90, 90, -180, 180);
    std::fclose(in);
    std::fclose(out);
    clr_prog();
}

void prc_state(int16_t& complete) {
    if (!filexist("state.pnt")) {
        complete = 0;
        put_line("state.pnt does not exist in the current directory.");
        put_line("If you wish to process it later, rerun this program.");
        put_line();
        return;
    }
    put_prog("Writing state.pnt");
    bak_fil("state.pnt", "state.bak");
    std::FILE* in = opn_fil("state.bak", "rb");
    std::FILE* out = opn_fil("state.pnt", "wb");
    get_points(in, out, 1, -90, 90, -180, -30);
    std::fclose(in);
    std::fclose(out);
    clr_prog();
    seq_fil("Sequencing state.pnt", "state.pnt", 4);
    clr_prog();
}

// The lakes north of 70 degrees north and west of the prime meridian move to
// the islands.
void prc_islake(int16_t& complete) {
    if (!filexist("island.pnt") || !filexist("lake.pnt")) {
        complete = 0;
        put_line("island.pnt or lake.pnt does not exist in the current directory.");
        put_line(kLater);
        put_line();
        return;
    }
    put_prog("Writing island.pnt");
    bak_fil("island.pnt", "island.bak");
    std::FILE* in = opn_fil("island.bak", "rb");
    std::FILE* out = opn_fil("island.pnt", "wb");
    get_points(in, out, 1, -90, 90, -180, 180);
    std::fclose(in);
    in = opn_fil("lake.pnt", "rb");
    get_points(in, out, 1, 70, 90, -180, 0);
    std::fclose(in);
    std::fclose(out);
    clr_prog();
    seq_fil("Sequencing island.pnt", "island.pnt", 5);
    clr_prog();

    put_prog("Writing lake.pnt");
    bak_fil("lake.pnt", "lake.bak");
    in = opn_fil("lake.bak", "rb");
    out = opn_fil("lake.pnt", "wb");
    get_points(in, out, 1, -90, 70, -180, 180);
    std::rewind(in);
    get_points(in, out, 1, 70, 90, 0, 180);
    std::fclose(in);
    std::fclose(out);
    clr_prog();
    seq_fil("Sequencing lake.pnt", "lake.pnt", 6);
}

void fin_chk(int16_t complete, int16_t offer_clean) {
    for (const char* name : kNeeded)
        if (!filexist(name)) complete = 0;
    clr_scr();
    if (complete) {
        put_line("Processing complete.");
        put_line("The following data files currently exists and will be used by Gazmor:");
        put_names(kNeeded);
        put_line();
        if (!offer_clean) return;
        put_line("All unnecessary files may now be deleted to save disk space.");
        put_line();
        if (!ask_yes("Do you want to delete unnecessary data files now (Y/N)? ")) return;
        for (const char* name : kUnneeded)
            if (filexist(name)) del_fil(name);
        return;
    }
    put_line("All data files necessary to run Gazmor may not be complete.");
    put_line();
    put_line("The following data files are needed by Gazmor:");
    put_names(kNeeded);
    put_line();
    put_line("Make sure that the Gazmor directory contains either the files");
    put_line("gzmdata1.$$$ and gzmdata2.$$$");
    put_line("or the following orginal MWDBII files and rerun the program gzmprep.exe:");
    put_names(kMwdb);
    put_line();
}

}  // namespace

int main() {
    int16_t complete = 1, offer_clean = 1;
    if (filexist("gzmdata1.$$$") && filexist("gzmdata2.$$$")) {
        offer_clean = 0;
        arc_mode();
    } else {
        if (!ask_proceed()) return 0;
        prc_coast(complete);
        prc_state(complete);
        prc_islake(complete);
    }
    fin_chk(complete, offer_clean);
    return 0;
}
