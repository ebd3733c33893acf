// The built-in file printer: the page becomes a PDF file of the chosen
// paper, written whole or not at all.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "kernel/file_io.h"
#include "print/drivers.h"
#include "print/paper.h"

namespace print {

namespace {

// "~/" stands for the home directory, where a name without a directory
// lands too: the program runs in its data directory, no place for maps.
std::string expandHome(const std::string& file) {
    if (file.empty() || file.starts_with('/')) return file;
    const char* home = std::getenv("HOME");
    const std::string dir = home ? home : "";
    return dir + "/" + (file.starts_with("~/") ? file.substr(2) : file);
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

class PdfFile : public Printer {
public:
    PdfFile(PageLayout layout, std::string file) : layout_(layout), file_(std::move(file)) {}

    PageLayout layout() const override { return layout_; }

    bool start(const std::string&) override {
        // A file that could never be written fails now, before any drawing.
        return !file_.empty() && access(directoryOf(file_).c_str(), W_OK) == 0;
    }

    bool deliver(std::span<const uint8_t> pdf, const std::function<bool()>& keepGoing) override {
        if (!keepGoing()) return false;
        if (kernel::writeFileAtomically(file_, pdf.data(), pdf.size())) return true;
        why_ = errno;
        return false;
    }

    void cancel() override {}

    std::string destination() const override { return file_; }
    std::string deliveredNote() const override { return "Printed to the file " + file_ + "."; }
    std::string failureNote() const override {
        struct stat st {};
        const bool notFile = why_ != ENOENT && stat(file_.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
        return "The file " + file_ + " could not be written (" +
               (notFile ? std::string("something other than a file is in its place")
                        : std::strerror(why_)) +
               ").";
    }

private:
    PageLayout layout_;
    std::string file_;
    int why_ = 0;  // errno of the failed write
};

class PdfDriver : public Driver {
public:
    std::string_view name() const override { return "PDF"; }

    PrinterSettings defaults(const std::string&) override {
        return {std::string(defaultPaper().media), DMORIENT_PORTRAIT, kDefaultPdfFile};
    }

    SetupChoices choices(const std::string&) override {
        SetupChoices c{{}, true, ""};
        for (const Paper& p : knownPapers())
            c.media.push_back({std::string(p.media), mediaLabel(p.media)});
        c.media.push_back({std::string(kPictureSizeMedia), "The map's own size"});
        return c;
    }

    std::unique_ptr<Printer> open(const std::string&, const PrinterSettings& settings) override {
        const Paper paper = paperByMedia(settings.media).value_or(defaultPaper());
        const PageLayout layout = settings.media == kPictureSizeMedia
                                      ? pictureSizeLayout()
                                      : borderlessLayout(paper, settings.orientation);
        return std::make_unique<PdfFile>(layout, expandHome(settings.file));
    }
};

}  // namespace

std::unique_ptr<Driver> makePdfDriver() { return std::make_unique<PdfDriver>(); }

}  // namespace print
