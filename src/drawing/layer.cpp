// The stamp layer beside LayerDefs.
#include "drawing/layer.h"

namespace vornak {

namespace {

// The stamp layer's definition, kept outside LayerDefs.
constexpr TLayerDef kStampLayer = {"PECAT", 1, "CONTINUOUS", 2, Rgb(200, 0, 0)};

}  // namespace

// Indices inside LayerDefs come first, so lyPecat is reached only when it lies outside that range.
const TLayerDef* FindLayerDef(std::int32_t layer) {
    if (layer >= 0 && layer < static_cast<std::int32_t>(LayerDefs.size()))
        return &LayerDefs[static_cast<std::size_t>(layer)];
    if (layer == lyPecat) return &kStampLayer;
    return nullptr;
}

}  // namespace vornak
