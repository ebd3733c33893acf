#include "gdi/device_context.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gdi/mapping.h"
#include "gdi/objects.h"
#include "gdi/system_font.h"
#include "kernel/handle_table.h"

namespace gdi {

// Constant-initialised: LineTo looks its DC up a million times a paint.
constinit kernel::HandleTable<DeviceContext> detail::dcTable;

namespace {

kernel::HandleTable<DeviceContext>& table() { return detail::dcTable; }

// The live DCs told of every deletion (few, and rarely any while a map draws).
constinit std::vector<HDC> toldOfEveryDeletion;

// A device length in logical units of the DC's current mapping.
int toLogical(int length, DWORD windowExt, DWORD viewportExt) {
    // Extents travel as unsigned halves of a DWORD; reading them as signed first makes a mirrored
    // -100 count as 100, not 65436.
    const int w = std::abs(static_cast<int16_t>(windowExt));
    const int v = std::abs(static_cast<int16_t>(viewportExt));
    // Window 200 over viewport 100 turns 10 pixels into 20 units; a zero viewport extent leaves
    // the length as it is.
    return v ? static_cast<int>(mulDivRound(length, w, v)) : length;
}

}  // namespace

HDC registerDC(std::unique_ptr<DeviceContext> dc) {
    if (!dc) return 0;
    const bool toldOfEvery = dc->toldOfEveryDeletion();
    const HDC handle = table().add(std::move(dc));
    if (handle && toldOfEvery) toldOfEveryDeletion.push_back(handle);
    return handle;
}

std::unique_ptr<DeviceContext> unregisterDC(HDC dc) {
    std::erase(toldOfEveryDeletion, dc);
    return table().take(dc);
}

void notifyObjectDeleted(HGDIOBJ object, const GdiObject& o) {
    if (o.selectedIntoMore) {
        table().forEach([object](DeviceContext& dc) { dc.objectDeleted(object); });
        return;
    }
    auto toldAnyway = [](HDC dc) {
        return std::find(toldOfEveryDeletion.begin(), toldOfEveryDeletion.end(), dc) !=
               toldOfEveryDeletion.end();
    };
    // A handle may have passed to another DC since: one told in vain finds
    // nothing of the object and leaves its state as it is.
    for (uint8_t i = 0; i < o.selectedIntoCount; ++i) {
        const HDC dc = o.selectedInto[i];
        if (DeviceContext* context = lookupDC(dc); context && !toldAnyway(dc))
            context->objectDeleted(object);
    }
    for (HDC dc : toldOfEveryDeletion) lookupDC(dc)->objectDeleted(object);
}

BOOL DeviceContext::textMetrics(TEXTMETRIC& metrics) {
    metrics = systemTextMetrics();
    const DWORD we = windowExt(), ve = viewportExt();
    auto across = [&](int16_t& v) {
        v = static_cast<int16_t>(toLogical(v, LOWORD(we), LOWORD(ve)));
    };
    auto down = [&](int16_t& v) { v = static_cast<int16_t>(toLogical(v, HIWORD(we), HIWORD(ve))); };
    down(metrics.tmHeight);
    down(metrics.tmAscent);
    down(metrics.tmDescent);
    down(metrics.tmInternalLeading);
    down(metrics.tmExternalLeading);
    across(metrics.tmAveCharWidth);
    across(metrics.tmMaxCharWidth);
    return TRUE;
}

DWORD DeviceContext::textExtent(const char* text, int count) {
    const size_t n = !text ? 0 : count < 0 ? std::strlen(text) : static_cast<size_t>(count);
    const int width = systemTextWidth(std::string_view(text ? text : "", n));
    const DWORD we = windowExt(), ve = viewportExt();
    return MAKELONG(static_cast<WORD>(toLogical(width, LOWORD(we), LOWORD(ve))),
                    static_cast<WORD>(toLogical(systemFontHeight(), HIWORD(we), HIWORD(ve))));
}

}  // namespace gdi
