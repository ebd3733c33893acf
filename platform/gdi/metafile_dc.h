// The device context behind CreateMetaFile: the basic DC's state, checks
// and save stack, and every call that passes them recorded as one record
// (an object's first selection records its creation too).
#pragma once
#include <string>
#include <vector>

#include "gdi/basic_dc.h"
#include "gdi/metafile.h"
#include "gdi/metafile_writer.h"
#include "gdi/objects.h"

namespace gdi {

class MetafileDC final : public BasicDC {
public:
    // `diskPath` empty: a memory metafile.
    explicit MetafileDC(std::string diskPath);

    const std::string& diskPath() const { return diskPath_; }
    // The finished metafile; the DC records nothing afterwards.
    std::vector<uint8_t> finish();
    // A layer named `name` begins with the next record.
    void beginLayer(std::string name) { layers_.push_back({writer_.size(), std::move(name)}); }
    const std::vector<LayerMark>& layers() const { return layers_; }

    // Room for a picture of about `bytes`.
    void reserve(size_t bytes) { writer_.reserve(bytes); }

    int setMapMode(int mode) override;
    DWORD setWindowExt(int x, int y) override;
    DWORD setWindowOrg(int x, int y) override;
    DWORD setViewportExt(int x, int y) override;
    DWORD setViewportOrg(int x, int y) override;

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
    BOOL polyPolygon(const POINT* points, std::span<const int> counts) override;
    BOOL textOut(int x, int y, const char* text, int count) override;
    COLORREF setPixel(int x, int y, COLORREF color) override;
    COLORREF getPixel(int x, int y) override;
    int fillRect(const RECT& rect, HBRUSH brush) override;

    int setROP2(int mode) override;
    int setBkMode(int mode) override;
    COLORREF setBkColor(COLORREF color) override;
    COLORREF setTextColor(COLORREF color) override;
    int setPolyFillMode(int mode) override;
    int intersectClip(int left, int top, int right, int bottom) override;
    int excludeClip(int left, int top, int right, int bottom) override;
    int saveDC() override;
    BOOL restoreDC(int saved) override;

    int deviceCaps(int index) const override;

protected:
    // A metafile has no device: the metric modes have nothing to measure.
    const DeviceMetrics& metrics() const override;

private:
    // The object's slot in the metafile's table, created on first use.
    int slotFor(HGDIOBJ object, const GdiObject& description);

    std::string diskPath_;
    MetafileWriter writer_;
    std::vector<HGDIOBJ> slots_;  // 0 marks a free slot
    std::vector<LayerMark> layers_;
    size_t mostObjects_ = 0;
};

}  // namespace gdi
