// One CUPS destination with a connection to its server: its media and
// their printable areas, its state, and jobs of one PDF document.
#pragma once
#include <cups/cups.h>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "print/drivers.h"

namespace print {

// The default destination's name; "" when there is none or the server
// does not answer.
std::string defaultCupsQueue();

class CupsQueue {
public:
    // nullptr when the queue is unknown or its server cannot be reached.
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

private:
    std::optional<cups_size_t> size(const std::string& media);

    CupsQueue(std::string name, cups_dest_t* dest, http_t* http, cups_dinfo_t* info)
        : name_(std::move(name)), dest_(dest), http_(http), info_(info) {}

    std::string name_;
    cups_dest_t* dest_;
    http_t* http_;
    cups_dinfo_t* info_;
};

}  // namespace print
