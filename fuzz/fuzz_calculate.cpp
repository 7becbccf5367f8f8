// Arbitrary values (NaN, infinities, huge and tiny numbers, raw text bytes) in every field of the input:
// the calculation must terminate and never crash or trip a sanitizer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "calc/calculate.h"
#include "model/input_fields.h"

namespace {

class Bytes {
  public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // Half of the draws pick a plausible value near the example, so the fuzzer gets past the
    // validation and into the sections; the other half take the raw bits.
    double Number(double typical) {
        const std::uint8_t mode = Byte();
        if (mode < 128) return typical * (0.05 + mode / 32.0);
        double v;
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = (bits << 8) | Byte();
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    int Int() { return static_cast<std::int8_t>(Byte()); }
    // Up to seven raw bytes: markup, control characters and broken UTF-8 reach the report.
    std::string Text() {
        std::string t;
        for (int n = Byte() % 8; n > 0; --n)
            t += static_cast<char>(Byte());
        return t;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vornak;
    Bytes b(data, size);
    TVornakInput in;
    SetExampleData(in);
    for (const TInputField& f : kInputFields) {
        switch (f.Kind) {
            case TFieldKind::Text:
                in.*(f.Text) = b.Text();
                break;
            case TFieldKind::Integer:
                f.SetInteger(in, b.Int());
                break;
            case TFieldKind::Number:
                in.*(f.Number) = b.Number(in.*(f.Number));
                break;
        }
    }
    in.NumLC = b.Int();
    for (TLoadCase& lc : in.LC) {
        lc.N = b.Number(1000);
        lc.Mx = b.Number(100) - b.Number(100);
        lc.My = b.Number(100) - b.Number(100);
    }
    TCalcResult result;
    TReport report;
    Calculate(in, result, report);
    (void)report.AsText();
    return 0;
}
