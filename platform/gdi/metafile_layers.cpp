// The layers marked while a metafile is recorded, kept beside its shared
// bytes (so every copy of the handle has them) and gone with them.
#include <map>
#include <memory>
#include <utility>

#include "gdi/metafile.h"
#include "gdi/metafile_dc.h"

namespace gdi {
namespace {

using Layers = std::map<const std::vector<uint8_t>*, std::vector<LayerMark>>;

// Never destroyed: metafiles held by other statics go after it at exit.
Layers& layersByBytes() {
    static Layers* table = new Layers;
    return *table;
}

// The bytes of a recorded metafile; their marks leave the table with them.
struct Recorded {
    std::vector<uint8_t> bytes;
    ~Recorded() { layersByBytes().erase(&bytes); }
};

}  // namespace

void beginMetafileLayer(HDC recording, std::string_view name) {
    if (auto* recorder = dynamic_cast<MetafileDC*>(lookupDC(recording)))
        recorder->beginLayer(std::string(name));
}

std::shared_ptr<const std::vector<uint8_t>> recordedBytes(std::vector<uint8_t> bytes,
                                                          std::vector<LayerMark> layers) {
    auto recorded = std::make_shared<Recorded>(Recorded{std::move(bytes)});
    if (!layers.empty()) layersByBytes()[&recorded->bytes] = std::move(layers);
    return {recorded, &recorded->bytes};
}

std::vector<LayerMark> metafileLayers(HMETAFILE mf) {
    const auto bytes = sharedMetafileBytes(mf);
    if (!bytes) return {};
    const auto it = layersByBytes().find(bytes.get());
    return it == layersByBytes().end() ? std::vector<LayerMark>{} : it->second;
}

}  // namespace gdi
