// The device context behind CreateMetaFile: every call records one record
// (an object's first selection records its creation too) and keeps the
// state a caller may read back.
#pragma once
#include <string>
#include <vector>

#include "gdi/device_context.h"
#include "gdi/metafile_writer.h"
#include "gdi/objects.h"

namespace gdi {

class MetafileDC final : public DeviceContext {
public:
    // `diskPath` empty: a memory metafile.
    explicit MetafileDC(std::string diskPath);

    const std::string& diskPath() const { return diskPath_; }
    // The finished metafile; the DC records nothing afterwards.
    std::vector<uint8_t> finish();

    int setMapMode(int mode) override;
    int mapMode() const override { return state_.mapMode; }
    DWORD setWindowExt(int x, int y) override;
    DWORD setWindowOrg(int x, int y) override;
    DWORD setViewportExt(int x, int y) override;
    DWORD setViewportOrg(int x, int y) override;
    DWORD windowExt() const override { return state_.windowExt; }
    DWORD windowOrg() const override { return state_.windowOrg; }
    DWORD viewportExt() const override { return state_.viewportExt; }
    DWORD viewportOrg() const override { return state_.viewportOrg; }

    HGDIOBJ selectObject(HGDIOBJ object) override;
    void objectDeleted(HGDIOBJ object) override;

    DWORD moveTo(int x, int y) override;
    BOOL lineTo(int x, int y) override;
    BOOL rectangle(int left, int top, int right, int bottom) override;
    BOOL ellipse(int left, int top, int right, int bottom) override;
    BOOL arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
             int yEnd) override;
    BOOL polyline(const POINT* points, int count) override;
    BOOL polygon(const POINT* points, int count) override;
    BOOL textOut(int x, int y, const char* text, int count) override;
    COLORREF setPixel(int x, int y, COLORREF color) override;
    COLORREF getPixel(int x, int y) override;
    int fillRect(const RECT& rect, HBRUSH brush) override;

    int setROP2(int mode) override;
    int rop2() const override { return state_.rop2; }
    int setBkMode(int mode) override;
    COLORREF setBkColor(COLORREF color) override;
    COLORREF setTextColor(COLORREF color) override;
    int setPolyFillMode(int mode) override;
    int saveDC() override;
    BOOL restoreDC(int saved) override;

    int deviceCaps(int index) const override;

private:
    struct State {
        int mapMode = MM_TEXT;
        DWORD windowExt = MAKELONG(1, 1);
        DWORD windowOrg = 0;
        DWORD viewportExt = MAKELONG(1, 1);
        DWORD viewportOrg = 0;
        DWORD position = 0;
        HPEN pen = 0;
        HBRUSH brush = 0;
        int rop2 = R2_COPYPEN;
        int bkMode = OPAQUE;
        COLORREF bkColor = RGB(255, 255, 255);
        COLORREF textColor = RGB(0, 0, 0);
        int polyFillMode = ALTERNATE;
    };

    static DWORD packPoint(int x, int y) {
        return MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y));
    }
    // Records the call and keeps the new value; returns the old one.
    template <class T>
    T recordValue(void (MetafileWriter::*write)(T), T& field, T value) {
        (writer_.*write)(value);
        const T old = field;
        field = value;
        return old;
    }
    DWORD recordPoint(void (MetafileWriter::*write)(int, int), DWORD& field, int x, int y) {
        (writer_.*write)(x, y);
        const DWORD old = field;
        field = packPoint(x, y);
        return old;
    }

    // The object's slot in the metafile's table, created on first use.
    int slotFor(HGDIOBJ object, const GdiObject& description);

    std::string diskPath_;
    MetafileWriter writer_;
    std::vector<HGDIOBJ> slots_;  // 0 marks a free slot
    size_t mostObjects_ = 0;
    State state_;
    std::vector<State> saved_;
};

}  // namespace gdi
