// gzmprep: puts in place the six point files that Gazmor reads, either by
// unpacking the two data archives or by rebuilding the distributed MWDBII
// files, then reports what is there and offers to clean up.
//
// Nothing that a failure or an interruption stops is lost: every file is
// written under a temporary name and renamed into place only when complete,
// a backup is made by a second name for the distributed file, and a failure
// names the file and the cause and ends the run with exit code 1 before the
// report, so that no clean-up is offered after it.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "data/archive/archive_format.h"
#include "gzmprep/cmdline.h"
#include "gzmprep/console.h"
#include "gzmprep/files.h"
#include "gzmprep/transforms.h"

namespace {

const char* const kNeeded[] = {"coast.pnt", "country.pnt", "island.pnt",
                               "lake.pnt",  "river.pnt",   "state.pnt"};
const char* const kMwdb[] = {"coast1.pnt", "coast2.pnt", "country.pnt", "island.pnt",
                             "lake.pnt",   "river.pnt",  "state.pnt"};
const char* const kUnneeded[] = {"island.bak", "lake.bak", "state.bak", "coast1.pnt", "coast2.pnt"};
const char* const kArchives[] = {"gzmdata1.$$$", "gzmdata2.$$$"};
const char kKept[] = "; the archives are kept";

const char kLater[] = "If you wish to process them later, rerun this program.";

void put_lines(std::initializer_list<const char*> lines) {
    for (const char* line : lines) put_line(line);
}

void put_names(const auto& names) {
    for (const char* name : names) put_line(name);
}

bool is_needed(const std::string& name) {
    return std::any_of(std::begin(kNeeded), std::end(kNeeded),
                       [&](const char* n) { return name == n; });
}

// The point files of an archive, which must be one of ours, whole, and carry
// point files only; anything else ends the run with the archives kept.
std::vector<gzmarchive::Entry> rd_arc(const char* archive) {
    std::string error;
    auto entries = gzmarchive::readArchive(archive, error);
    if (entries) {
        for (const auto& e : *entries)
            if (!is_needed(e.name) && error.empty())
                error = "it holds \"" + e.name + "\", which is not a point file";
    }
    if (!entries || !error.empty())
        die_msg("Cannot unpack file \"" + std::string(archive) + "\".", error + kKept);
    return std::move(*entries);
}

// Unpacks both archives in the tool itself: nothing is run. The files are
// written only when both archives have passed their checks, each replacing
// its name whole, and the archives go only when every file is in place.
void arc_mode() {
    put_line("Please wait while extracting compressed data files.");
    cln_tmp();
    std::vector<gzmarchive::Entry> files;
    for (const char* archive : kArchives)
        for (auto& e : rd_arc(archive)) files.push_back(std::move(e));
    for (const auto& e : files) {
        TmpFile out = opn_tmp(e.name);
        if (!e.data.empty() && std::fwrite(e.data.data(), 1, e.data.size(), out.f) != e.data.size())
            die_msg("Cannot write file \"" + e.name + "\".",
                    std::strerror(errno) + std::string(kKept));
        cls_tmp(out);
        ren_tmp(out, e.name);
    }
    for (const char* archive : kArchives) unlink(archive);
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

struct Box {
    double lat_min, lat_max, lon_min, lon_max;
};
constexpr Box kWorld = {-90, 90, -180, 180};

// Appends the records of SRC inside BOX to the temporary file OUT.
void add_pts(const char* src, TmpFile& out, const Box& box) {
    std::FILE* in = opn_fil(src, "rb");
    if (!get_points(in, out.f, 1, box.lat_min, box.lat_max, box.lon_min, box.lon_max))
        die_fil(std::ferror(in) ? "read" : "write", std::ferror(in) ? src : out.target, errno);
    std::fclose(in);
}

// One of the distributed files that are rebuilt, renumbered and kept as
// backups.
struct Rebuild {
    const char* name;
    const char* bak;
    const char* ready;  // where a complete new file may wait to be put in place
    int16_t seq_base;
};
constexpr Rebuild kState = {"state.pnt", "state.bak", nullptr, 4};
constexpr Rebuild kIsland = {"island.pnt", "island.bak", "island.new", 5};
constexpr Rebuild kLake = {"lake.pnt", "lake.bak", "lake.new", 6};

// Writes the new file for R from PARTS into a temporary file and renumbers it there.
TmpFile bld_pnt(const Rebuild& r, std::initializer_list<std::pair<const char*, Box>> parts) {
    put_prog(("Writing " + std::string(r.name)).c_str());
    TmpFile out = opn_tmp(r.name);
    for (const auto& [src, box] : parts) add_pts(src, out, box);
    cls_tmp(out);
    clr_prog();
    put_prog(("Sequencing " + std::string(r.name)).c_str());
    seq_points(out.path.c_str(), r.seq_base, r.name);
    return out;
}

// Keeps the distributed file as the backup, then puts the new file FROM in its place.
void inst_pnt(const Rebuild& r, const std::string& from) {
    mak_bak(r.name, r.bak);
    ren_fil(from, r.name);
}

void prc_coast(int16_t& complete) {
    cln_tmp();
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
    TmpFile out = opn_tmp("coast.pnt");
    add_pts("coast1.pnt", out, kWorld);
    add_pts("coast2.pnt", out, kWorld);
    cls_tmp(out);
    ren_tmp(out, "coast.pnt");
    clr_prog();
}

// Keeps the state borders west of 30 degrees west.
void prc_state(int16_t& complete) {
    if (!filexist("state.pnt")) {
        skp_step(complete, "state.pnt does not exist in the current directory.",
                 "If you wish to process it later, rerun this program.");
        return;
    }
    TmpFile out = bld_pnt(kState, {{"state.pnt", {-90, 90, -180, -30}}});
    mak_bak(kState.name, kState.bak);
    ren_tmp(out, kState.name);
    clr_prog();
}

// The lakes north of 70 degrees north and west of the prime meridian move to
// the islands. The new island file takes records from the distributed lake
// file, so both new files are made before either is put in place; a run
// stopped between the two leaves only the lake file waiting, and the next
// run puts it in place instead of rebuilding the islands from a lake file
// that still holds those lakes.
void prc_islake(int16_t& complete) {
    if (!filexist("island.pnt") || !filexist("lake.pnt")) {
        skp_step(complete, "island.pnt or lake.pnt does not exist in the current directory.");
        return;
    }
    if (filexist(kLake.ready) && !filexist(kIsland.ready)) {
        inst_pnt(kLake, kLake.ready);
        return;
    }
    TmpFile island = bld_pnt(kIsland, {{"island.pnt", kWorld}, {"lake.pnt", {70, 90, -180, 0}}});
    clr_prog();
    TmpFile lake =
        bld_pnt(kLake, {{"lake.pnt", {-90, 70, -180, 180}}, {"lake.pnt", {70, 90, 0, 180}}});
    ren_tmp(island, kIsland.ready);
    ren_tmp(lake, kLake.ready);
    inst_pnt(kIsland, kIsland.ready);
    inst_pnt(kLake, kLake.ready);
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
            if (filexist(name)) unlink(name);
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
