// Looking up a row of the input field table.
#include "model/input_fields.h"

namespace vornak {

const TInputField* FindInputField(std::string_view key) {
    for (const TInputField& f : kInputFields)
        if (f.Key == key) return &f;
    return nullptr;
}

}  // namespace vornak
