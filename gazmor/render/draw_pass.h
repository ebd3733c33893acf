// One drawing pass: every selected layer drawn at once into the window and
// into the picture being recorded. The pass owns what lives only while it
// runs (the current pen, the stop flag, the screen's resolution) and
// releases it when it ends.
#pragma once
#include <cstdint>
#include <memory>

#include "model/map_params.h"
#include "render/map_view.h"
#include "render/projection.h"
#include "win16/gdi.h"

// What a pass needs of the window it draws for: whether Escape was pressed
// since it last asked, a yes-or-no question and a message.
class TPlacingCrew;

class TPassHost {
public:
    virtual bool escapePressed() = 0;
    virtual bool confirm(const char* text, const char* caption) = 0;
    virtual void tell(const char* text) = 0;

protected:
    ~TPassHost() = default;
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
    void AddPnt(int32_t x, int32_t y, int flag, int layer);
    void AddDot(int32_t x, int32_t y, int layer);
    void IntrPnt(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const;
    // Escape pressed and the question answered Yes.
    bool askedToStop(const StopPrompt& prompt) {
        return host_.escapePressed() && host_.confirm(prompt.text, prompt.caption);
    }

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
