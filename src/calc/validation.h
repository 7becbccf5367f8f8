// The input check before the calculation: every message that applies, in a fixed order, each with
// the fields and the combination it is about, so the window can point at them without reading
// the text.
#pragma once

#include <string>
#include <vector>

#include "calc/input_message.h"
#include "model/input.h"

namespace vornak {

std::vector<TInputMessage> CheckInput(const TVornakInput& in);

// The texts of CheckInput, each ended by CR LF; empty when the input may be calculated.
std::string ValidateInput(const TVornakInput& in);
std::string MessagesText(const std::vector<TInputMessage>& messages);

}  // namespace vornak
