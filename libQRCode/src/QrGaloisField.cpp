/*
 * Builds the logarithm tables of the field and uses them to multiply out one generator polynomial
 * for each listed codeword count. Each constant is computed from those defined above it, so the
 * order of definitions matters. Other code reaches the results through two array references and a
 * lookup by count.
 */
#include "QrGaloisField.h"

#include <cstddef>

namespace com {
namespace veskora {
namespace qrcode {

namespace {

// log[0] stays 0, the same as log[1], although zero has no logarithm. Users of the table must
// therefore test for zero first.
struct GaloisTables {
    uint16_t log[256];
    uint8_t alpha[256];
};

constexpr GaloisTables MakeGaloisTables() {
    GaloisTables t{};
    uint32_t value = 1;
    for (uint32_t i = 0; i < 255; ++i) {
        t.alpha[i] = static_cast<uint8_t>(value);
        t.log[value] = static_cast<uint16_t>(i);
        // Doubling multiplies by a. When bit 8 appears, the polynomial is subtracted by XOR: 128
        // becomes 256, then 256 ^ 0x11D = 29, so alpha[8] is 29.
        value <<= 1;
        if (value & 0x100)
            value ^= 0x11D;
    }
    t.alpha[255] = 1;
    return t;
}

constexpr GaloisTables kGalois = MakeGaloisTables();

// Multiplies by adding logarithms: 2 times 128 gives 1 + 7 = 8, and alpha[8] is 29. The sum can
// reach 508, hence the modulo 255.
constexpr uint8_t Multiply(uint8_t a, uint8_t b) {
    if (a == 0 || b == 0)
        return 0;
    return kGalois.alpha[(kGalois.log[a] + kGalois.log[b]) % 255];
}

template <size_t N>
struct Generator {
    uint8_t v[N];
};

// Multiplies out (x - a^0)(x - a^1)...(x - a^(N-1)) in value form, then
// keeps the exponents of the coefficients below the leading one.
template <size_t N>
constexpr Generator<N> MakeGenerator() {
    // Coefficients are held highest power first, and the leading 1 never changes.
    uint8_t coefficient[N + 1] = {1};
    for (size_t i = 0; i < N; ++i) {
        const uint8_t root = kGalois.alpha[i];
        // The new lowest coefficient is computed first, while coefficient[i] still has its old
        // value. Subtraction is XOR in this field, so the minus signs vanish.
        coefficient[i + 1] = Multiply(coefficient[i], root);
        // Running downward keeps coefficient[j - 1] unchanged until it has been used. After two
        // rounds the array holds 1, 3, 2, which is x^2 + 3x + 2.
        for (size_t j = i; j > 0; --j)
            coefficient[j] ^= Multiply(coefficient[j - 1], root);
    }
    Generator<N> g{};
    // A Reed-Solomon generator has no zero coefficient, so each logarithm here is defined, and at
    // most 254 fits in a byte.
    for (size_t j = 0; j < N; ++j)
        g.v[j] = static_cast<uint8_t>(kGalois.log[coefficient[j + 1]]);
    return g;
}

// The size is a template argument, so each count needs its own constant.
constexpr auto sbyCorrectionTable7 = MakeGenerator<7>();
constexpr auto sbyCorrectionTable10 = MakeGenerator<10>();
constexpr auto sbyCorrectionTable13 = MakeGenerator<13>();
constexpr auto sbyCorrectionTable15 = MakeGenerator<15>();
constexpr auto sbyCorrectionTable16 = MakeGenerator<16>();
constexpr auto sbyCorrectionTable17 = MakeGenerator<17>();
constexpr auto sbyCorrectionTable18 = MakeGenerator<18>();
constexpr auto sbyCorrectionTable20 = MakeGenerator<20>();
constexpr auto sbyCorrectionTable22 = MakeGenerator<22>();
constexpr auto sbyCorrectionTable24 = MakeGenerator<24>();
constexpr auto sbyCorrectionTable26 = MakeGenerator<26>();
constexpr auto sbyCorrectionTable28 = MakeGenerator<28>();
constexpr auto sbyCorrectionTable30 = MakeGenerator<30>();
constexpr auto sbyCorrectionTable32 = MakeGenerator<32>();
constexpr auto sbyCorrectionTable34 = MakeGenerator<34>();
constexpr auto sbyCorrectionTable36 = MakeGenerator<36>();
constexpr auto sbyCorrectionTable40 = MakeGenerator<40>();
constexpr auto sbyCorrectionTable42 = MakeGenerator<42>();
constexpr auto sbyCorrectionTable44 = MakeGenerator<44>();
constexpr auto sbyCorrectionTable46 = MakeGenerator<46>();
constexpr auto sbyCorrectionTable48 = MakeGenerator<48>();
constexpr auto sbyCorrectionTable50 = MakeGenerator<50>();
constexpr auto sbyCorrectionTable52 = MakeGenerator<52>();
constexpr auto sbyCorrectionTable54 = MakeGenerator<54>();
constexpr auto sbyCorrectionTable56 = MakeGenerator<56>();
constexpr auto sbyCorrectionTable58 = MakeGenerator<58>();
constexpr auto sbyCorrectionTable60 = MakeGenerator<60>();
constexpr auto sbyCorrectionTable62 = MakeGenerator<62>();
constexpr auto sbyCorrectionTable64 = MakeGenerator<64>();
constexpr auto sbyCorrectionTable66 = MakeGenerator<66>();
constexpr auto sbyCorrectionTable68 = MakeGenerator<68>();

// The pointer carries no length; count is also the number of exponents behind it.
struct CorrectionEntry {
    uint32_t count;
    const uint8_t* generator;
};

// Each count must equal the size of the generator beside it. A new count needs a constant above
// and an entry here.
constexpr CorrectionEntry kCorrectionTables[] = {
    {7, sbyCorrectionTable7.v},   {10, sbyCorrectionTable10.v}, {13, sbyCorrectionTable13.v},
    {15, sbyCorrectionTable15.v}, {16, sbyCorrectionTable16.v}, {17, sbyCorrectionTable17.v},
    {18, sbyCorrectionTable18.v}, {20, sbyCorrectionTable20.v}, {22, sbyCorrectionTable22.v},
    {24, sbyCorrectionTable24.v}, {26, sbyCorrectionTable26.v}, {28, sbyCorrectionTable28.v},
    {30, sbyCorrectionTable30.v}, {32, sbyCorrectionTable32.v}, {34, sbyCorrectionTable34.v},
    {36, sbyCorrectionTable36.v}, {40, sbyCorrectionTable40.v}, {42, sbyCorrectionTable42.v},
    {44, sbyCorrectionTable44.v}, {46, sbyCorrectionTable46.v}, {48, sbyCorrectionTable48.v},
    {50, sbyCorrectionTable50.v}, {52, sbyCorrectionTable52.v}, {54, sbyCorrectionTable54.v},
    {56, sbyCorrectionTable56.v}, {58, sbyCorrectionTable58.v}, {60, sbyCorrectionTable60.v},
    {62, sbyCorrectionTable62.v}, {64, sbyCorrectionTable64.v}, {66, sbyCorrectionTable66.v},
    {68, sbyCorrectionTable68.v},
};

}  // namespace

// These are references to the constant arrays, so nothing is copied and the length 256 stays part
// of the type.
const uint16_t (&swTransTable)[256] = kGalois.log;
const uint8_t (&sbyAlphaTable)[256] = kGalois.alpha;

// The result points into static storage and must not be freed. A count without an entry, such as
// 8, gives null, so check before use.
const uint8_t* GetCorrectionTable(uint32_t wCount) {
    for (const CorrectionEntry& entry : kCorrectionTables)
        if (entry.count == wCount)
            return entry.generator;
    return nullptr;
}

}  // namespace qrcode
}  // namespace veskora
}  // namespace com
