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
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "gzmprep/cmdline.h"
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

void put_lines(std::initializer_list<const char*> lines) {
    for (const char* line : lines) put_line(line);
}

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
    put_lines({"This program will modify the original MWDBII data files for use by Gazmor.", "",
               "Make sure the following MWDBII files are in the current directory:"});
    put_names(kMwdb);
    put_lines({"", "The original data files will be retained with the extension",
               "changed to *.bak.  All *.bak files can then be deleted if desired",
               "from the Gazmor directory along with the files coast1.pnt and",
               "coast2.pnt in order to save disk space.", ""});
    if (!ask_yes("Do you wish to proceed (Y/N)? ")) return false;
    clr_prog();
    return true;
}

// A step that lacks its input is skipped; the final report tells what is missing.
void skp_step(int16_t& complete, const char* missing, const char* later = kLater) {
    complete = 0;
    put_lines({missing, later, ""});
}

// Shows the step, keeps the distributed NAME as BAK (replacing an older
// backup), and opens BAK for reading and NAME anew for writing.
void opn_rebuild(const char* name, const char* bak, std::FILE*& in, std::FILE*& out) {
    put_prog(("Writing " + std::string(name)).c_str());
    if (filexist(bak)) del_fil(bak);
    // Rewriting NAME from a stale backup would lose the distributed file, so
    // a backup that cannot be made ends the run before NAME is touched.
    if (std::rename(name, bak) != 0) {
        std::printf("\n Cannot rename file \"%s\" to \"%s\".\n", name, bak);
        std::exit(1);
    }
    in = opn_fil(bak, "rb");
    out = opn_fil(name, "wb");
}

// Closes the copy, then renumbers the line starts of NAME.
void seq_rebuild(std::FILE* in, std::FILE* out, const char* name, int16_t seq_base) {
    std::fclose(in);
    std::fclose(out);
    clr_prog();
    put_prog(("Sequencing " + std::string(name)).c_str());
    seq_points(name, seq_base);
}

void prc_coast(int16_t& complete) {
    if (!filexist("coast1.pnt") || !filexist("coast2.pnt")) {
        if (!filexist("coast.pnt"))
            skp_step(complete, "coast1.pnt or coast2.pnt does not exist in the current directory.");
        return;
    }
    if (filexist("coast.pnt")) {
        const bool overwrite = ask_yes("coast.pnt already exist.  Overwrite (Y/N)? ");
        clr_prog();
        if (!overwrite) {
            put_lines({"Did not process coast1.pnt or coast2.pnt.", kLater, ""});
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

// Keeps the state borders west of 30 degrees west.
void prc_state(int16_t& complete) {
    if (!filexist("state.pnt")) {
        skp_step(complete, "state.pnt does not exist in the current directory.",
                 "If you wish to process it later, rerun this program.");
        return;
    }
    std::FILE *in, *out;
    opn_rebuild("state.pnt", "state.bak", in, out);
    get_points(in, out, 1, -90, 90, -180, -30);
    seq_rebuild(in, out, "state.pnt", 4);
    clr_prog();
}

// The lakes north of 70 degrees north and west of the prime meridian move to
// the islands.
void prc_islake(int16_t& complete) {
    if (!filexist("island.pnt") || !filexist("lake.pnt")) {
        skp_step(complete, "island.pnt or lake.pnt does not exist in the current directory.");
        return;
    }
    std::FILE *in, *out;
    opn_rebuild("island.pnt", "island.bak", in, out);
    get_points(in, out, 1, -90, 90, -180, 180);
    std::fclose(in);
    in = opn_fil("lake.pnt", "rb");
    get_points(in, out, 1, 70, 90, -180, 0);
    seq_rebuild(in, out, "island.pnt", 5);
    clr_prog();

    opn_rebuild("lake.pnt", "lake.bak", in, out);
    get_points(in, out, 1, -90, 70, -180, 180);
    std::rewind(in);
    get_points(in, out, 1, 70, 90, 0, 180);
    seq_rebuild(in, out, "lake.pnt", 6);
}

void fin_chk(int16_t complete, int16_t offer_clean) {
    for (const char* name : kNeeded)
        if (!filexist(name)) complete = 0;
    clr_scr();
    if (complete) {
        put_lines({"Processing complete.",
                   "The following data files currently exists and will be used by Gazmor:"});
        put_names(kNeeded);
        put_line();
        if (!offer_clean) return;
        put_lines({"All unnecessary files may now be deleted to save disk space.", ""});
        if (!ask_yes("Do you want to delete unnecessary data files now (Y/N)? ")) return;
        for (const char* name : kUnneeded)
            if (filexist(name)) del_fil(name);
        return;
    }
    put_lines({"All data files necessary to run Gazmor may not be complete.", "",
               "The following data files are needed by Gazmor:"});
    put_names(kNeeded);
    put_lines({"", "Make sure that the Gazmor directory contains either the files",
               "gzmdata1.$$$ and gzmdata2.$$$",
               "or the following orginal MWDBII files and rerun the program gzmprep.exe:"});
    put_names(kMwdb);
    put_line();
}

}  // namespace

int main(int argc, char** argv) {
    if (int status = chk_args(argc, argv); status >= 0) return status;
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
