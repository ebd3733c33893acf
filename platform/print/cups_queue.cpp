/*
 * Finds CUPS queues, describes their papers and sends them PDF documents, with each library call
 * going through the function table from cupsLibrary(). CupsQueue::open() gathers a destination, a
 * server connection and the destination's details, and the object holds these three until its
 * destructor. Paper names come from media() or defaultMedia(), and layout() turns one into a page
 * in millimetres. A job is made by createJob(), whose number goes to sendDocument() or
 * cancelJob(). Failures come back as empty, null, zero or false values, with the wording left to
 * lastError().
 */
#include "print/cups_queue.h"

#include <algorithm>
#include <utility>

#include "print/paper.h"

namespace print {

namespace {

constexpr int kConnectTimeoutMs = 5000;
// Also the most that is sent between two questions to keepGoing.
constexpr size_t kChunk = 64 * 1024;

// An option that is not set and one set to nothing both come back as "", so callers cannot tell
// them apart.
std::string option(const CupsLibrary& cups, const cups_dest_t* dest, const char* name) {
    const char* value = cups.cupsGetOption(name, dest->num_options, dest->options);
    return value ? value : "";
}

}  // namespace

std::string defaultCupsQueue() {
    const CupsLibrary* cups = cupsLibrary();
    if (!cups) return "";
    // A null name asks the library for the default destination.
    cups_dest_t* dest = cups->cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest) return "";
    std::string name = dest->name;
    cups->cupsFreeDests(1, dest);
    return name;
}

namespace {

// A connection to the server, nullptr when it does not answer.
http_t* connectServer(const CupsLibrary& cups) {
    return cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC,
                             cups.cupsEncryption(), 1, kConnectTimeoutMs, nullptr);
}

}  // namespace

// True when the library itself is missing, so false means just one thing: a connection was tried
// and failed.
bool cupsAnswers() {
    const CupsLibrary* cups = cupsLibrary();
    if (!cups) return true;
    http_t* http = connectServer(*cups);
    if (!http) return false;
    cups->httpClose(http);
    return true;
}

// An empty list can mean no library, no server or no queues.
std::vector<CupsDestination> cupsDestinations() {
    std::vector<CupsDestination> list;
    const CupsLibrary* cups = cupsLibrary();
    http_t* http = cups ? connectServer(*cups) : nullptr;
    if (!http) return list;
    cups_dest_t* dests = nullptr;
    const int count = cups->cupsGetDests2(http, &dests);
    for (int i = 0; i < count; ++i) {
        const cups_dest_t* d = &dests[i];
        // Instances are the user's option sets for a queue, not printers.
        if (d->instance) continue;
        list.push_back({d->name, option(*cups, d, "printer-info"),
                        option(*cups, d, "printer-location"), d->is_default != 0});
    }
    // The names and options belong to `dests`; the list holds its own strings by now, so this can
    // be freed.
    cups->cupsFreeDests(count, dests);
    cups->httpClose(http);
    return list;
}

// Takes the destination, the connection and the details in that order. A failure on the way
// releases what was taken so far; on success all three pass to the new object.
std::unique_ptr<CupsQueue> CupsQueue::open(const std::string& name) {
    const CupsLibrary* cups = name.empty() ? nullptr : cupsLibrary();
    if (!cups) return nullptr;
    cups_dest_t* dest = cups->cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr);
    if (!dest) return nullptr;
    // The queue's own server, which answers for it (its URI may name a
    // host and port the server does not listen on).
    http_t* http = connectServer(*cups);
    cups_dinfo_t* info = http ? cups->cupsCopyDestInfo(http, dest) : nullptr;
    // Covers both a server that did not answer and a queue that gave no details, so `http` may be
    // null here.
    if (!info) {
        if (http) cups->httpClose(http);
        cups->cupsFreeDests(1, dest);
        return nullptr;
    }
    return std::unique_ptr<CupsQueue>(new CupsQueue(*cups, name, dest, http, info));
}

CupsQueue::~CupsQueue() {
    // Released in the reverse of the order in which open() took them.
    cups_.cupsFreeDestInfo(info_);
    cups_.httpClose(http_);
    cups_.cupsFreeDests(1, dest_);
}

std::vector<MediaChoice> CupsQueue::media() {
    std::vector<MediaChoice> bordered, borderless;
    const int count = cups_.cupsGetDestMediaCount(http_, dest_, info_, CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < count; ++i) {
        cups_size_t size;
        if (!cups_.cupsGetDestMediaByIndex(http_, dest_, info_, i, CUPS_MEDIA_FLAGS_DEFAULT, &size))
            continue;
        const std::string name = size.media;
        // A name can be listed more than once with different margins. The first entry wins and
        // decides which group the name is in; size() also takes the first, so the two agree.
        if (std::ranges::find(bordered, name, &MediaChoice::media) != bordered.end() ||
            std::ranges::find(borderless, name, &MediaChoice::media) != borderless.end())
            continue;
        const bool noMargins =
            size.left == 0 && size.right == 0 && size.top == 0 && size.bottom == 0;
        (noMargins ? borderless : bordered).push_back({name, mediaLabel(name)});
    }
    bordered.insert(bordered.end(), borderless.begin(), borderless.end());
    return bordered;
}

// The user's own default for the queue, else the queue's (media-default,
// which a PPD queue takes from its default page size); a name the queue
// lists only in variants stands for the first of them, bordered first.
std::string CupsQueue::defaultMedia() {
    std::string wanted = option(cups_, dest_, "media");
    if (wanted.empty()) {
        ipp_attribute_t* attr = cups_.cupsFindDestDefault(http_, dest_, info_, "media");
        const char* value = attr ? cups_.ippGetString(attr, 0, nullptr) : nullptr;
        wanted = value ? value : "";
    }
    const std::vector<MediaChoice> list = media();
    if (std::ranges::find(list, wanted, &MediaChoice::media) != list.end()) return wanted;
    const auto variant = std::ranges::find_if(list, [&](const MediaChoice& m) {
        // The underscore keeps the match to whole parts of a name: "A4" finds "A4_borderless" but
        // not "A45". Without the test for empty, a missing default would match names that begin
        // with "_".
        return !wanted.empty() && m.media.starts_with(wanted + "_");
    });
    if (variant != list.end()) return variant->media;
    // Reached when the wanted name is neither listed nor the start of a listed one; the library
    // then picks.
    cups_size_t size;
    if (cups_.cupsGetDestMediaDefault(http_, dest_, info_, CUPS_MEDIA_FLAGS_DEFAULT, &size))
        return size.media;
    return "";
}

std::optional<cups_size_t> CupsQueue::size(const std::string& media) {
    // The queue's own list first: a lookup by name reads the size out of
    // the name, which fails for names like "…_borderless".
    cups_size_t size;
    const int count = cups_.cupsGetDestMediaCount(http_, dest_, info_, CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < count; ++i) {
        if (cups_.cupsGetDestMediaByIndex(http_, dest_, info_, i, CUPS_MEDIA_FLAGS_DEFAULT, &size) &&
            media == size.media) {
            return size;
        }
    }
    if (!media.empty() && cups_.cupsGetDestMediaByName(http_, dest_, info_, media.c_str(),
                                                       CUPS_MEDIA_FLAGS_DEFAULT, &size)) {
        return size;
    }
    // CupsDriver::open() relies on this empty result to move on to its next choice of paper.
    return std::nullopt;
}

std::optional<PageLayout> CupsQueue::layout(const std::string& media, int16_t orientation) {
    const std::optional<cups_size_t> found = size(media);
    if (!found) return std::nullopt;
    const cups_size_t& size = *found;
    // Sizes and margins come in hundredths of a millimetre.
    double w = size.width / 100.0, h = size.length / 100.0;
    double left = size.left / 100.0, right = size.right / 100.0;
    double top = size.top / 100.0, bottom = size.bottom / 100.0;
    if (orientation == DMORIENT_LANDSCAPE) {
        // The sheet turned a quarter anticlockwise: its right edge is on top.
        std::swap(w, h);
        const double l = left, t = top;
        left = bottom;
        top = right;
        right = t;
        bottom = l;
    }
    // The printable area is at least 1 mm each way, even where the margins take up the sheet: 100
    // mm wide with margins of 60 and 50 would give -10 and becomes 1.
    return PageLayout{
        w, h, left, top, std::max(1.0, w - left - right), std::max(1.0, h - top - bottom)};
}

// Reads the options fetched when the queue was opened, so a later change does not show. A missing
// option reads as "" and does not refuse the job.
bool CupsQueue::takesJobs() const {
    return option(cups_, dest_, "printer-state") != "5" &&
           option(cups_, dest_, "printer-is-accepting-jobs") != "false";
}

int CupsQueue::createJob(const std::string& title, const std::string& media) {
    cups_option_t* options = nullptr;
    int count = 0;
    if (!media.empty()) count = cups_.cupsAddOption("media", media.c_str(), count, &options);
    // The page is made at its size on this sheet: no fitting.
    count = cups_.cupsAddOption("print-scaling", "none", count, &options);
    int job = 0;
    const ipp_status_t status =
        cups_.cupsCreateDestJob(http_, dest_, info_, &job, title.c_str(), count, options);
    cups_.cupsFreeOptions(count, options);
    // The success statuses are the lowest ones, ending with the one for conflicting attributes, so
    // a job made with some options replaced still counts. 0 stands for no job.
    return status <= IPP_STATUS_OK_CONFLICTING ? job : 0;
}

bool CupsQueue::sendDocument(int job, const std::string& title, std::span<const uint8_t> pdf,
                             const std::function<bool()>& keepGoing) {
    // The 1 marks this as the job's last document. Data may follow only once the server has
    // answered "continue".
    if (cups_.cupsStartDestDocument(http_, dest_, info_, job, title.c_str(), CUPS_FORMAT_PDF, 0,
                                    nullptr, 1) != HTTP_STATUS_CONTINUE) {
        return false;
    }
    // 150000 bytes go out as 65536, 65536 and 18928. An empty document skips the loop, and
    // keepGoing is never asked.
    for (size_t at = 0; at < pdf.size(); at += kChunk) {
        const size_t n = std::min(kChunk, pdf.size() - at);
        if (!keepGoing() ||
            cups_.cupsWriteRequestData(http_, reinterpret_cast<const char*>(pdf.data() + at), n) !=
                HTTP_STATUS_CONTINUE) {
            // The request is finished even when given up, so the connection is not left in the
            // middle of a document. The job stays until the caller cancels it.
            cups_.cupsFinishDestDocument(http_, dest_, info_);
            return false;
        }
    }
    // Sending all the bytes is not enough: the server's answer to the finished document decides.
    return cups_.cupsFinishDestDocument(http_, dest_, info_) <= IPP_STATUS_OK_CONFLICTING;
}

void CupsQueue::cancelJob(int job) { cups_.cupsCancelDestJob(http_, dest_, job); }

std::string CupsQueue::lastError() const {
    const char* why = cups_.cupsLastErrorString();
    return why && *why ? why : "no reason given";
}

}  // namespace print
