// gzmprep: puts in place the six point files that Gazmor reads, either by
// unpacking the two data archives or by rebuilding the distributed MWDBII
// files, then reports what is there and offers to clean up.
//
// Nothing that a failure or an interruption stops is lost: every file is
// written under a temporary name and renamed into place only when complete,
// a backup is made by a second name for the distributed file, the journal
// tells later runs which files are the tool's output, and a failure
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
#include "gzmprep/journal.h"
#include "gzmprep/transforms.h"

namespace {

const char* const kNeeded[] = {"coast.pnt", "country.pnt", "island.pnt",
                               "lake.pnt",  "river.pnt",   "state.pnt"};
const char* const kMwdb[] = {"coast1.pnt", "coast2.pnt", "country.pnt", "island.pnt",
                             "lake.pnt",   "river.pnt",  "state.pnt"};
const char* const kUnneeded[] = {"island.bak", "lake.bak", "state.bak", "coast1.pnt", "coast2.pnt"};
// Files that an older version of the tool left waiting to be put in place;
// nothing tells which run made them, so they are never used.
const char* const kStaleNew[] = {"island.new", "lake.new"};
const char* const kArchives[] = {"gzmdata1.$$$", "gzmdata2.$$$"};
const char kUnpacking[] = "Please wait while extracting compressed data files.";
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
// written only when both archives have passed their checks, and the six
// change as one set: all are written whole before any takes its name. The
// archives go only when every file is in place.
void arc_mode() {
    put_line(kUnpacking);
    cln_tmp();
    std::vector<gzmarchive::Entry> files;
    for (const char* archive : kArchives)
        for (auto& e : rd_arc(archive)) files.push_back(std::move(e));
    std::vector<TmpFile> outs;
    std::vector<std::string> names;
    for (const auto& e : files) {
        TmpFile out = opn_tmp(e.name);
        if (!e.data.empty() && std::fwrite(e.data.data(), 1, e.data.size(), out.f) != e.data.size())
            die_msg("Cannot write file \"" + e.name + "\".",
                    std::strerror(errno) + std::string(kKept));
        cls_tmp(out);
        outs.push_back(std::move(out));
        names.push_back(e.name);
    }
    ren_set(outs, names);
    for (const char* archive : kArchives) unlink(archive);
}

// True if NAME holds exactly the bytes of E.
bool is_same(const gzmarchive::Entry& e) {
    std::FILE* f = opn_reg(e.name.c_str());
    if (f == nullptr) return false;
    gzmarchive::Bytes bytes(e.data.size() + 1);
    const size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return n == e.data.size() && std::equal(e.data.begin(), e.data.end(), bytes.begin());
}

// A run stopped between deleting the two archives leaves one of them, whose
// files are in place beside the others: the archive that is left, or null.
const char* fnd_left() {
    const bool first = filexist(kArchives[0]), second = filexist(kArchives[1]);
    if (first == second) return nullptr;
    const char* archive = first ? kArchives[0] : kArchives[1];
    std::string error;
    const auto entries = gzmarchive::readArchive(archive, error);
    if (!entries || entries->empty()) return nullptr;
    for (const auto& e : *entries)
        if (!is_needed(e.name) || !is_same(e)) return nullptr;
    for (const char* name : kNeeded)
        if (!filexist(name)) return nullptr;
    return archive;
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
    int16_t seq_base;
};
constexpr Rebuild kState = {"state.pnt", "state.bak", 4};
constexpr Rebuild kIsland = {"island.pnt", "island.bak", 5};
constexpr Rebuild kLake = {"lake.pnt", "lake.bak", 6};

// Where the distributed version of R is now: its backup once R's file is
// this tool's output, else the file itself.
const char* src_of(const Rebuild& r) { return is_ours(r.name, r.bak) ? r.bak : r.name; }

// R's file is already this tool's output with no backup to make it from
// again (as the archives unpack it, or with its journal gone): cutting it
// again would copy the records on 70 degrees north a second time and join
// stretches of lake outline that the cut keeps apart, so it is kept as is.
bool kept_as_is(const Rebuild& r) {
    return !is_ours(r.name, r.bak) && seq_numbered(r.name, r.seq_base);
}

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

// Puts the new file OUT, made from SRC, in R's place: the distributed file
// is kept as the backup first (unless it is the backup already), and the
// journal notes the new file before it takes the name.
void inst_pnt(const Rebuild& r, const char* src, TmpFile& out) {
    if (src == r.name) mak_bak(r.name, r.bak);
    rec_jnl(r.name, out.path, r.bak);
    ren_tmp(out, r.name);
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
    if (!filexist(kState.name)) {
        skp_step(complete, "state.pnt does not exist in the current directory.",
                 "If you wish to process it later, rerun this program.");
        return;
    }
    if (kept_as_is(kState)) return;
    const char* src = src_of(kState);
    TmpFile out = bld_pnt(kState, {{src, {-90, 90, -180, -30}}});
    inst_pnt(kState, src, out);
    clr_prog();
}

// The lakes north of 70 degrees north and west of the prime meridian move to
// the islands. Both new files are made from the distributed files before
// either is put in place, so a run stopped between the two is finished by
// the next from the same sources.
void prc_islake(int16_t& complete) {
    for (const char* stale : kStaleNew) unlink(stale);
    if (!filexist(kIsland.name) || !filexist(kLake.name)) {
        skp_step(complete, "island.pnt or lake.pnt does not exist in the current directory.");
        return;
    }
    if (kept_as_is(kIsland) && kept_as_is(kLake)) return;
    const char* islandSrc = src_of(kIsland);
    const char* lakeSrc = src_of(kLake);
    TmpFile island = bld_pnt(kIsland, {{islandSrc, kWorld}, {lakeSrc, {70, 90, -180, 0}}});
    clr_prog();
    TmpFile lake = bld_pnt(kLake, {{lakeSrc, {-90, 70, -180, 180}}, {lakeSrc, {70, 90, 0, 180}}});
    inst_pnt(kIsland, islandSrc, island);
    inst_pnt(kLake, lakeSrc, lake);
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
        unlink(kJournal);  // with the backups gone it has nothing to tell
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
    } else if (const char* left = fnd_left()) {
        offer_clean = 0;
        put_line(kUnpacking);
        unlink(left);
    } else {
        if (!ask_proceed()) return 0;
        ld_jnl();
        prc_coast(complete);
        prc_state(complete);
        prc_islake(complete);
    }
    fin_chk(complete, offer_clean);
    return 0;
}
