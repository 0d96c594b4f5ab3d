#include "platform/render/spans.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define DOTLINK_AVX2_SPANS 1
#endif

namespace platform::render {

namespace {

// (t + (t >> 8)) >> 8 in every 16-bit lane, as Div255 finishes after adding its rounding
// term: the same as t * 257 >> 16, one multiply.
#if defined(__SSE2__)
__m128i Div255Lanes(__m128i t) {
    return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
}

// Every pixel's opacity channel set: the buffer is opaque.
const __m128i kOpaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
#endif

#if DOTLINK_AVX2_SPANS
// Processors with AVX2 take eight pixels a step in the same integer arithmetic as below, so the
// pixels come out the same whichever path paints them. Each returns the pixels it painted.
const bool kWide = __builtin_cpu_supports("avx2");

__attribute__((target("avx2"))) int BlendSpanWide(std::uint8_t* p, int n, unsigned r, unsigned g,
                                                  unsigned b, unsigned keep) {
    const __m256i add =
        _mm256_setr_epi16(static_cast<short>(r), static_cast<short>(g), static_cast<short>(b), 0,
                          static_cast<short>(r), static_cast<short>(g), static_cast<short>(b), 0,
                          static_cast<short>(r), static_cast<short>(g), static_cast<short>(b), 0,
                          static_cast<short>(r), static_cast<short>(g), static_cast<short>(b), 0);
    const __m256i scale = _mm256_set1_epi16(static_cast<short>(keep));
    const __m256i zero = _mm256_setzero_si256(), m257 = _mm256_set1_epi16(257);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    int done = 0;
    for (; n - done >= 8; done += 8, p += 32) {
        __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        __m256i lo = _mm256_unpacklo_epi8(pixels, zero), hi = _mm256_unpackhi_epi8(pixels, zero);
        lo = _mm256_mulhi_epu16(_mm256_add_epi16(add, _mm256_mullo_epi16(lo, scale)), m257);
        hi = _mm256_mulhi_epu16(_mm256_add_epi16(add, _mm256_mullo_epi16(hi, scale)), m257);
        __m256i out = _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), out);
    }
    return done;
}

// Pixels in 16-bit lanes blended towards `ink` by coverage times strength, as BlendCoverage.
__attribute__((target("avx2"), always_inline)) inline __m256i BlendLanes(__m256i dst, __m256i cover,
                                                                         __m256i ink,
                                                                         __m256i strength) {
    const __m256i round = _mm256_set1_epi16(128), full = _mm256_set1_epi16(255);
    const __m256i m257 = _mm256_set1_epi16(257);
    __m256i a =
        _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(cover, strength), round), m257);
    __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(ink, a),
                                 _mm256_mullo_epi16(dst, _mm256_sub_epi16(full, a)));
    return _mm256_mulhi_epu16(_mm256_add_epi16(t, round), m257);
}

__attribute__((target("avx2"))) int BlendCoverageWide(std::uint8_t* p, const std::uint8_t* c, int n,
                                                      Rgba8 color) {
    const short r = color.r, g = color.g, b = color.b;
    const __m256i ink = _mm256_setr_epi16(r, g, b, 0, r, g, b, 0, r, g, b, 0, r, g, b, 0);
    const __m256i strength = _mm256_set1_epi16(color.a);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const __m256i solid =
        _mm256_set1_epi32(static_cast<int>(0xff000000u | color.r | color.g << 8 | color.b << 16));
    // Each pixel's coverage spread over its four channels.
    const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4,
                                            4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7);
    int done = 0;
    for (; n - done >= 8; done += 8, p += 32, c += 8) {
        long long eight;
        std::memcpy(&eight, c, 8);
        if (eight == 0) continue;
        if (eight == -1 && color.a == 255) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), solid);
            continue;
        }
        // Pixels 0-3 spread in the low half, 4-7 in the high half, as the pixels lie.
        __m256i cover = _mm256_shuffle_epi8(_mm256_set1_epi64x(eight), spread);
        __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        __m256i lo = BlendLanes(_mm256_unpacklo_epi8(pixels, zero),
                                _mm256_unpacklo_epi8(cover, zero), ink, strength);
        __m256i hi = BlendLanes(_mm256_unpackhi_epi8(pixels, zero),
                                _mm256_unpackhi_epi8(cover, zero), ink, strength);
        __m256i out = _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), out);
    }
    return done;
}

// Whole runs of one opaque pixel, 32 bytes a store: the interiors of shapes are most of what a
// frame stores, and the stores are what fills take their time on.
__attribute__((target("avx2"))) int FillSpanWide(std::uint8_t* p, int n, std::uint32_t pixel) {
    const __m256i eight = _mm256_set1_epi32(static_cast<int>(pixel));
    int done = 0;
    for (; n - done >= 16; done += 16, p += 64) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), eight);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + 32), eight);
    }
    if (n - done >= 8) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), eight);
        done += 8;
    }
    return done;
}
#endif

}  // namespace

void BlendSpan(std::uint8_t* row, int from, int to, Rgba8 color, int alpha) {
    if (from >= to || alpha <= 0) return;
    const unsigned keep = 255 - static_cast<unsigned>(alpha);
    const unsigned r = color.r * static_cast<unsigned>(alpha) + 128;
    const unsigned g = color.g * static_cast<unsigned>(alpha) + 128;
    const unsigned b = color.b * static_cast<unsigned>(alpha) + 128;
    std::uint8_t* __restrict p = row + from * 4;
    int n = to - from;
#if defined(__SSE2__)
    // In 16-bit lanes, two pixels a register: the sums stay below 65536 (255 * 255 + 128 at
    // most), so four pixels take two multiplies and adds.
    const __m128i add =
        _mm_setr_epi16(static_cast<short>(r), static_cast<short>(g), static_cast<short>(b), 0,
                       static_cast<short>(r), static_cast<short>(g), static_cast<short>(b), 0);
    const __m128i scale = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i zero = _mm_setzero_si128();
#if DOTLINK_AVX2_SPANS
    if (kWide) {
        int done = BlendSpanWide(p, n, r, g, b, keep);
        p += done * 4;
        n -= done;
    }
#endif
    for (; n >= 4; n -= 4, p += 16) {
        __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i lo = _mm_unpacklo_epi8(pixels, zero), hi = _mm_unpackhi_epi8(pixels, zero);
        lo = Div255Lanes(_mm_add_epi16(add, _mm_mullo_epi16(lo, scale)));
        hi = Div255Lanes(_mm_add_epi16(add, _mm_mullo_epi16(hi, scale)));
        __m128i out = _mm_or_si128(_mm_packus_epi16(lo, hi), kOpaque);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), out);
    }
#endif
    for (int x = 0; x < n; ++x) {
        unsigned tr = r + p[4 * x] * keep;
        unsigned tg = g + p[4 * x + 1] * keep;
        unsigned tb = b + p[4 * x + 2] * keep;
        p[4 * x] = static_cast<std::uint8_t>((tr + (tr >> 8)) >> 8);
        p[4 * x + 1] = static_cast<std::uint8_t>((tg + (tg >> 8)) >> 8);
        p[4 * x + 2] = static_cast<std::uint8_t>((tb + (tb >> 8)) >> 8);
        p[4 * x + 3] = 255;
    }
}

void FillSpan(std::uint8_t* row, int from, int to, Rgba8 color) {
    if (from >= to) return;
    if (color.a == 255) {
        // Sixteen pixels at a time: fixed-size copies the compiler turns into a few wide stores.
        const std::uint8_t pixel[4] = {color.r, color.g, color.b, 255};
        std::uint8_t block[64];
        for (int i = 0; i < 64; i += 4)
            std::memcpy(block + i, pixel, 4);
        std::uint8_t* p = row + from * 4;
        int count = to - from;
#if DOTLINK_AVX2_SPANS
        if (kWide) {
            int done = FillSpanWide(p, count, 0xff000000u | color.r | color.g << 8 | color.b << 16);
            p += done * 4;
            count -= done;
        }
#endif
        for (; count >= 16; count -= 16, p += 64)
            std::memcpy(p, block, 64);
        for (; count > 0; --count, p += 4)
            std::memcpy(p, pixel, 4);
        return;
    }
    BlendSpan(row, from, to, color, color.a);
}

void BlendCoverage(std::uint8_t* pixels, const std::uint8_t* coverage, int count, Rgba8 color) {
    const unsigned r = color.r, g = color.g, b = color.b, opacity = color.a;
    std::uint8_t* __restrict p = pixels;
    const std::uint8_t* __restrict c = coverage;
    int n = count;
#if defined(__SSE2__)
    // Four pixels a step: each pixel's coverage spread over its four channels, then in 16-bit
    // lanes as in BlendSpan, the opacity worked out per lane.
    // Built in a register, not from bytes stored apiece: a vector loaded from narrower stores
    // just made waits for them, which costs the few pixels of an edge more than blending them.
    const __m128i ink =
        _mm_set1_epi64x(static_cast<long long>(r | g << 16) | static_cast<long long>(b) << 32);
    const __m128i strength = _mm_set1_epi16(static_cast<short>(opacity));
    const __m128i round = _mm_set1_epi16(128);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i zero = _mm_setzero_si128();
    auto blend = [&](__m128i dst, __m128i cover) {
        __m128i a = Div255Lanes(_mm_add_epi16(_mm_mullo_epi16(cover, strength), round));
        __m128i t =
            _mm_add_epi16(_mm_mullo_epi16(ink, a), _mm_mullo_epi16(dst, _mm_sub_epi16(full, a)));
        return Div255Lanes(_mm_add_epi16(t, round));
    };
    const __m128i solid = _mm_set1_epi32(static_cast<int>(0xff000000u | r | g << 8 | b << 16));
    auto four = [&](std::uint8_t* at, const std::uint8_t* from) {
        int bytes;
        std::memcpy(&bytes, from, 4);
        __m128i cover = _mm_cvtsi32_si128(bytes);
        cover = _mm_unpacklo_epi8(cover, cover);
        cover = _mm_unpacklo_epi16(cover, cover);  // c0 x4, c1 x4, c2 x4, c3 x4
        __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        __m128i lo = blend(_mm_unpacklo_epi8(pixels, zero), _mm_unpacklo_epi8(cover, zero));
        __m128i hi = blend(_mm_unpackhi_epi8(pixels, zero), _mm_unpackhi_epi8(cover, zero));
        __m128i out = _mm_or_si128(_mm_packus_epi16(lo, hi), kOpaque);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), out);
    };
#if DOTLINK_AVX2_SPANS
    if (kWide) {
        int done = BlendCoverageWide(p, c, n, color);
        p += done * 4;
        c += done;
        n -= done;
    }
#endif
    // Glyphs are mostly empty or solid: sixteen pixels alike are skipped or stored whole, as
    // blending would leave or paint them.
    for (; n >= 16; n -= 16, p += 64, c += 16) {
        __m128i cover = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(cover, zero)) == 0xffff) continue;
        if (opacity == 255 &&
            _mm_movemask_epi8(_mm_cmpeq_epi8(cover, _mm_set1_epi8(-1))) == 0xffff) {
            for (int i = 0; i < 4; ++i)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16 * i), solid);
            continue;
        }
        for (int i = 0; i < 4; ++i)
            four(p + 16 * i, c + 4 * i);
    }
    for (; n >= 4; n -= 4, p += 16, c += 4)
        four(p, c);
#endif
    for (int x = 0; x < n; ++x) {
        unsigned ta = opacity * c[x] + 128;
        unsigned a = (ta + (ta >> 8)) >> 8;
        unsigned keep = 255 - a;
        unsigned tr = r * a + p[4 * x] * keep + 128;
        unsigned tg = g * a + p[4 * x + 1] * keep + 128;
        unsigned tb = b * a + p[4 * x + 2] * keep + 128;
        p[4 * x] = static_cast<std::uint8_t>((tr + (tr >> 8)) >> 8);
        p[4 * x + 1] = static_cast<std::uint8_t>((tg + (tg >> 8)) >> 8);
        p[4 * x + 2] = static_cast<std::uint8_t>((tb + (tb >> 8)) >> 8);
        p[4 * x + 3] = 255;
    }
}

}  // namespace platform::render
