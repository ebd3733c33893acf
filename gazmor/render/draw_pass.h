// One drawing pass: every selected layer drawn at once into the window and
// into the picture being recorded. The pass owns what lives only while it
// runs (the current pen, the stop flag, the screen's resolution) and
// releases it when it ends.
#pragma once
#include <cstdint>
#include <memory>

#include "model/map_params.h"
#include "render/map_view.h"
#include "render/pixel.h"
#include "render/projection.h"
#include "win16/gdi.h"

class TPlacingCrew;

// What a pass needs of the window it draws for: whether Escape was pressed
// since it last asked, a yes-or-no question and a message.
class TPassHost {
public:
    // Asked once a record. Polls that the host has said will find nothing
    // are counted down here, without a call.
    bool escapePressed() {
        if (quietPolls_ && *quietPolls_ != 0) {
            --*quietPolls_;
            return false;
        }
        return escapeAsked();
    }
    virtual bool confirm(const char* text, const char* caption) = 0;
    virtual void tell(const char* text) = 0;

protected:
    // `quietPolls`, where the host has one: how many of the next polls will
    // find nothing, which each such poll counts down.
    explicit TPassHost(unsigned* quietPolls = nullptr) : quietPolls_(quietPolls) {}
    ~TPassHost() = default;
    virtual bool escapeAsked() = 0;

private:
    friend class TEscapePolls;
    unsigned* quietPolls_;
};

// A question Escape brings up during a pass.
struct StopPrompt {
    const char* text;
    const char* caption;
};
inline constexpr StopPrompt kStopStrokes{"Do you want to stop drawing?", "Drawing Map"};
inline constexpr StopPrompt kStopGrid{"Do you want to terminate?", "Draw Map"};

class TDrawPass {
public:
    // `dpi` is the screen's logical resolution, by which line widths grow.
    TDrawPass(const TMapParams& params, const TMapView& view, TProjection& projection, HDC rec,
              HDC win, TPassHost& host, int dpi);
    ~TDrawPass();
    TDrawPass(const TDrawPass&) = delete;
    TDrawPass& operator=(const TDrawPass&) = delete;

    // The layers in their order: grid, the point layers from `files`, border.
    void DrawLayers(const char (*files)[12]);
    void StrGrid(int layer);
    void StrBorder(int layer);
    void StrMap(int layer, const char* file);

    void SetPen(int style, int width, COLORREF color);
    int InWin(int32_t x, int32_t y) const { return view.InWin(x, y); }
    // Inline: the record loop's every stroke. A point on the far edge is
    // drawn on the last pixel.
    void AddPnt(int32_t x, int32_t y, int flag, int /*layer*/) {
        if (x == view.MapWidth) x = view.MapWidth - 1;
        if (y == view.MapHeight) y = view.MapHeight - 1;
        const int sx = sat16(x), sy = sat16(y);
        if (flag) {
            LineTo(win, sx, sy);
            LineTo(rec, sx, sy);
        } else {
            MoveTo(win, sx, sy);
            MoveTo(rec, sx, sy);
        }
    }
    void AddDot(int32_t x, int32_t y, int layer);
    void IntrPnt(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const;
    // Escape pressed and the question answered Yes.
    bool askedToStop(const StopPrompt& prompt) {
        return host_.escapePressed() && host_.confirm(prompt.text, prompt.caption);
    }

    TPassHost& host() { return host_; }

    const TMapParams& params;
    const TMapView& view;
    TProjection& projection;
    const HDC rec, win;
    int16_t StopDraw = 0;
    HPEN CurPen = 0;
    int16_t PenWidth = 1;
    COLORREF PenColor = 0;
    // How many threads may place a layer's records beside its strokes; with
    // none, they are placed on the pass's own.
    int workers;
    // The threads, started on first use; nullptr when there are none.
    TPlacingCrew* placingCrew();

private:
    void replacePen(int style, int screenWidth, COLORREF color);
    void selectPen();

    TPassHost& host_;
    const int dpi_;
    HPEN retiredPen_ = 0;  // replaced by SetPen, still selected until the new one is
    std::unique_ptr<TPlacingCrew> crew_;
};

// Escape polled once a record by a pass's record loop, the quiet polls
// counted down in a local that stays in a register (a count in memory is
// a store and a load on every record's path): the host's count is brought
// up to date from it before every call to the host and when the loop
// ends, and read back after the call.
class TEscapePolls {
public:
    explicit TEscapePolls(TDrawPass& pass)
        : pass_(pass), shared_(pass.host().quietPolls_), quiet_(shared_ ? *shared_ : 0) {}
    ~TEscapePolls() {
        if (shared_) *shared_ = quiet_;
    }
    TEscapePolls(const TEscapePolls&) = delete;
    TEscapePolls& operator=(const TEscapePolls&) = delete;

    bool askedToStop(const StopPrompt& prompt) {
        if (quiet_ != 0) {
            --quiet_;
            return false;
        }
        if (shared_) *shared_ = 0;
        const bool stop = pass_.askedToStop(prompt);
        quiet_ = shared_ ? *shared_ : 0;
        return stop;
    }

private:
    TDrawPass& pass_;
    unsigned* const shared_;
    unsigned quiet_;
};

// An object selected into both surfaces for the length of a scope.
class TSelectedInBoth {
public:
    TSelectedInBoth(TDrawPass& pass, HGDIOBJ object)
        : pass_(pass), rec_(SelectObject(pass.rec, object)), win_(SelectObject(pass.win, object)) {}
    ~TSelectedInBoth() {
        SelectObject(pass_.win, win_);
        SelectObject(pass_.rec, rec_);
    }
    TSelectedInBoth(const TSelectedInBoth&) = delete;
    TSelectedInBoth& operator=(const TSelectedInBoth&) = delete;

private:
    TDrawPass& pass_;
    HGDIOBJ rec_, win_;
};
