// One CUPS destination with a connection to its server: its media and
// their printable areas, its state, and jobs of one PDF document.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "print/cups_library.h"
#include "print/drivers.h"

namespace print {

// The default destination's name; "" when there is none, the server does
// not answer or CUPS is not installed.
std::string defaultCupsQueue();

// False when CUPS is installed but its server does not answer.
bool cupsAnswers();

struct CupsDestination {
    std::string name, info, location;
    bool isDefault = false;
};

// The server's queues; none when CUPS is not installed or does not answer.
std::vector<CupsDestination> cupsDestinations();

class CupsQueue {
public:
    // nullptr when the queue is unknown, its server cannot be reached or
    // CUPS is not installed.
    static std::unique_ptr<CupsQueue> open(const std::string& name);
    ~CupsQueue();
    CupsQueue(const CupsQueue&) = delete;
    CupsQueue& operator=(const CupsQueue&) = delete;

    const std::string& name() const { return name_; }
    std::vector<MediaChoice> media();
    std::string defaultMedia();
    // The sheet and its margins; nullopt for media the queue does not have.
    std::optional<PageLayout> layout(const std::string& media, int16_t orientation);
    // False for a stopped queue or one that rejects jobs.
    bool takesJobs() const;

    // 0 when the job cannot be created.
    int createJob(const std::string& title, const std::string& media);
    bool sendDocument(int job, const std::string& title, std::span<const uint8_t> pdf,
                      const std::function<bool()>& keepGoing);
    void cancelJob(int job);
    // The server's word on the last request that failed.
    std::string lastError() const;

private:
    std::optional<cups_size_t> size(const std::string& media);

    CupsQueue(const CupsLibrary& cups, std::string name, cups_dest_t* dest, http_t* http,
              cups_dinfo_t* info)
        : cups_(cups), name_(std::move(name)), dest_(dest), http_(http), info_(info) {}

    const CupsLibrary& cups_;
    std::string name_;
    cups_dest_t* dest_;
    http_t* http_;
    cups_dinfo_t* info_;
};

}  // namespace print
