// Printing through a CUPS queue: the page is rendered as PDF and handed to
// the queue as a job of one document.
#include <algorithm>

#include "print/cups_queue.h"
#include "print/paper.h"

namespace print {

namespace {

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

    bool deliver(std::span<const uint8_t> pdf, const std::function<bool()>& keepGoing) override {
        return job_ > 0 && queue_->sendDocument(job_, title_, pdf, keepGoing);
    }

    void cancel() override {
        if (job_ > 0) queue_->cancelJob(job_);
    }

    std::string destination() const override { return queue_->name() + "-" + std::to_string(job_); }
    std::string deliveredNote() const override {
        return "Sent to the printer " + queue_->name() + " as job " + std::to_string(job_) + ".";
    }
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

    // The papers the layer knows that the queue has, under their short
    // names, and the queue's default among them: a queue may list dozens.
    SetupChoices choices(const std::string& port) override {
        SetupChoices c{"Printer Setup - " + port, {}, false};
        auto queue = CupsQueue::open(port);
        if (!queue) return c;
        const std::vector<MediaChoice> all = queue->media();
        for (const Paper& paper : knownPapers()) {
            auto it = std::ranges::find_if(
                all, [&](const MediaChoice& m) { return m.media.starts_with(paper.media); });
            if (it != all.end()) c.media.push_back({it->media, std::string(paper.label)});
        }
        const std::string standard = queue->defaultMedia();
        if (!standard.empty() &&
            std::ranges::find(c.media, standard, &MediaChoice::media) == c.media.end()) {
            auto it = std::ranges::find(all, standard, &MediaChoice::media);
            c.media.insert(c.media.begin(), {standard, it != all.end() ? it->label : standard});
        }
        return c;
    }

    std::unique_ptr<Printer> open(const std::string& port,
                                  const PrinterSettings& settings) override {
        auto queue = CupsQueue::open(port);
        if (!queue) return nullptr;
        std::string media = settings.media;
        auto layout = queue->layout(media, settings.orientation);
        if (!layout) {
            media = queue->defaultMedia();
            layout = queue->layout(media, settings.orientation);
        }
        if (!layout) layout = borderlessLayout(knownPapers()[0], settings.orientation);
        return std::make_unique<CupsJob>(std::move(queue), media, *layout);
    }
};

}  // namespace

std::unique_ptr<Driver> makeCupsDriver() { return std::make_unique<CupsDriver>(); }

}  // namespace print
