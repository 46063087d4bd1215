// The search for the closest pixel format, on made-up displays: what a request asks for, and what is kept
// and given up when a display lacks it. (The real display's answer is checked in gl/pixel_format_gl_test.)
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/src/gl_format.h"

using namespace platform;
using native::GlFormat;

namespace platform::native {
// gtest finds PrintTo in GlFormat's namespace, so a failed EXPECT_EQ prints each field rather than
// raw bytes.
void PrintTo(const GlFormat& f, std::ostream* out) {
    *out << "{colour " << f.colour << ", alpha " << f.alpha << ", depth " << f.depth << ", stencil " << f.stencil
         << ", accum " << f.accum << ", double " << f.double_buffer << ", stereo " << f.stereo << "}";
}
}  // namespace platform::native

namespace {

// A display's visuals; a format is available when one visual has at least its sizes, with its buffering
// and stereo as asked.
struct Display {
    std::vector<GlFormat> visuals;

    // Used as the predicate passed to closest_format: each size is a minimum, buffering and stereo
    // must match exactly, and an empty list of visuals accepts nothing.
    bool operator()(const GlFormat& format) const {
        for (const GlFormat& v : visuals) {
            if (v.colour >= format.colour && v.alpha >= format.alpha && v.depth >= format.depth &&
                v.stencil >= format.stencil && v.accum >= format.accum && v.double_buffer == format.double_buffer &&
                v.stereo == format.stereo) {
                return true;
            }
        }
        return false;
    }
};

// Always double-buffered; the fields run colour, alpha, depth, stencil, accum, double buffer,
// stereo, as in PrintTo.
GlFormat format(int colour, int alpha, int depth, int stencil, int accum, int stereo = 0) {
    return GlFormat{colour, alpha, depth, stencil, accum, true, stereo};
}

struct SearchCase {
    const char* name;
    Display display;
    GlFormat request;
    GlFormat granted;
};

TEST(ClosestFormat, OnlyWhatTheDisplayLacksIsGivenUp) {
    // In "32-bit depth only without stencil" the request wants both 32-bit depth and stencil,
    // which no visual has together, so the search keeps the stencil and gives depth down to 24; in
    // "a whole buffer before a wider one" it keeps alpha and takes depth 16 over depth 24 without
    // alpha.
    const SearchCase cases[] = {
        {"everything offered", {{format(8, 8, 24, 8, 16)}}, format(8, 8, 24, 8, 16), format(8, 8, 24, 8, 16)},
        {"32-bit depth only without stencil",
         {{format(8, 8, 32, 0, 16), format(8, 8, 24, 8, 16)}},
         format(8, 8, 32, 8, 16),
         format(8, 8, 24, 8, 16)},
        {"no accumulation", {{format(8, 8, 24, 8, 0)}}, format(8, 8, 24, 8, 16), format(8, 8, 24, 8, 0)},
        {"a whole buffer before a wider one",
         {{format(8, 0, 24, 0, 0), format(8, 8, 16, 0, 0)}},
         format(8, 8, 24, 0, 0),
         format(8, 8, 16, 0, 0)},
        {"accumulation narrower than asked",
         {{format(8, 8, 24, 8, 8)}},
         format(8, 8, 24, 8, 16),
         format(8, 8, 24, 8, 8)},
        {"no stereo", {{format(8, 8, 24, 8, 16)}}, format(8, 8, 24, 8, 16, 1), format(8, 8, 24, 8, 16)},
        {"16-bit colour", {{format(5, 0, 16, 0, 0)}}, format(8, 8, 32, 8, 16), format(5, 0, 16, 0, 0)},
    };
    for (const SearchCase& c : cases) {
        GlFormat searched = c.request;
        // closest_format rewrites the request in place with what it settled on and answers whether
        // anything was found.
        ASSERT_TRUE(closest_format(searched, c.display)) << c.name;
        EXPECT_EQ(searched, c.granted) << c.name;
    }
}

TEST(ClosestFormat, ADisplayWithoutEvenTheLeastOfEverythingGrantsNothing) {
    // The only visual is single-buffered and the display demands equal buffering, so no smaller
    // sizes can match; the search fails and leaves the request untouched.
    const Display single_buffered{{GlFormat{8, 8, 24, 8, 16, false, 0}}};
    GlFormat searched = format(8, 8, 24, 8, 16);
    EXPECT_FALSE(closest_format(searched, single_buffered));
    EXPECT_EQ(searched, format(8, 8, 24, 8, 16));
}

struct RequestCase {
    uint8_t colour_bits;
    uint8_t accum_bits;
    uint8_t accum_channel_bits;  // red, green, blue and alpha alike
    uint32_t flags;
    GlFormat asked;
};

TEST(ClosestFormat, ARequestAsksForItsBuffers) {
    // Traced through the cases: colour bits 32 and 24 give 8 per channel, 16 and 15 give 5, 8
    // gives 2; alpha, depth and stencil come through as 8, 16 and 8; 64 accumulation bits with no
    // per-channel bits give 16, per-channel 8 gives 8; PFD_DOUBLEBUFFER sets double buffering and
    // PFD_STEREO sets stereo.
    const RequestCase cases[] = {
        {32, 0, 0, PFD_DOUBLEBUFFER, GlFormat{8, 8, 16, 8, 0, true, 0}},
        {24, 64, 0, PFD_DOUBLEBUFFER, GlFormat{8, 8, 16, 8, 16, true, 0}},
        {16, 64, 8, 0, GlFormat{5, 8, 16, 8, 8, false, 0}},
        {15, 0, 0, PFD_DOUBLEBUFFER | PFD_STEREO, GlFormat{5, 8, 16, 8, 0, true, 1}},
        {8, 0, 0, PFD_DOUBLEBUFFER, GlFormat{2, 8, 16, 8, 0, true, 0}},
    };
    for (const RequestCase& c : cases) {
        PIXELFORMATDESCRIPTOR request{};
        request.dwFlags = c.flags;
        request.cColorBits = c.colour_bits;
        request.cAlphaBits = 8;
        request.cDepthBits = 16;
        request.cStencilBits = 8;
        request.cAccumBits = c.accum_bits;
        request.cAccumRedBits = request.cAccumGreenBits = request.cAccumBlueBits = request.cAccumAlphaBits =
            c.accum_channel_bits;
        EXPECT_EQ(format_of(request), c.asked) << int{c.colour_bits} << " colour bits";
    }
}

}  // namespace
