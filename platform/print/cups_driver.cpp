// Printing through a CUPS queue: the page is rendered as PDF and handed to
// the queue as a job of one document.
#include <algorithm>

#include "print/cups_queue.h"
#include "print/paper.h"

namespace print {

namespace {

// One job on one queue, which it owns and keeps connected for as long as it lives. start() has to
// succeed before deliver(): job_ stays 0 until then, and deliver() and cancel() do nothing at the
// queue without a job number.
class CupsJob : public Printer {
public:
    CupsJob(std::unique_ptr<CupsQueue> queue, std::string media, PageLayout layout)
        : queue_(std::move(queue)), media_(std::move(media)), layout_(layout) {}

    PageLayout layout() const override { return layout_; }

    bool start(const std::string& title) override {
        if (!queue_->takesJobs()) return false;
        title_ = title;
        job_ = queue_->createJob(title, media_);
        return job_ > 0;
    }

    // keepGoing is asked before each chunk is sent. A false result does not remove the job from
    // the queue; that takes cancel().
    bool deliver(std::span<const uint8_t> pdf, const std::function<bool()>& keepGoing) override {
        return job_ > 0 && queue_->sendDocument(job_, title_, pdf, keepGoing);
    }

    void cancel() override {
        if (job_ > 0) queue_->cancelJob(job_);
    }

    // A queue "Office" with job 42 gives "Office-42".
    std::string destination() const override { return queue_->name() + "-" + std::to_string(job_); }
    std::string deliveredNote() const override {
        return "Sent to the printer " + queue_->name() + " as job " + std::to_string(job_) + ".";
    }
    // The reason is the library's latest error, so ask for this before another CUPS call replaces
    // it.
    std::string failureNote() const override {
        return "The printer " + queue_->name() + " did not take the job (" + queue_->lastError() +
               ").";
    }

private:
    std::unique_ptr<CupsQueue> queue_;
    std::string media_;
    PageLayout layout_;
    std::string title_;
    int job_ = 0;
};

class CupsDriver : public Driver {
public:
    std::string_view name() const override { return "CUPS"; }

    PrinterSettings defaults(const std::string& port) override {
        PrinterSettings s;
        if (auto queue = CupsQueue::open(port)) s.media = queue->defaultMedia();
        return s;
    }

    // Every paper the queue has, bordered ones first.
    SetupChoices choices(const std::string& port) override {
        SetupChoices c;
        if (auto queue = CupsQueue::open(port)) {
            // cupsAnswers() is asked only after opening has failed, since it makes a further
            // connection that may wait for the whole timeout.
            c.media = queue->media();
        } else if (!cupsAnswers()) {
            c.notice =
                "The printing system does not answer: the papers of " + port + " cannot be listed.";
        } else {
            c.notice = "The printing system has no printer " + port + ".";
        }
        return c;
    }

    std::unique_ptr<Printer> open(const std::string& port,
                                  const PrinterSettings& settings) override {
        auto queue = CupsQueue::open(port);
        if (!queue) return nullptr;
        std::string media = settings.media;
        auto layout = queue->layout(media, settings.orientation);
        // A paper the queue does not know gives way to the queue's default, and `media` changes
        // with it so that the job asks for the sheet the layout was made for.
        if (!layout) {
            media = queue->defaultMedia();
            layout = queue->layout(media, settings.orientation);
        }
        // With no size from the queue either, the page is laid out on the default paper. `media`
        // may be empty here, and createJob() then sends no paper name.
        if (!layout) layout = borderlessLayout(defaultPaper(), settings.orientation);
        return std::make_unique<CupsJob>(std::move(queue), media, *layout);
    }
};

}  // namespace

std::unique_ptr<Driver> makeCupsDriver() { return std::make_unique<CupsDriver>(); }

}  // namespace print
