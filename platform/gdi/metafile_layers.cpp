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
// Made in place from the recorder's vector: the destructor leaves Recorded
// no move, and a copy of a whole picture costs a page fault every 4 KB.
struct Recorded {
    explicit Recorded(std::vector<uint8_t> recorded) : bytes(std::move(recorded)) {}
    Recorded(const Recorded&) = delete;
    Recorded& operator=(const Recorded&) = delete;
    ~Recorded() { layersByBytes().erase(&bytes); }

    std::vector<uint8_t> bytes;
};

}  // namespace

void beginMetafileLayer(HDC recording, std::string_view name) {
    if (auto* recorder = dynamic_cast<MetafileDC*>(lookupDC(recording)))
        recorder->beginLayer(std::string(name));
}

std::shared_ptr<const std::vector<uint8_t>> recordedBytes(std::vector<uint8_t> bytes,
                                                          std::vector<LayerMark> layers) {
    auto recorded = std::make_shared<Recorded>(std::move(bytes));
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
