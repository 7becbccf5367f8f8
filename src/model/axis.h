// The two directions in plan: x along the footing's length B, y along its width L.
#pragma once

namespace vornak {

// The values are the letters the report prints for a direction.
enum TAxis : char { axX = 'x', axY = 'y' };

}  // namespace vornak
