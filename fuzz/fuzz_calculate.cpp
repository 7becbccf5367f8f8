// Arbitrary numbers (NaN, infinities, huge and tiny values included) in every field of the input:
// the calculation must terminate and never crash or trip a sanitizer.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "calc/calculate.h"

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
    in.Tip = b.Byte() % 4;
    in.Metoda = b.Byte() % 4;
    for (double* f :
         {&in.B,     &in.L,       &in.H,      &in.B1,      &in.L1,        &in.H1,      &in.H0,  &in.Bt,
          &in.Lt,    &in.Bc,      &in.Lc,     &in.Df,      &in.GamaZasip, &in.GamaBet, &in.Fyk, &in.GamaC,
          &in.GamaS, &in.AlfaCC,  &in.Cnom,   &in.SMax,    &in.SMin,      &in.SigmaRd, &in.FiK, &in.Ck,
          &in.Cu,    &in.GamaTla, &in.GamaFi, &in.GamaCef, &in.GamaCu,    &in.GamaRv,  &in.Es,  &in.NiTla,
          &in.SDop,  &in.GamaG,   &in.GamaF,  &in.Wk})
        *f = b.Number(*f);
    in.Beton = b.Int();
    in.MinFi = b.Int();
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
