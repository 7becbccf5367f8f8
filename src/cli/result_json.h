// The result record as JSON, for scripts and regression checks.
#pragma once

#include <nlohmann/json.hpp>

#include "calc/result.h"

namespace vornak {

nlohmann::ordered_json ResultToJson(const TCalcResult& result);

}  // namespace vornak
