// Arbitrary values in every field of the input, drawn from the field table over the whole range of
// the field's type (NaN, infinities, huge and tiny numbers, every 32-bit integer, raw text bytes),
// with many draws kept inside the ranges the validation accepts so that the sections and drawings
// are reached: the calculation, the report and the three drawings must terminate, never crash or
// trip a sanitizer, and give only finite numbers for input that passed validation.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "calc/bending.h"
#include "fuzz_support.h"
#include "model/input_fields.h"

namespace {

using namespace vornak;

class Bytes {
  public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint64_t Bits(int bytes) {
        std::uint64_t bits = 0;
        for (int i = 0; i < bytes; ++i)
            bits = (bits << 8) | Byte();
        return bits;
    }
    // A fraction in [0, 1] with 16 bits of resolution; the ends are reached exactly.
    double Fraction() { return static_cast<double>(Bits(2)) / 65535.0; }

    // Within [lo, hi] most of the time (the ends included), otherwise near the typical value or
    // any 64-bit pattern at all.
    double Number(double typical, double lo, double hi) {
        const std::uint8_t mode = Byte();
        if (mode < 96 && lo < hi) return lo + (hi - lo) * Fraction();
        if (mode < 112 && lo < hi) return (mode & 1) != 0 ? hi : lo;
        if (mode < 192) return typical * (0.05 + (mode - 112) / 16.0);
        double v;
        const std::uint64_t bits = Bits(8);
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // A small value most of the time, otherwise any 32-bit integer.
    int Int(int small_lo, int small_hi) {
        const std::uint8_t mode = Byte();
        if (mode < 192)
            return small_lo + static_cast<int>(Byte() % static_cast<unsigned>(small_hi - small_lo + 1));
        return static_cast<int>(static_cast<std::uint32_t>(Bits(4)));
    }
    // Up to 255 raw bytes: markup, control characters, '|' and broken UTF-8 reach the report and
    // the drawings.
    std::string Text() {
        std::string t;
        for (int n = Byte(); n > 0; --n)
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
    Bytes b(data, size);
    TVornakInput in;
    SetExampleData(in);
    for (const TInputField& f : kInputFields) {
        switch (f.Kind) {
            case TFieldKind::Text:
                in.*(f.Text) = b.Text();
                break;
            case TFieldKind::Integer:
                // Codes and class indices a little beyond their tables, bar diameters up to 45 mm.
                f.SetInteger(in, f.Key == "MinFi" ? b.Int(0, 45) : b.Int(-2, 10));
                break;
            case TFieldKind::Number: {
                const bool ranged = f.Bound.Checked();
                // Fields with rules of their own: spacings, cover and dimensions near their limits.
                double lo = ranged ? f.Bound.Min : 0, hi = ranged ? f.Bound.Max : 2 * in.*(f.Number);
                if (f.Key == "SMin" || f.Key == "SMax") lo = 40, hi = 400;
                if (f.Key == "Cnom") lo = 15, hi = 160;
                if (ranged && f.Bound.Min == -f.Bound.Max) lo = 0, hi = 4 * in.*(f.Number);
                in.*(f.Number) = b.Number(in.*(f.Number), lo, hi);
                break;
            }
        }
    }
    in.NumLC = b.Int(-1, 31);
    for (TLoadCase& lc : in.LC) {
        lc.Naziv = b.Text();
        lc.N = b.Number(1000, 0, 1e6);
        lc.Mx = b.Number(100, -1e6, 1e6);
        lc.My = b.Number(100, -1e6, 1e6);
    }
    fuzz::Exercise(in);
    return 0;
}
