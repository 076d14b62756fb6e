#include "game/level/FloatText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>

namespace trelis {

namespace {

__extension__ typedef unsigned __int128 Wide;

// The decimal exponents the integer path covers: below the first, ten to the power of
// (5 - exponent) times a float's 24-bit significand no longer fits in 128 bits.
constexpr int lowestExponent = -26;

// 10^k for k from lowestExponent to 39 as the nearest doubles. No float equals one of them
// unless it is that power exactly, so comparing a float with them compares it with the power.
constexpr std::array<double, 66> powersOfTen{
    1e-26, 1e-25, 1e-24, 1e-23, 1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16,
    1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,
    1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,   1e5,   1e6,
    1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,
    1e18,  1e19,  1e20,  1e21,  1e22,  1e23,  1e24,  1e25,  1e26,  1e27,  1e28,
    1e29,  1e30,  1e31,  1e32,  1e33,  1e34,  1e35,  1e36,  1e37,  1e38,  1e39};

double powerOfTen(int exponent) {
    return powersOfTen[static_cast<std::size_t>(exponent - lowestExponent)];
}

// 10^k exactly, for k up to 38.
constexpr Wide wideTen(int exponent) {
    Wide power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

constexpr std::array<Wide, 39> widePowersOfTen = [] {
    std::array<Wide, 39> powers{};
    for (int k = 0; k < 39; ++k)
        powers[static_cast<std::size_t>(k)] = wideTen(k);
    return powers;
}();

Wide wideTenTo(int exponent) {
    return widePowersOfTen[static_cast<std::size_t>(exponent)];
}

// numerator / denominator rounded half to even, as printf rounds the exact value.
Wide divideRounded(Wide numerator, Wide denominator) {
    Wide quotient = numerator / denominator;
    const Wide twice = 2 * (numerator - quotient * denominator);
    if (twice > denominator || (twice == denominator && (quotient & 1) != 0))
        ++quotient;
    return quotient;
}

// value / 2^shift rounded half to even, for a shift from 1 to the width of Number less one.
template <typename Number> Number shiftRounded(Number value, int shift) {
    Number quotient = value >> shift;
    const Number rest = value - (quotient << shift);
    const Number half = Number(1) << (shift - 1);
    if (rest > half || (rest == half && (quotient & 1) != 0))
        ++quotient;
    return quotient;
}

constexpr std::array<std::uint64_t, 10> narrowPowersOfTen{
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// A whole number below a million in decimal.
char* writeWhole(char* out, std::uint32_t whole) {
    int length = 1;
    while (length < 6 && whole >= narrowPowersOfTen[static_cast<std::size_t>(length)])
        ++length;
    char* const end = out + length;
    for (char* digit = end; digit != out; whole /= 10)
        *--digit = static_cast<char>('0' + whole % 10);
    return end;
}

char* writeExponent(char* out, int exponent) {
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    *out++ = static_cast<char>('0' + magnitude / 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
    return out;
}

} // namespace

char* writeFloatText(char* out, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    if ((bits >> 31) != 0)
        *out++ = '-';
    const std::uint32_t field = (bits >> 23) & 0xffu;
    const std::uint32_t fraction = bits & 0x7fffffu;
    if (field == 0 && fraction == 0) {
        *out++ = '0';
        return out;
    }
    // magnitude = significand * 2^binary, with 2^(binary + 23) <= magnitude < 2^(binary + 24).
    const std::uint64_t significand = fraction | (1u << 23);
    const int binary = static_cast<int>(field) - 150;
    // Whole numbers below a million are written as they are.
    if (binary < 0 && binary > -24 && (significand & ((std::uint64_t(1) << -binary) - 1)) == 0)
        if (const std::uint64_t whole = significand >> -binary; whole < 1000000)
            return writeWhole(out, static_cast<std::uint32_t>(whole));

    const double magnitude = std::bit_cast<float>(bits & 0x7fffffffu);
    if (magnitude < powerOfTen(lowestExponent))
        return std::to_chars(out, out + maxFloatTextLength, magnitude, std::chars_format::general,
                             6)
            .ptr;
    // floor(log10(magnitude)) is floor(log10(2^(binary + 23))) or one more.
    int exponent = std::max(((binary + 23) * 1233) >> 12, lowestExponent);
    exponent += magnitude >= powerOfTen(exponent + 1) ? 1 : 0;

    // The six significant digits: magnitude * 10^(5 - exponent), rounded. From 1e-4 to 1e6
    // the product fits in 64 bits.
    std::uint64_t six;
    if (exponent >= -4 && exponent <= 5) {
        six = shiftRounded(significand * narrowPowersOfTen[static_cast<std::size_t>(5 - exponent)],
                           -binary);
    } else if (exponent <= 5) {
        six = static_cast<std::uint64_t>(
            shiftRounded(Wide(significand) * wideTenTo(5 - exponent), -binary));
    } else {
        const Wide numerator = binary >= 0 ? Wide(significand) << binary : Wide(significand);
        const Wide denominator =
            binary >= 0 ? wideTenTo(exponent - 5) : wideTenTo(exponent - 5) << -binary;
        six = static_cast<std::uint64_t>(divideRounded(numerator, denominator));
    }
    if (six == 1000000) {
        six = 100000;
        ++exponent;
    }

    char text[6];
    for (int i = 5; i >= 0; --i) {
        text[i] = static_cast<char>('0' + six % 10);
        six /= 10;
    }
    int length = 6;
    while (text[length - 1] == '0')
        --length;

    if (exponent < -4 || exponent >= 6) {
        *out++ = text[0];
        if (length > 1) {
            *out++ = '.';
            for (int i = 1; i < length; ++i)
                *out++ = text[i];
        }
        return writeExponent(out, exponent);
    }
    if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        for (int i = -1; i > exponent; --i)
            *out++ = '0';
        for (int i = 0; i < length; ++i)
            *out++ = text[i];
        return out;
    }
    for (int i = 0; i <= exponent; ++i)
        *out++ = text[i];
    if (length > exponent + 1) {
        *out++ = '.';
        for (int i = exponent + 1; i < length; ++i)
            *out++ = text[i];
    }
    return out;
}

} // namespace trelis
