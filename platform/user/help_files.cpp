/*
 * Finds a help file by name, reads it and parses it, and gives back either a shared document or a
 * message for the user. The built-in name skips the search and takes its text from usingHelpText,
 * but goes through the same parser. The file is checked for kind and size before it is read.
 */
#include "user/help_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace user::help {

namespace {

namespace fs = std::filesystem;

// Far more than any help text; a bigger file is not one.
constexpr std::uintmax_t kLargestFile = 4u << 20;

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::vector<fs::path> candidates(std::string_view name) {
    // A name with a '/' is used as it stands, with no search and no lower-case try.
    if (name.find('/') != std::string_view::npos) return {fs::path(name)};
    std::vector<fs::path> dirs;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) dirs.push_back(exe.parent_path());
    dirs.push_back(fs::current_path(ec));
    std::vector<fs::path> out;
    // Help file names come from a system without case in file names.
    for (const fs::path& d : dirs) {
        // In each directory the name as given comes before its lower-case form, and the program's
        // directory comes before the current one.
        out.push_back(d / std::string(name));
        if (lower(name) != name) out.push_back(d / lower(name));
    }
    return out;
}

}  // namespace

std::variant<std::shared_ptr<const Document>, std::string> loadHelpFile(std::string_view name) {
    const std::string shown(name);
    std::string text;
    if (sameText(name, "WINHELP.HLP")) {
        text = usingHelpText();
    } else {
        std::error_code ec;
        fs::path found;
        for (const fs::path& p : candidates(name)) {
            // symlink_status also sees a link whose target is gone. It then counts as found, and
            // the user is told that the file cannot be read, not that it is missing.
            if (fs::exists(fs::symlink_status(p, ec)) || fs::exists(p, ec)) {
                found = p;
                break;
            }
        }
        if (found.empty()) return "Cannot find the help file " + shown + ".";
        const fs::file_status st = fs::status(found, ec);
        // The last ec test belongs to file_size, which sets it during this same expression.
        if (ec || !fs::is_regular_file(st) || fs::file_size(found, ec) > kLargestFile || ec)
            return "Cannot read the help file " + shown + ": it is not a help file.";
        std::ifstream in(found, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        if (!in && !in.eof()) return "Cannot read the help file " + shown + ".";
        text = buffer.str();
    }
    auto parsed = parseDocument(text);
    if (const auto* error = std::get_if<ParseError>(&parsed)) {
        std::string where = error->line ? "line " + std::to_string(error->line) + ": " : "";
        return "The help file " + shown + " is damaged (" + where + error->message + ").";
    }
    return std::make_shared<const Document>(std::get<Document>(std::move(parsed)));
}

}  // namespace user::help
