// The BMP reader over bytes, one table of files written by the tests' own writer and by ImageMagick: each
// kind of header, depth and compression decoded into bitmap rows and compared with the picture it holds,
// and the files the reader must refuse.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/src/gdi_bmp_reader.h"
#include "tests/support/image_files.h"
#include "tests/support/temp_dir.h"

using namespace imagetest;

namespace {

using Values = std::vector<uint32_t>;  // pixels or colours, rows top row first

// The alpha byte at full, ORed into 32-bit expectations where the reader should give each pixel
// alpha 255 because the file carries none.
constexpr uint32_t kOpaque = 0xFF000000;

// A picture as the bitmap should hold it: colours 0xAARRGGBB, top row first; alpha counts at 32 bits only.
struct Picture {
    // The depth of the decoded rows: 8 for every indexed or run-length file, 24 for 16- and 24-bit
    // files, 32 for 32-bit ones. The test asserts it before reading any pixels.
    uint16_t bits_pixel;
    // The width in pixels. The height is never stored: the test takes it as colours.size() /
    // width.
    int32_t width;
    // Below 32 bits the test clears each expected alpha byte before comparing, so opaque source
    // pictures with 0xFF in the top byte still match.
    Values colours;
};

struct Case {
    std::string name;
    // Kept as a function so that each run builds the bytes fresh. A case copies its BmpParts into
    // the lambda, so the file outlives the helper that set it up.
    std::function<Bytes()> file;      // made when the case runs: some cases run ImageMagick
    std::optional<Picture> expected;  // nothing: the file is refused
};

// gtest calls this to print a parameter, so failures show the case name instead of a dump of the
// function object and picture.
void PrintTo(const Case& value, std::ostream* out) {
    *out << value.name;
}

// Stored rows of `bits`-bit values (24-bit ones 0xRRGGBB), `width` a row, high bits first within a byte,
// each row padded to 4 bytes, bottom row first unless `top_down`.
Bytes stored(uint16_t bits, int width, const Values& values, bool top_down = false) {
    // Integer division: 18 one-bit values at width 9 give 2 rows, and any leftover values short of
    // a full row are never written.
    const int height = static_cast<int>(values.size()) / width;
    Bytes out;
    for (int i = 0; i < height; ++i) {
        // Bottom-up storage picks the last picture row first. With height 2, i = 0 writes row 1
        // and i = 1 writes row 0.
        const int row = top_down ? i : height - 1 - i;
        // Where this row began, so padding can bring its own length, not the file's, to a multiple
        // of 4.
        const size_t row_start = out.size();
        // Sub-byte values gather in `pending` until `filled` reaches 8 bits. This works for 1, 2
        // and 4 bits, which divide 8.
        uint32_t pending = 0;
        int filled = 0;
        for (int x = 0; x < width; ++x) {
            // Row-major index into the top-row-first input.
            const uint32_t value = values[static_cast<size_t>(row * width + x)];
            // Depths of 8 to 32 bits write bits / 8 bytes, least significant first. A 24-bit
            // 0x123456 becomes 56 34 12, which is B, G, R. A 16-bit 0x7C00 becomes 00 7C.
            if (bits >= 8) {
                for (int byte = 0; byte < bits / 8; ++byte) out.push_back(static_cast<uint8_t>(value >> (8 * byte)));
                continue;
            }
            // Each new value enters at the low end, so the first pixel ends in the high bits.
            // One-bit 1,0,1,1,0,0,1,0 packs to 0xB2.
            pending = pending << bits | value;
            filled += bits;
            // A full byte is flushed and the accumulator reset for the next pixel of the same row.
            if (filled == 8) {
                out.push_back(static_cast<uint8_t>(pending));
                pending = 0;
                filled = 0;
            }
        }
        // A row ending mid-byte has its leftover pixels shifted to the high end. The ninth 1-bit
        // pixel of OneBitRowsCrossingAByte goes out as pending << 7, and four-bit {3, 0, 2} gives
        // 0x30 then 0x20. Zero bytes then pad the row to 4.
        if (filled > 0) out.push_back(static_cast<uint8_t>(pending << (8 - filled)));
        while ((out.size() - row_start) % 4 != 0) out.push_back(0);
    }
    // The rows back to back, bottom row first unless top_down.
    return out;
}

// A colour table as stored: B, G, R and, except after a core header, a zero byte an entry.
Bytes table(const Values& colours, bool core = false) {
    // Each entry yields 4 bytes, or 3 when `core`. 0x102030 becomes 30 20 10 00.
    Bytes out;
    for (const uint32_t colour : colours) {
        out.insert(out.end(), {static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
                               static_cast<uint8_t>(colour >> 16)});
        if (!core) out.push_back(0);
    }
    return out;
}

// The colours `indices` show through `colours`: black beyond the table, as wherever the layer draws them.
Values through(const Values& colours, const Values& indices) {
    Values out;
    // Out-of-range indices map to 0, matching colours_of, which reads beyond the table as black.
    // Indices {2, 15} through three colours give {0xFF8000, 0}.
    for (const uint32_t index : indices) out.push_back(index < colours.size() ? colours[index] : 0);
    return out;
}

// `parts` is copied into the lambda; bmp_of runs only when the case's file is asked for.
Case writer(std::string name, const BmpParts& parts, std::optional<Picture> expected) {
    return {std::move(name), [parts] { return bmp_of(parts); }, std::move(expected)};
}

// A case with no expected picture: the test then requires decode to give nothing.
Case refused(std::string name, const BmpParts& parts) {
    return writer(std::move(name), parts, std::nullopt);
}

// A file ending `cut` bytes before the end of what `parts` lays out.
Case cut(std::string name, const BmpParts& parts, size_t cut) {
    // Builds the full file, then drops `cut` bytes from its end. `cut` must not exceed the file's
    // size.
    return {std::move(name),
            [parts, cut] {
                Bytes file = bmp_of(parts);
                file.resize(file.size() - cut);
                return file;
            },
            std::nullopt};
}

// ---- Files of the tests' own writer ----

const Values kColours = {0x102030, 0xA0B0C0, 0xFF8000, 0x00FF00};  // entry 0 is no black

// The height comes from the index count over the width. The palette uses 4-byte entries, and the
// pixels are stored bottom row first by stored().
BmpParts indexed(uint16_t bits, int width, const Values& colours, const Values& indices) {
    BmpParts parts;
    parts.width = width;
    parts.height = static_cast<int32_t>(indices.size()) / width;
    parts.bits = bits;
    parts.palette = table(colours);
    parts.pixels = stored(bits, width, indices);
    return parts;
}

// Changes only the header size recorded in the parts; the pixels and table were already laid out.
BmpParts with_header(BmpParts parts, uint32_t header_size) {
    parts.header_size = header_size;
    return parts;
}

BmpParts with_pixel_offset(BmpParts parts, uint32_t offset) {
    parts.pixel_offset = offset;
    return parts;
}

// Compression defaults to 0, and masks default to none. The pixel values are stored as whole
// little-endian words of `bits`.
BmpParts true_colour(uint16_t bits, int width, const Values& pixels, uint32_t compression = 0, Values masks = {}) {
    BmpParts parts;
    parts.width = width;
    parts.height = static_cast<int32_t>(pixels.size()) / width;
    parts.bits = bits;
    parts.compression = compression;
    parts.masks = std::move(masks);
    parts.pixels = stored(bits, width, pixels);
    return parts;
}

// Relabels the depth without re-storing the pixels, so the header's bit count disagrees with how
// the rows were packed.
BmpParts with_bits(BmpParts parts, uint16_t bits) {
    parts.bits = bits;
    return parts;
}

// Re-stores the given pixels top row first and negates the height, which must still be positive at
// this point. The pixels are passed again because `parts` keeps only their stored bytes.
BmpParts top_down(BmpParts parts, const Values& pixels) {
    parts.pixels = stored(parts.bits, parts.width, pixels, true);
    parts.height = -parts.height;
    return parts;
}

// Compression 1 gets 8 bits per pixel and any other value gets 4. `codes` goes in unchanged as the
// pixel bytes, with no row padding applied.
BmpParts run_length(uint32_t compression, int width, int height, const Bytes& codes, Values colours = kColours) {
    BmpParts parts;
    parts.width = width;
    parts.height = height;
    parts.bits = compression == 1 ? 8 : 4;
    parts.compression = compression;
    parts.palette = table(colours);
    parts.pixels = codes;
    return parts;
}

std::vector<Case> writer_cases() {
    const Values one_bit = {1, 0, 1, 1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 0, 1, 0};  // 9 x 2: rows cross a byte
    const Values two_bit = {0, 1, 2, 3, 2, 3, 0, 1, 1, 2};
    const Values four_bit = {3, 0, 2, 1, 2, 3};
    const Values rgb = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFEDCBA,
                        0x808080, 0x010203, 0xFFFFFF, 0x000000, 0xC0FFEE};  // 5 x 2: rows of 15 bytes and 1 of padding
    // 300 entries of i x 0x010203. Beyond the low three bytes the product is dropped by table():
    // entry 255 is 0x010100FD and is stored as FD 00 01, the colour 0x0100FD.
    Values byte_table(300);
    for (uint32_t i = 0; i < byte_table.size(); ++i) byte_table[i] = i * 0x010203;
    // Indices 255 and 1: both lie inside the 256 entries an 8-bit index can reach.
    BmpParts long_table = indexed(8, 2, byte_table, {255, 1});
    // Claims more entries than an 8-bit depth can use. The test still requires at most 256 colours
    // in the decoded table.
    long_table.colours_used = 300;

    return {
        // Colour tables and indices of every depth.
        writer("OneBitRowsCrossingAByte", indexed(1, 9, {0x102030, 0xFFFFFF}, one_bit),
               Picture{8, 9, through({0x102030, 0xFFFFFF}, one_bit)}),
        writer("TwoBit", indexed(2, 5, kColours, two_bit), Picture{8, 5, through(kColours, two_bit)}),
        writer("FourBit", indexed(4, 3, kColours, four_bit), Picture{8, 3, through(kColours, four_bit)}),
        writer("EightBit", indexed(8, 3, kColours, four_bit), Picture{8, 3, through(kColours, four_bit)}),
        writer("ShortTableIndexBeyondIsBlack", indexed(8, 3, {0x102030, 0xA0B0C0}, {0, 1, 7}),
               Picture{8, 3, {0x102030, 0xA0B0C0, 0}}),
        writer("FourBitIndexBeyondTableIsBlack", indexed(4, 2, {0x102030, 0xA0B0C0, 0xFF8000}, {2, 15}),
               Picture{8, 2, {0xFF8000, 0}}),
        writer("TableLongerThanTheDepthPixelsAfterIt",
               with_pixel_offset(indexed(1, 2, kColours, {1, 0}), 0),  // offset 0: the pixels follow the table
               Picture{8, 2, {0xA0B0C0, 0x102030}}),
        writer("TableOf300Entries", long_table, Picture{8, 2, {255 * 0x010203 & 0xFFFFFF, 0x010203}}),
        writer("TableEndsWhereThePixelsStart",
               [] {
                   // Two table entries, but index 2 in the pixels, so the third pixel must come
                   // out black.
                   BmpParts parts = indexed(8, 3, {0x102030, 0xA0B0C0}, {0, 1, 2});
                   parts.colours_used = 0;  // all 256, yet the pixels start after two
                   return parts;
               }(),
               Picture{8, 3, {0x102030, 0xA0B0C0, 0}}),

        // Header kinds.
        writer("CoreHeader24", with_header(true_colour(24, 5, rgb), 12), Picture{24, 5, rgb}),
        writer("CoreHeaderShortTable",
               [&] {
                   // Built with an empty table so that the core-header table can replace it. Three
                   // 3-byte entries, and index 3 lies beyond them.
                   BmpParts parts = with_header(indexed(8, 4, {}, {0, 1, 2, 3}), 12);
                   parts.palette = table({0x102030, 0xA0B0C0, 0xFF8000}, true);
                   return parts;
               }(),
               Picture{8, 4, {0x102030, 0xA0B0C0, 0xFF8000, 0}}),
        writer("Os2Header64Indexed", with_header(indexed(4, 3, kColours, four_bit), 64),
               Picture{8, 3, through(kColours, four_bit)}),
        writer("Os2Header64Rle8", with_header(run_length(1, 2, 1, {2, 3, 0, 1}), 64), Picture{8, 2, {0x00FF00, 0x00FF00}}),
        writer("Header52BitFields16", with_header(true_colour(16, 2, {0xF800, 0x07E0}, 3, {0xF800, 0x07E0, 0x001F}), 52),
               Picture{24, 2, {0xFF0000, 0x00FF00}}),
        writer("Header56AlphaMask",
               with_header(true_colour(32, 2, {0x11223344, 0xFF000080}, 3, {0xFF00, 0xFF0000, 0xFF000000, 0xFF}), 56),
               Picture{32, 2, {0x44332211, 0x800000FF}}),
        writer("Header108MasksOutOfOrder",
               with_header(true_colour(32, 2, {0xFF000000, 0x00FF0FF0}, 3, {0xFF000000, 0x00000FF0, 0x00FF0000, 0}),
                           108),
               Picture{32, 2, {kOpaque | 0xFF0000, kOpaque | 0x00FFFF}}),
        writer("Header124PlainRowsIgnoreTheMasks",
               with_header(true_colour(32, 2, {0x11223344, 0x00FFEEDD}, 0, {0xF, 0xF0, 0xF00, 0xF000}), 124),
               Picture{32, 2, {0x11223344, 0x00FFEEDD}}),

        // Run-length pictures: rows bottom row first; what a move or an early end skips is index 0.
        writer("Rle8RunsAndAbsoluteRuns",
               run_length(1, 6, 3,
                          {3, 1, 0, 3, 2, 3, 1, 0, 0, 0,   // bottom row: a run, then 3 indices padded to 4 bytes
                           6, 2, 0, 0,                     // middle row
                           0, 4, 0, 1, 2, 3, 2, 3, 0, 1}),  // top row: 4 indices, a run, the end
               Picture{8, 6, through(kColours, {0, 1, 2, 3, 3, 3, 2, 2, 2, 2, 2, 2, 1, 1, 1, 2, 3, 1})}),
        writer("Rle8DeltaAndEarlyEndLeaveIndexZero", run_length(1, 6, 3, {2, 1, 0, 2, 2, 1, 2, 3, 0, 1}),
               Picture{8, 6, through(kColours, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 1, 1, 0, 0, 0, 0})}),
        writer("Rle8RunPastTheRightEdgeIsCut", run_length(1, 4, 2, {6, 1, 0, 0, 4, 2, 0, 1}),
               Picture{8, 4, through(kColours, {2, 2, 2, 2, 1, 1, 1, 1})}),
        writer("Rle8EndingAfterItsLastRowWithoutEndCode", run_length(1, 2, 2, {2, 1, 0, 0, 2, 3, 0, 0}),
               Picture{8, 2, through(kColours, {3, 3, 1, 1})}),
        refused("Rle8EndingInsideThePicture", run_length(1, 2, 2, {2, 1, 0, 0, 2, 3})),
        refused("Rle8AbsoluteRunCut", run_length(1, 4, 1, {0, 4, 1, 2, 3})),
        refused("Rle8DeltaCut", run_length(1, 4, 1, {0, 2, 1})),
        writer("Rle4AlternatingRunsAbsoluteRunsAndDelta",
               run_length(2, 7, 2,
                          {5, 0x12, 0, 5, 0x31, 0x23, 0x10, 0,  // 1 2 1 2 1, then 3 1 (2 3 1 past the edge)
                           0, 0,                                 // the end of the bottom row
                           0, 2, 2, 0, 3, 0x33, 0, 1}),          // move 2 right, 3 3 3, the end
               Picture{8, 7, through(kColours, {0, 0, 3, 3, 3, 0, 0, 1, 2, 1, 2, 1, 3, 1})}),

        // Bit fields: channels of up to 8 bits anywhere, widened as value x 255 / (2^n - 1), rounded.
        writer("SixteenBitPlainIs555", true_colour(16, 3, {0x7C00, 0x8000 | 0x03E0, 0x0C63}),
               Picture{24, 3, {0xFF0000, 0x00FF00, 0x191919}}),  // 3 of 31 is 24.7: 25
        writer("SixteenBit565", true_colour(16, 3, {0x18 << 11 | 11 << 5 | 3, 0xFFFF, 0}, 3, {0xF800, 0x07E0, 0x001F}),
               Picture{24, 3, {0xC52D19, 0xFFFFFF, 0}}),  // 24 of 31: 197; 11 of 63: 44.5: 45
        writer("SixteenBit4444WithAlphaIsOpaqueRgb",
               true_colour(16, 2, {0x1F2A, 0xF0C3}, 6, {0x0F00, 0x00F0, 0x000F, 0xF000}),
               Picture{24, 2, {0xFF22AA, 0x00CC33}}),
        writer("ThirtyTwoBitMasksOutOfOrderAreOpaque",
               true_colour(32, 2, {0x12345678, 0xFFFF0FF0}, 3, {0xFF000000, 0x00000FF0, 0x00FF0000}),
               Picture{32, 2, {kOpaque | 0x126734, kOpaque | 0xFFFFFF}}),
        writer("ThirtyTwoBitAlphaBitFields",
               true_colour(32, 2, {0x11223344, 0xFF0080FF}, 6, {0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF}),
               Picture{32, 2, {0x44332211, 0xFF8000FF}}),
        writer("AlphaBitFieldsWithoutRoomForTheAlphaMask",  // the pixels start right after three masks
               true_colour(32, 1, {0x11223344}, 6, {0xFF00, 0xFF0000, 0xFF000000}),
               Picture{32, 1, {kOpaque | 0x332211}}),
        writer("ThirtyTwoBitNarrowMasks",
               true_colour(32, 2, {0x2FD, 0x100}, 6, {0x007, 0x038, 0x0C0, 0x300}),
               Picture{32, 2, {0xAAB6FFFF, 0x55000000}}),  // 5 of 7: 182, 7 of 7: 255, 3 of 3: 255, 2 of 3: 170
        writer("ThirtyTwoBitZeroMaskIsAbsentChannel",
               true_colour(32, 1, {0xAB123456}, 3, {0, 0xFF00, 0xFF}), Picture{32, 1, {kOpaque | 0x003456}}),
        writer("ThirtyTwoBitBgrMasksKeepTheFourthByte",
               true_colour(32, 3, {0x12FF0000, 0x0000FF00, 0xFF0000FF}, 3, {0xFF0000, 0xFF00, 0xFF}),
               Picture{32, 3, {0x12FF0000, 0x0000FF00, 0xFF0000FF}}),
        writer("ThirtyTwoBitBgrMasksKeepTheFourthByteWhateverTheAlphaMask",
               true_colour(32, 2, {0x12FF0000, 0xF000FF00}, 6, {0xFF0000, 0xFF00, 0xFF, 0x0F000000}),
               Picture{32, 2, {0x12FF0000, 0xF000FF00}}),
        writer("ThirtyTwoBitPlainKeepsTheFourthByte", true_colour(32, 2, {0x00FF0000, 0x7F123456}),
               Picture{32, 2, {0x00FF0000, 0x7F123456}}),

        // Rows top row first, and 24-bit rows.
        writer("TopDown24", top_down(true_colour(24, 5, rgb), rgb), Picture{24, 5, rgb}),
        writer("TopDown8", top_down(indexed(8, 3, kColours, four_bit), four_bit),
               Picture{8, 3, through(kColours, four_bit)}),
        writer("TopDown16", top_down(true_colour(16, 1, {0x7C00, 0x001F}), {0x7C00, 0x001F}),
               Picture{24, 1, {0xFF0000, 0x0000FF}}),
        refused("TopDownRle8", [] {
            // Run-length codes under a negative height, which the reader must refuse.
            BmpParts parts = run_length(1, 2, 1, {2, 1, 0, 1});
            parts.height = -1;
            return parts;
        }()),
        writer("TwentyFourBitPadded", true_colour(24, 5, rgb), Picture{24, 5, rgb}),
        {"LastRowWithoutItsPadding",
         [rgb] {
             // The last stored row is the top one: 5 pixels x 3 = 15 bytes plus 1 padding byte.
             // Dropping that byte leaves every pixel byte present, so the picture must still
             // decode.
             Bytes file = bmp_of(true_colour(24, 5, rgb));
             file.pop_back();
             return file;
         },
         Picture{24, 5, rgb}},

        // Kinds no reader of ours takes.
        refused("Jpeg", true_colour(24, 1, {0}, 4)),
        refused("Png", true_colour(24, 1, {0}, 5)),
        refused("HuffmanOneBit", [] {
            // A 1-bit indexed picture whose header then claims compression 3, which the reader
            // must refuse at this depth.
            BmpParts parts = indexed(1, 8, {0, 0xFFFFFF}, {0, 1, 0, 1, 0, 1, 0, 1});
            parts.compression = 3;
            return parts;
        }()),
        refused("Os2Rle24", with_header(true_colour(24, 1, {0}, 4), 64)),
        refused("Os2Compression3", with_header(true_colour(16, 1, {0}, 3), 64)),
        refused("Os2AlphaBitFields", with_header(true_colour(32, 1, {0}, 6, {0xFF0000, 0xFF00, 0xFF, 0}), 64)),
        refused("Cmyk", true_colour(32, 1, {0}, 11)),
        refused("CmykRle8", run_length(12, 2, 1, {2, 1, 0, 1})),
        refused("CmykRle4", run_length(13, 2, 1, {2, 1, 0, 1})),
        refused("SixtyFourBit", with_bits(true_colour(32, 2, {0, 0}), 64)),
        refused("ThreeBit", with_bits(indexed(4, 8, kColours, Values(8, 0)), 3)),
        refused("ZeroBit", with_bits(true_colour(24, 1, {0}), 0)),
        refused("Rle8AtFourBits", [] {
            // Valid RLE8 codes under a 4-bit header: the compression and depth disagree.
            BmpParts parts = run_length(1, 2, 1, {2, 1, 0, 1});
            parts.bits = 4;
            return parts;
        }()),
        refused("Rle4AtEightBits", [] {
            // The reverse: RLE4 codes under an 8-bit header.
            BmpParts parts = run_length(2, 2, 1, {2, 1, 0, 1});
            parts.bits = 8;
            return parts;
        }()),
        refused("BitFieldsAtTwentyFourBits", true_colour(24, 1, {0}, 3, {0xFF0000, 0xFF00, 0xFF})),
        refused("BitFieldsAtEightBits", [] {
            // An 8-bit indexed file with compression 3, which needs masks the parts do not carry.
            BmpParts parts = indexed(8, 1, kColours, {0});
            parts.compression = 3;
            return parts;
        }()),
        refused("OverlappingMasks", true_colour(32, 1, {0}, 3, {0xFF0000, 0x0FF0, 0xFF})),
        refused("AlphaMaskOverlappingBlue", true_colour(32, 1, {0}, 6, {0xFF0000, 0xFF00, 0xFF, 0x80})),
        refused("MaskNotContiguous", true_colour(16, 1, {0}, 3, {0xF0F0, 0x0F00, 0x000F})),
        refused("MaskWiderThanEightBits", true_colour(32, 1, {0}, 3, {0x3FF00000, 0xFF00, 0xFF})),
        refused("MaskOutsideASixteenBitPixel", true_colour(16, 1, {0}, 3, {0x10000, 0xF0, 0xF})),

        // Sizes the file cannot hold.
        refused("UnknownHeaderSize", with_header(true_colour(24, 1, {0}), 44)),
        cut("HeaderPastTheEnd", with_header(true_colour(24, 1, {0}), 124), 80),
        cut("MasksPastTheEnd", true_colour(16, 1, {0}, 3, {0xF800, 0x07E0, 0x001F}), 10),
        refused("TablePastTheEnd", [] {
            // A one-entry table, but colours_used 0 at 8 bits asks for 256 entries of 4 bytes,
            // 1024 bytes the file does not hold.
            BmpParts parts = with_pixel_offset(indexed(8, 1, {0x102030}, {0}), 0);
            parts.colours_used = 0;  // all 256, and the pixels after them
            return parts;
        }()),
        refused("PixelsStartInsideTheHeaders", with_pixel_offset(true_colour(24, 1, {0}), 40)),
        refused("PixelsStartInsideTheMasks", with_pixel_offset(true_colour(16, 1, {0}, 3, {0xF800, 0x7E0, 0x1F}), 60)),
        cut("RowsCutShort", true_colour(24, 5, rgb), 2),
        refused("ZeroWidth", [] {
            // Each of these three keeps a valid one-pixel file and breaks only one dimension.
            BmpParts parts = true_colour(24, 1, {0});
            parts.width = 0;
            return parts;
        }()),
        refused("ZeroHeight", [] {
            BmpParts parts = true_colour(24, 1, {0});
            parts.height = 0;
            return parts;
        }()),
        refused("NegativeWidth", [] {
            BmpParts parts = true_colour(24, 1, {0});
            parts.width = -1;
            return parts;
        }()),
        refused("OverTheCap", run_length(1, 8193, 8192, {0, 1})),
        refused("RunLengthWithoutCodes", run_length(1, 2, 1, {})),
    };
}

// ---- Files ImageMagick writes ----

// A picture of `count` pixels whose channel values come from `channel(i, c)` (c: 0 red ... 3 alpha).
Values picture(int count, const std::function<uint32_t(int, int)>& channel) {
    // Packs alpha into bits 24-31, red 16-23, green 8-15 and blue 0-7, i.e. 0xAARRGGBB. Each
    // channel value must fit in 8 bits.
    Values out;
    for (int i = 0; i < count; ++i)
        out.push_back(channel(i, 3) << 24 | channel(i, 0) << 16 | channel(i, 1) << 8 | channel(i, 2));
    return out;
}

// A picture for files of n-bit channels (`bits` red, green, blue, alpha; 0 alpha bits: opaque) and the
// picture the reader gives back. ImageMagick narrows a channel to floor(c x (2^n - 1) / 255), so the
// source holds the least 8-bit value of each n-bit one, and the reader widens it to v x 255 / (2^n - 1),
// rounded, which is at times one less.
struct Quantised {
    // What is fed to ImageMagick: per channel, the least 8-bit value that narrows to the intended
    // n-bit level.
    Values source;
    // What the reader should widen each level back to: level x 255 / (2^n - 1), rounded.
    Values widened;
};

Quantised quantised(std::array<int, 4> bits) {
    // `least` chooses between the two pictures: the ceiling gives the source, and rounding gives
    // the widened result.
    const auto channel = [bits](bool least) {
        return [bits, least](int i, int c) -> uint32_t {
            // A channel of 0 bits is absent, and reads as 255, opaque for the alpha slot.
            if (bits[c] == 0) return 255;
            // The highest n-bit level: 31 for 5 bits, 63 for 6.
            const int top = (1 << bits[c]) - 1;
            // A level cycling with pixel and channel, scaled to 8 bits. For 6-bit green at pixel
            // 0: (0 + 3 + 5) % 64 = 8, and 8 x 255 / 63 = 32.38. The source is 33, which narrows
            // back as floor(33 x 63 / 255) = 8, while the widened value is 32, one less.
            const double exact = (i * 7 + 3 + c * 5) % (top + 1) * 255.0 / top;
            return static_cast<uint32_t>(least ? std::ceil(exact) : std::lround(exact));
        };
    };
    // 20 pixels, matching the 5 x 4 picture pam() declares.
    return {picture(20, channel(true)), picture(20, channel(false))};
}

// Twenty distinct opaque colours: red i x 12, green 255 - i x 10, blue i x 37 mod 256. Pixel 19 is
// (228, 65, 191).
const Values kTwentyColours = picture(20, [](int i, int c) -> uint32_t {
    const uint32_t values[] = {static_cast<uint32_t>(i * 12), static_cast<uint32_t>(255 - i * 10),
                               static_cast<uint32_t>(i * 37 % 256), 255};
    return values[c];
});
// The same colours with alpha i x 13, running from 0 to 247. For c = 0, 1 and 2 the shift 16 - 8c
// picks red, green and blue out of kTwentyColours.
const Values kTranslucent = picture(20, [](int i, int c) {
    return c == 3 ? static_cast<uint32_t>(i * 13) : kTwentyColours[static_cast<size_t>(i)] >> (16 - 8 * c) & 0xFF;
});
// Only i mod 9 varies, so nine colours repeat across 20 pixels: few enough for a 4-bit table.
const Values kNineColours = picture(20, [](int i, int c) -> uint32_t {
    const uint32_t values[] = {static_cast<uint32_t>(i % 9 * 30), 100, static_cast<uint32_t>(200 - i % 9 * 20), 255};
    return values[c];
});
// Pixels where i mod 3 is 0 are (10, 20, 30) and the rest are (200, 100, 50): two colours, for a
// 1-bit table.
const Values kTwoColours = picture(20, [](int i, int c) -> uint32_t {
    const uint32_t values[] = {i % 3 ? 200u : 10u, i % 3 ? 100u : 20u, i % 3 ? 50u : 30u, 255};
    return values[c];
});

// The picture (5 x 4) as a PAM file ImageMagick reads, with an alpha channel unless every pixel is opaque.
Bytes pam(const Values& colours) {
    // A single pixel with alpha below 255 makes the file carry alpha. kTranslucent qualifies
    // already at pixel 0, whose alpha is 0.
    bool opaque = true;
    for (const uint32_t colour : colours) opaque = opaque && colour >> 24 == 255;
    // Width and height are fixed at 5 x 4, so `colours` must hold 20 entries in row order.
    const std::string header = std::string("P7\nWIDTH 5\nHEIGHT 4\nDEPTH ") + (opaque ? "3" : "4") +
                               "\nMAXVAL 255\nTUPLTYPE " + (opaque ? "RGB" : "RGB_ALPHA") + "\nENDHDR\n";
    Bytes out(header.begin(), header.end());
    for (const uint32_t colour : colours) {
        // PAM samples go R, G, B, then alpha when present; that is the reverse of BMP's byte
        // order.
        out.insert(out.end(), {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                               static_cast<uint8_t>(colour)});
        if (!opaque) out.push_back(static_cast<uint8_t>(colour >> 24));
    }
    return out;
}

// What the file's headers say of its kind: header size, bits per pixel, compression.
struct Kind {
    // The size read at offset 14, just after the 14-byte file header.
    uint32_t header;
    uint16_t bits;
    uint32_t compression;
};

Kind kind_of(const Bytes& file) {
    // Too short for the fields read below: an all-zero Kind, which none of the expected kinds
    // equal.
    if (file.size() < 34) return {};
    // Little-endian read of `count` bytes at `at`, taking the highest byte first. Bytes 28 00 00
    // 00 at offset 14 give 40.
    const auto field = [&](size_t at, int count) {
        uint32_t value = 0;
        for (int i = count - 1; i >= 0; --i) value = value << 8 | file[at + static_cast<size_t>(i)];
        return value;
    };
    const uint32_t header = field(14, 4);
    // A core header stores a 2-byte width, height and plane count, so its bit count sits at 24,
    // and it has no compression field.
    if (header == 12) return {header, static_cast<uint16_t>(field(24, 2)), 0};
    // Later headers use 4-byte width and height, which puts the bit count at 28 and the 4-byte
    // compression at 30.
    return {header, static_cast<uint16_t>(field(28, 2)), field(30, 4)};
}

// ImageMagick's `convert` turns the picture into a BMP file with `options`, writing it as `format`; the
// case fails unless the file is of the kind it names.
Case magick(std::string name, const Values& source, const std::string& options, const std::string& format, Kind kind,
            uint16_t bits_pixel, const std::optional<Values>& widened = std::nullopt) {
    // Runs only when the test asks for the file, so ImageMagick is invoked per test run, not while
    // cases are listed.
    const auto make = [source, options, format, kind] {
        const TempDir dir;
        const std::string input = dir.write("source.pam", pam(source));
        const std::string output = dir.path("magick.bmp");
        // The `format:` prefix on the output selects which BMP variant ImageMagick writes. Both
        // paths are single-quoted, and 2>&1 sends ImageMagick's error output into the shell's
        // output stream.
        const std::string command = "convert '" + input + "' " + options + " '" + format + ":" + output + "' 2>&1";
        // A failing exit only records a failure. Reading goes on, and a missing output reads as
        // empty, so kind_of then reports zeros.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(output, std::ios::binary);
        // The whole output file, byte for byte.
        const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const Kind written = kind_of(file);
        // Guards the case's meaning: if ImageMagick picked another header, depth or compression,
        // the file no longer covers the kind the case is named for.
        EXPECT_TRUE(written.header == kind.header && written.bits == kind.bits &&
                    written.compression == kind.compression)
            << "ImageMagick wrote header " << written.header << ", " << written.bits << " bits, compression "
            << written.compression;
        return file;
    };
    // Every ImageMagick picture is 5 wide. The expectation is the widened picture for bit-field
    // subtypes and otherwise the source itself.
    return {std::move(name), make, Picture{bits_pixel, 5, widened.value_or(source)}};
}

std::vector<Case> magick_cases() {
    // Channel widths in the order red, green, blue, alpha; 0 alpha bits means opaque.
    const Quantised rgb565 = quantised({5, 6, 5, 0});
    const Quantised rgb555 = quantised({5, 5, 5, 0});
    const Quantised argb4444 = quantised({4, 4, 4, 4});
    const Quantised argb1555 = quantised({5, 5, 5, 1});
    return {
        magick("MagickCore24", kTwentyColours, "", "BMP2", {12, 24, 0}, 24),
        magick("MagickCore8", kTwentyColours, "-type palette", "BMP2", {12, 8, 0}, 8),
        magick("MagickCore4", kNineColours, "-type palette", "BMP2", {12, 4, 0}, 8),
        magick("MagickCore1", kTwoColours, "-type palette", "BMP2", {12, 1, 0}, 8),
        magick("MagickInfo24", kTwentyColours, "", "BMP3", {40, 24, 0}, 24),
        magick("MagickInfo8", kTwentyColours, "-type palette -compress None", "BMP3", {40, 8, 0}, 8),
        magick("MagickInfo4", kNineColours, "-type palette -compress None", "BMP3", {40, 4, 0}, 8),
        magick("MagickInfo1", kTwoColours, "-type palette -compress None", "BMP3", {40, 1, 0}, 8),
        magick("MagickInfoRle8", kTwentyColours, "-type palette -compress RLE", "BMP3", {40, 8, 1}, 8),
        magick("MagickV5Rle8", kTwentyColours, "-type palette -compress RLE", "BMP", {124, 8, 1}, 8),
        magick("MagickV5TwentyFour", kTwentyColours, "", "BMP", {124, 24, 0}, 24),
        magick("MagickV5Argb32", kTranslucent, "", "BMP", {124, 32, 3}, 32),
        magick("MagickV5Rgb565", rgb565.source, "-define bmp:subtype=RGB565", "BMP", {124, 16, 3}, 24, rgb565.widened),
        magick("MagickV5Rgb555", rgb555.source, "-define bmp:subtype=RGB555", "BMP", {124, 16, 3}, 24, rgb555.widened),
        magick("MagickV5Argb4444", argb4444.source, "-define bmp:subtype=ARGB4444", "BMP", {124, 16, 3}, 24,
               argb4444.widened),
        magick("MagickV5Argb1555", argb1555.source, "-define bmp:subtype=ARGB1555", "BMP", {124, 16, 3}, 24,
               argb1555.widened),
    };
}

std::vector<Case> all_cases() {
    // Writer cases come first and ImageMagick cases after. Names must be unique across both, since
    // they become test names.
    std::vector<Case> cases = writer_cases();
    for (Case& c : magick_cases()) cases.push_back(std::move(c));
    return cases;
}

// The colours of decoded rows, top row first: 8-bit indices through the colour table (black beyond it).
Values colours_of(const platform::BmpFormat& format, const Bytes& rows, size_t stride) {
    // The buffer holds rows bottom-up at `stride` apart, and picture row y sits at buffer row
    // height - 1 - y. With height 3, y = 0 reads the last buffer row.
    Values out;
    for (int32_t y = 0; y < format.height; ++y) {
        const uint8_t* row = rows.data() + static_cast<size_t>(format.height - 1 - y) * stride;
        for (int32_t x = 0; x < format.width; ++x) {
            // At 8 bits each byte is an index, looked up in the decoded table; an index past the
            // table gives black, as through() assumes.
            if (format.bits_pixel == 8) {
                const uint8_t index = row[x];
                const platform::RGBQUAD entry =
                    index < format.colours.size() ? format.colours[index] : platform::RGBQUAD{0, 0, 0, 0};
                out.push_back(uint32_t{entry.rgbRed} << 16 | uint32_t{entry.rgbGreen} << 8 | entry.rgbBlue);
                continue;
            }
            // Otherwise each pixel takes 3 or 4 bytes in B, G, R order. Only at 32 bits is the
            // fourth byte reported, as alpha; below that, alpha is 0.
            const uint8_t* pixel = row + static_cast<size_t>(x) * (format.bits_pixel / 8);
            const uint32_t alpha = format.bits_pixel == 32 ? pixel[3] : 0;
            out.push_back(alpha << 24 | uint32_t{pixel[2]} << 16 | uint32_t{pixel[1]} << 8 | pixel[0]);
        }
    }
    return out;
}

// A file decoded as a bitmap's rows, or nothing when the reader refuses it, at its headers or its pixels.
struct Decoded {
    platform::BmpFormat format;
    Bytes rows;
    size_t stride;
};

std::optional<Decoded> decode(const Bytes& file) {
    // Points at the file's bytes without copying them, so `file` must live until both reads
    // finish.
    const platform::BmpBytes bytes{file.data(), file.size()};
    // Headers first. A refusal here means the pixels are never read.
    std::optional<platform::BmpFormat> format = platform::read_bmp_format(bytes);
    if (!format) return std::nullopt;
    // Each row holds width x bits rounded up to whole 32-bit words, in bytes. Width 5 at 24 bits
    // is 120 bits, giving (120 + 31) / 32 = 4 words, or 16 bytes.
    const size_t stride = (size_t{static_cast<uint32_t>(format->width)} * format->bits_pixel + 31) / 32 * 4;
    // Zero-filled before the reader writes into it.
    Bytes rows(stride * static_cast<size_t>(format->height), 0);
    // A refusal at the pixels counts like one at the headers.
    if (!platform::read_bmp_pixels(*format, bytes, rows.data(), stride)) return std::nullopt;
    return Decoded{std::move(*format), std::move(rows), stride};
}

class BmpReading : public ::testing::TestWithParam<Case> {};

// Calls the case's file() afresh, so ImageMagick cases write and read their file inside the test.
TEST_P(BmpReading, DecodesThePictureOrRefusesTheFile) {
    const std::optional<Decoded> decoded = decode(GetParam().file());
    const std::optional<Picture>& expected = GetParam().expected;
    // A refused case passes only if decode gave nothing. No picture checks follow.
    if (!expected) {
        EXPECT_FALSE(decoded) << "the file was not refused";
        return;
    }
    // ASSERT ends the test here, since nothing below can run without decoded rows.
    ASSERT_TRUE(decoded) << "the file was refused";
    const platform::BmpFormat& format = decoded->format;
    EXPECT_EQ(format.width, expected->width);
    // The expected height is derived: 10 colours at width 5 give 2 rows.
    EXPECT_EQ(format.height, static_cast<int32_t>(expected->colours.size()) / expected->width);
    // Asserted, not expected, because colours_of reads the rows by this depth and would misread
    // them at another.
    ASSERT_EQ(format.bits_pixel, expected->bits_pixel);
    // An 8-bit index reaches at most 256 entries. This guards files claiming more, such as
    // TableOf300Entries.
    EXPECT_LE(format.colours.size(), 256u);
    Values colours = expected->colours;
    // Below 32 bits colours_of reports alpha 0, so the expected alpha byte is cleared to match,
    // e.g. the 0xFF of every kTwentyColours pixel in a 24-bit case.
    if (expected->bits_pixel != 32) {
        for (uint32_t& colour : colours) colour &= 0xFFFFFF;
    }
    EXPECT_EQ(colours_of(format, decoded->rows, decoded->stride), colours);
}

// Each case's name becomes its test name, so names must stay unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, BmpReading, ::testing::ValuesIn(all_cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
