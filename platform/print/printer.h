// What a printer driver opens for one printer device context: the page it
// prints on and the road a finished document takes (a file, a queue).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "gdi/surface.h"
#include "win16/print.h"

namespace print {

// The sheet and the part of it the printer can mark, in millimetres from
// the sheet's top-left corner, as the sheet lies in the chosen orientation.
struct PageLayout {
    double paperWidth = 210, paperHeight = 297;
    double left = 0, top = 0;
    double printableWidth = 210, printableHeight = 297;
    // A sheet cut to the picture: each page as large as what its frame
    // placed (the viewport of a scalable mapping, else what it drew).
    bool fitsPicture = false;
};

// Printer device contexts work at this resolution.
constexpr int kDotsPerInch = 600;

// GetDeviceCaps of a printer: the printable area in device pixels and in
// whole millimetres.
gdi::DeviceMetrics printerMetrics(const PageLayout& layout);

class Printer {
public:
    virtual ~Printer() = default;

    virtual PageLayout layout() const = 0;
    // Opens the job; false when the printer cannot take one now.
    virtual bool start(const std::string& title) = 0;
    // Hands over the finished PDF document. `keepGoing` is asked between
    // pieces of a long transfer; when it says no, the job is cancelled.
    virtual bool deliver(std::span<const uint8_t> pdf, const std::function<bool()>& keepGoing) = 0;
    // Drops a started job.
    virtual void cancel() = 0;
    // Where a delivered job went: the file, or the queue and job id.
    virtual std::string destination() const = 0;
    // Sentences for the user: where a delivered job went; why the last
    // start or delivery failed.
    virtual std::string deliveredNote() const = 0;
    virtual std::string failureNote() const = 0;
};

}  // namespace print
