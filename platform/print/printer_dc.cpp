// The printer device context: drawing goes through a cairo DC onto a PDF
// page of the printer's paper at 600 dpi, with device pixel (0, 0) at the
// top-left corner of the printable area; the escapes run the job. The
// abort procedure is called every few hundred drawing calls, for every
// piece of PDF that cairo writes (most of the work: cairo turns the page
// into PDF when it ends) and between the pieces of the finished document's
// transfer, so that a cancel takes effect while the page is produced.
#include <cairo-pdf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "gdi/cairo_dc.h"
#include "gdi/device_context.h"
#include "print/drivers.h"
#include "print/observe.h"
#include "print/paper.h"

namespace print {

namespace {

constexpr int kCallsPerPoll = 256;

// Both callbacks start out empty, so each is tested before it is called.
JobObserver& observer() {
    static JobObserver o;
    return o;
}

// A PDF point is 1/72 inch: 210 mm is about 595.28 points.
double points(double mm) { return mm * 72.0 / 25.4; }

class PrinterDC : public gdi::DeviceContext {
public:
    explicit PrinterDC(std::unique_ptr<Printer> printer) : printer_(std::move(printer)) {
        const PageLayout page = printer_->layout();
        metrics_ = printerMetrics(page);
        surface_ = cairo_pdf_surface_create_for_stream(appendBytes, this, points(page.paperWidth),
                                                       points(page.paperHeight));
        fitsPicture_ = page.fitsPicture;
        cr_ = cairo_create(surface_);
        cairo_translate(cr_, points(page.left), points(page.top));
        cairo_scale(cr_, 72.0 / kDotsPerInch, 72.0 / kDotsPerInch);
        cairo_rectangle(cr_, 0, 0, metrics_.horzRes, metrics_.vertRes);
        cairo_clip(cr_);
        innerHandle_ = gdi::createCairoDC(cr_, metrics_);
        inner_ = gdi::lookupDC(innerHandle_);
    }

    ~PrinterDC() override {
        // A job that was started but never ended is dropped with its DC.
        if (doc_ == Doc::Started) cancelOnce();
        // Whatever cairo still writes is not wanted: refusing it ends the
        // page's conversion early and asks the abort procedure nothing.
        doc_ = Doc::Ended;
        discarding_ = true;
        // The inner DC draws on `cr_`, and `cr_` on the surface, so they go in that order.
        // Releasing the surface can still call `appendBytes`, which works because the members
        // outlive this body.
        DeleteDC(innerHandle_);
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    PrinterDC(const PrinterDC&) = delete;
    PrinterDC& operator=(const PrinterDC&) = delete;

    void setHandle(HDC self) { self_ = self; }
    // `CreateDC` asks this before registering the object, as a constructor has no result to report
    // failure with.
    bool valid() const { return inner_ && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }

    int escape(int code, int count, LPCSTR input, void* output) {
        switch (code) {
            case SETABORTPROC: abortProc_ = reinterpret_cast<ABORTPROC>(input); return 1;
            case STARTDOC: return startDoc(input ? std::string(input, count > 0 ? count : 0) : "");
            case NEWFRAME: return newFrame();
            case ENDDOC: return endDoc();
            case GETJOBREPORT: return jobReport(count, output);
            case ABORTDOC:
                if (doc_ != Doc::Started) return SP_ERROR;
                aborted_ = true;
                cancelOnce();
                doc_ = Doc::Ended;
                return 1;
            default: return 0;
        }
    }

    // --- state: always forwarded ---
    int setMapMode(int mode) override { return inner_->setMapMode(mode); }
    int mapMode() const override { return inner_->mapMode(); }
    DWORD setWindowExt(int x, int y) override { return inner_->setWindowExt(x, y); }
    DWORD setWindowOrg(int x, int y) override { return inner_->setWindowOrg(x, y); }
    DWORD setViewportExt(int x, int y) override { return inner_->setViewportExt(x, y); }
    DWORD setViewportOrg(int x, int y) override { return inner_->setViewportOrg(x, y); }
    DWORD windowExt() const override { return inner_->windowExt(); }
    DWORD windowOrg() const override { return inner_->windowOrg(); }
    DWORD viewportExt() const override { return inner_->viewportExt(); }
    DWORD viewportOrg() const override { return inner_->viewportOrg(); }
    HGDIOBJ selectObject(HGDIOBJ object) override { return inner_->selectObject(object); }
    DWORD moveTo(int x, int y) override { return inner_->moveTo(x, y); }
    int setROP2(int mode) override { return inner_->setROP2(mode); }
    int rop2() const override { return inner_->rop2(); }
    int setBkMode(int mode) override { return inner_->setBkMode(mode); }
    COLORREF setBkColor(COLORREF color) override { return inner_->setBkColor(color); }
    COLORREF setTextColor(COLORREF color) override { return inner_->setTextColor(color); }
    int setPolyFillMode(int mode) override { return inner_->setPolyFillMode(mode); }
    int intersectClip(int l, int t, int r, int b) override {
        return inner_->intersectClip(l, t, r, b);
    }
    int saveDC() override { return inner_->saveDC(); }
    BOOL restoreDC(int saved) override { return inner_->restoreDC(saved); }
    int deviceCaps(int index) const override { return inner_->deviceCaps(index); }
    BOOL textMetrics(TEXTMETRIC& metrics) override { return inner_->textMetrics(metrics); }
    DWORD textExtent(const char* text, int count) override {
        return inner_->textExtent(text, count);
    }
    COLORREF getPixel(int x, int y) override { return inner_->getPixel(x, y); }

    // --- drawing: only inside a running job ---
    BOOL lineTo(int x, int y) override { return drawing() ? inner_->lineTo(x, y) : FALSE; }
    BOOL rectangle(int l, int t, int r, int b) override {
        return drawing() ? inner_->rectangle(l, t, r, b) : FALSE;
    }
    BOOL ellipse(int l, int t, int r, int b) override {
        return drawing() ? inner_->ellipse(l, t, r, b) : FALSE;
    }
    BOOL arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override {
        return drawing() ? inner_->arc(l, t, r, b, xs, ys, xe, ye) : FALSE;
    }
    BOOL polyline(const POINT* p, int n) override {
        return drawing() ? inner_->polyline(p, n) : FALSE;
    }
    BOOL polygon(const POINT* p, int n) override {
        return drawing() ? inner_->polygon(p, n) : FALSE;
    }
    BOOL polyPolygon(const POINT* p, std::span<const int> counts) override {
        return drawing() ? inner_->polyPolygon(p, counts) : FALSE;
    }
    BOOL textOut(int x, int y, const char* text, int count) override {
        return drawing() ? inner_->textOut(x, y, text, count) : FALSE;
    }
    COLORREF setPixel(int x, int y, COLORREF color) override {
        return drawing() ? inner_->setPixel(x, y, color) : CLR_INVALID;
    }
    int fillRect(const RECT& rect, HBRUSH brush) override {
        return drawing() ? inner_->fillRect(rect, brush) : 0;
    }
    int drawText(const char* text, int count, RECT& rect, UINT format) override {
        return drawing() ? inner_->drawText(text, count, rect, format) : 0;
    }

private:
    enum class Doc { None, Started, Ended };

    // cairo's output: a write error stops the page once the job is cancelled.
    static cairo_status_t appendBytes(void* closure, const unsigned char* data,
                                      unsigned int length) {
        auto* self = static_cast<PrinterDC*>(closure);
        // Refusing the bytes puts the surface into an error state, so cairo stops producing output
        // nobody will use.
        if (self->discarding_) return CAIRO_STATUS_WRITE_ERROR;
        self->pdf_.insert(self->pdf_.end(), data, data + length);
        // The procedure is asked only inside a job, since cairo may write before STARTDOC. During
        // ENDDOC `doc_` is still Started, so the final conversion can be cancelled as well.
        if (self->doc_ == Doc::Started && !self->poll()) return CAIRO_STATUS_WRITE_ERROR;
        return CAIRO_STATUS_SUCCESS;
    }

    int startDoc(const std::string& title) {
        // The state is tested first, so a second STARTDOC never reaches the printer.
        if (doc_ != Doc::None || !printer_->start(title)) return SP_ERROR;
        doc_ = Doc::Started;
        // A refusal here is remembered in `aborted_`; drawing then stops and the next NEWFRAME or
        // ENDDOC returns SP_APPABORT.
        poll();
        return 1;
    }

    int newFrame() {
        if (doc_ != Doc::Started) return SP_ERROR;
        if (aborted_ || !poll()) return SP_APPABORT;
        gdi::flushCairoDC(innerHandle_);
        sizePage();
        cairo_show_page(cr_);
        pageSized_ = false;
        return poll() ? 1 : SP_APPABORT;
    }

    int endDoc() {
        if (doc_ != Doc::Started) return SP_ERROR;
        if (!aborted_) {
            gdi::flushCairoDC(innerHandle_);
            cairo_surface_finish(surface_);
        }
        doc_ = Doc::Ended;
        if (aborted_) {
            discarding_ = true;
            return SP_APPABORT;
        }
        if (const cairo_status_t status = cairo_surface_status(surface_);
            status != CAIRO_STATUS_SUCCESS) {
            cancelOnce();
            report_ =
                std::string("The page could not be made (") + cairo_status_to_string(status) + ").";
            return SP_OUTOFMEMORY;
        }
        delivering_ = true;
        const bool delivered = printer_->deliver(pdf_, [this] { return poll(); });
        delivering_ = false;
        if (!delivered) {
            cancelOnce();
            if (aborted_) return SP_APPABORT;
            report_ = printer_->failureNote();
            return SP_ERROR;
        }
        report_ = printer_->deliveredNote();
        if (observer().printed) observer().printed(printer_->destination());
        return 1;
    }

    // A sheet cut to the picture, before the first drawing on its page: as
    // large as the viewport the picture is placed in (its drawn size, for a
    // map), or the default paper for a picture without a size. In whole
    // points, up: cairo clips a page to whole points.
    void sizePage() {
        if (!fitsPicture_ || pageSized_) return;
        pageSized_ = true;
        const Paper& fallback = defaultPaper();
        double w = points(fallback.width), h = points(fallback.height);
        const int mode = inner_->mapMode();
        if (mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC) {
            const DWORD ext = inner_->viewportExt();
            w = std::ceil(std::max(1, std::abs(static_cast<int16_t>(LOWORD(ext)))) * 72.0 /
                          kDotsPerInch);
            h = std::ceil(std::max(1, std::abs(static_cast<int16_t>(HIWORD(ext)))) * 72.0 /
                          kDotsPerInch);
        }
        cairo_pdf_surface_set_size(surface_, w, h);
    }

    int jobReport(int size, void* output) const {
        if (report_.empty() || size <= 0 || !output) return 0;
        const size_t n = std::min(report_.size(), static_cast<size_t>(size - 1));
        char* text = static_cast<char*>(output);
        std::memcpy(text, report_.data(), n);
        text[n] = '\0';
        return 1;
    }

    // Counts drawing calls and asks the abort procedure now and then;
    // false once the job is cancelled or when none is running.
    bool drawing() {
        if (doc_ != Doc::Started || aborted_) return false;
        sizePage();
        if (++calls_ % kCallsPerPoll == 0 && !poll()) return false;
        return true;
    }

    // False once the abort procedure has asked to cancel.
    bool poll() {
        // After a cancel the procedure is not called again, and the answer stays false.
        if (aborted_) return false;
        // A program that set no abort procedure cannot cancel this way, and the observer is not
        // told either.
        if (!abortProc_) return true;
        if (observer().polling) observer().polling();
        // A zero result asks for the cancel.
        if (!abortProc_(self_, 0)) {
            aborted_ = true;
            // Within a transfer the printer is mid-request; the job is
            // dropped once the transfer has stopped.
            if (!delivering_) cancelOnce();
        }
        return !aborted_;
    }

    // An abort, a failed ENDDOC and the destructor can each lead here for the same job; the flag
    // lets the printer see one cancel.
    void cancelOnce() {
        if (cancelled_) return;
        cancelled_ = true;
        printer_->cancel();
    }

    std::unique_ptr<Printer> printer_;
    gdi::DeviceMetrics metrics_;
    std::vector<uint8_t> pdf_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    HDC innerHandle_ = 0;
    gdi::DeviceContext* inner_ = nullptr;
    HDC self_ = 0;
    ABORTPROC abortProc_ = nullptr;
    Doc doc_ = Doc::None;
    long calls_ = 0;
    bool aborted_ = false;
    bool cancelled_ = false;
    bool delivering_ = false;
    bool discarding_ = false;
    bool fitsPicture_ = false;  // the sheet is cut to each page's picture
    bool pageSized_ = false;    // this page's size is set
    std::string report_;        // what GETJOBREPORT says
};

}  // namespace

void setJobObserver(JobObserver o) { observer() = std::move(o); }

}  // namespace print

// Each failure returns 0: an unknown driver, a missing name, a printer that does not open or a
// cairo surface in error. What was built by then is released by its owner.
HDC CreateDC(LPCSTR driverName, LPCSTR device, LPCSTR port, const DEVMODE* init) {
    print::Driver* driver = driverName ? print::findDriver(driverName) : nullptr;
    if (!driver || !device || !port) return 0;
    auto printer = driver->open(port, print::effectiveSettings(*driver, device, port, init));
    if (!printer) return 0;
    auto dc = std::make_unique<print::PrinterDC>(std::move(printer));
    if (!dc->valid()) return 0;
    // Ownership moves into the registry, and the handle exists only afterwards, so a plain pointer
    // is kept to pass it on.
    print::PrinterDC* raw = dc.get();
    const HDC handle = gdi::registerDC(std::move(dc));
    raw->setHandle(handle);
    return handle;
}

int Escape(HDC dc, int escape, int count, LPCSTR input, void* output) {
    auto* printer = dynamic_cast<print::PrinterDC*>(gdi::lookupDC(dc));
    return printer ? printer->escape(escape, count, input, output) : 0;
}
