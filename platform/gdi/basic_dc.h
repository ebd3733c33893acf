// The state every drawing device context shares: mapping, selected
// objects, colours and modes, the current position and the SaveDC stack.
// Raster and cairo DCs derive from it and add the drawing.
#pragma once
#include <vector>

#include "gdi/device_context.h"
#include "gdi/mapping.h"

namespace gdi {

struct DcState {
    Mapping mapping;
    HPEN pen = 0;
    HBRUSH brush = 0;
    HFONT font = 0;
    HBITMAP bitmap = 0;  // memory DCs only
    LOGPEN penInfo{};
    LOGBRUSH brushInfo{};
    int rop2 = R2_COPYPEN;
    int bkMode = OPAQUE;
    int polyFillMode = ALTERNATE;
    UINT textAlign = TA_LEFT | TA_TOP;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    int32_t currentX = 0, currentY = 0;  // logical
    // What IntersectClipRect left of the device, in device units; the whole
    // device while `clipped` is false.
    struct Clip {
        bool clipped = false;
        int64_t left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Clip&) const = default;
    } clip;
};

class BasicDC : public DeviceContext {
public:
    BasicDC();

    int setMapMode(int mode) override;
    int mapMode() const override { return state_.mapping.mode; }
    DWORD setWindowExt(int x, int y) override;
    DWORD setWindowOrg(int x, int y) override;
    DWORD setViewportExt(int x, int y) override;
    DWORD setViewportOrg(int x, int y) override;
    DWORD windowExt() const override;
    DWORD windowOrg() const override;
    DWORD viewportExt() const override;
    DWORD viewportOrg() const override;

    HGDIOBJ selectObject(HGDIOBJ object) override;
    void objectDeleted(HGDIOBJ object) override;

    // Inline: the devices' own moves and lines call it a million times a map.
    DWORD moveTo(int x, int y) override {
        const DWORD previous = packPoint(state_.currentX, state_.currentY);
        state_.currentX = x;
        state_.currentY = y;
        return previous;
    }

    int setROP2(int mode) override;
    int rop2() const override { return state_.rop2; }
    int setBkMode(int mode) override;
    COLORREF setBkColor(COLORREF color) override;
    COLORREF setTextColor(COLORREF color) override;
    int setPolyFillMode(int mode) override;
    UINT setTextAlign(UINT align) override;
    UINT textAlign() const override { return state_.textAlign; }
    int intersectClip(int left, int top, int right, int bottom) override;
    // The clip stays one rectangle: an exclusion across a whole side cuts
    // it; one that would leave a hole or a notch leaves it as it was
    // (COMPLEXREGION), so drawing may reach into the excluded part.
    int excludeClip(int left, int top, int right, int bottom) override;
    int saveDC() override;
    BOOL restoreDC(int saved) override;

    int deviceCaps(int index) const override;

    const DcState& state() const { return state_; }
    // The selected font, or nullptr for the system font.
    const LOGFONT* selectedFont() const;
    // Puts a clip back as it was (the player ends a metafile's clip so).
    void setClip(const DcState::Clip& clip);

protected:
    // Called before the mapping, an object, a colour or mode that drawing
    // reads, or the saved stack changes (a device that gathers drawing draws
    // what it holds under the old state).
    virtual void beforeStateChange() {}
    // Called after anything that cached drawing state may depend on changed
    // (mapping, pen, brush, bitmap, colours, modes, a restore).
    virtual void stateChanged() {}
    // Called after a pen was selected, when nothing else changed; a device
    // whose pen-derived state is cheap to work out alone overrides it.
    virtual void penChanged() { stateChanged(); }
    // A memory DC takes bitmaps; others refuse them (0).
    virtual bool acceptsBitmaps() const { return false; }

    // The device's size and resolution, which the metric modes and
    // GetDeviceCaps read.
    virtual const DeviceMetrics& metrics() const = 0;

    // After text of `deviceAdvance` pixels: with TA_UPDATECP the current
    // position moves past it (left aligned) or before it (right aligned).
    void advanceCurrentPosition(double deviceAdvance);

    DcState state_;

private:
    DWORD setOrigin(int32_t Mapping::*orgX, int32_t Mapping::*orgY, int x, int y);

    std::vector<DcState> saved_;
};

}  // namespace gdi
