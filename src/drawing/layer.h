// Layers beyond the fixed LayerDefs: the stamp of a design that fails a check. It has a layer of its
// own so that CAD users can find, print or switch it on its own, but it is named in a DXF layer
// table only when a drawing uses it, so the files of a passing design stay as they were.
#pragma once

#include <cstdint>

#include "drawing/drawing.h"

namespace vornak {

inline constexpr std::int32_t lyPecat = 12;

// The definition of a layer index: an entry of LayerDefs, the stamp's, or nullptr when unknown.
const TLayerDef* FindLayerDef(std::int32_t layer);

}  // namespace vornak
