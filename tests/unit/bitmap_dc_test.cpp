// Bitmaps, memory device contexts and palettes without a display: DIB sections, selection rules, colour
// tables, block transfers between formats with clipping, painting into a window's surface, read back
// with get_pixel.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi.h"
#include "platform/region.h"
#include "platform/src/win_table.h"
#include "platform/testing/testing.h"
#include "platform/window.h"

using namespace platform;

namespace {

// Packs red into the low byte, green into the next and blue into the third, so colorref(7, 0, 0)
// is 0x000007 and colorref(0, 0, 9) is 0x090000; get_pixel's results are compared in this layout.
COLORREF colorref(uint8_t red, uint8_t green, uint8_t blue) {
    return uint32_t{blue} << 16 | uint32_t{green} << 8 | red;
}

// A DIB section's header with room for a 256-entry colour table after it.
struct SectionInfo {
    BITMAPINFOHEADER header;
    // Follows the header directly, so a pointer to the whole struct reads as a BITMAPINFO whose
    // colour table comes right after its header, with room for the full table of an 8-bit section.
    RGBQUAD colours[256];
};

// Builds an uncompressed one-plane header; biClrUsed counts only the colours passed, so an empty
// list leaves it 0, and the table entries not given stay zero from the value-initialisation.
SectionInfo info_of(int32_t width, int32_t height, uint16_t bits, const std::vector<RGBQUAD>& colours = {}) {
    SectionInfo info = {};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = height;
    info.header.biPlanes = 1;
    info.header.biBitCount = bits;
    info.header.biCompression = BI_RGB;
    info.header.biClrUsed = static_cast<uint32_t>(colours.size());
    std::copy(colours.begin(), colours.end(), info.colours);
    return info;
}

// Hands the struct over as a BITMAPINFO with RGB colours and no file mapping; when `bits` is given
// it receives the pixel memory. The caller must release the bitmap, because nothing here records
// it.
HBITMAP section(const SectionInfo& info, uint8_t** bits = nullptr) {
    void* pixels = nullptr;
    const HBITMAP bitmap =
        create_dib_section(0, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &pixels, 0, 0);
    if (bits) *bits = static_cast<uint8_t*>(pixels);
    return bitmap;
}

// A memory context holding `bitmap`; the fixture releases both.
class Gdi : public ::testing::Test {
protected:
    // Contexts go first: a bitmap still selected into a live context refuses deletion (see the
    // selection test), so deleting its context frees it for delete_object. The final count must
    // equal the one taken when the fixture was built, so any handle a test leaks fails it.
    void TearDown() override {
        for (HDC dc : dcs) delete_dc(dc);
        for (HGDIOBJ object : objects) delete_object(object);
        EXPECT_EQ(platform::testing::live_objects(), before);
    }

    // Both handles are recorded for TearDown even when the selection fails, so a failed select
    // still releases them.
    HDC holding(HBITMAP bitmap) {
        const HDC dc = create_compatible_dc(0);
        EXPECT_NE(select_object(dc, bitmap), 0u);
        dcs.push_back(dc);
        objects.push_back(bitmap);
        return dc;
    }

    // A `bits`-deep picture filled from 0x00RRGGBB words, top row first (8-bit pictures take indices).
    HDC picture(int32_t width, int32_t height, uint16_t bits, const std::vector<uint32_t>& words,
                const std::vector<RGBQUAD>& colours = {}) {
        uint8_t* pixels = nullptr;
        const HBITMAP bitmap = section(info_of(width, height, bits, colours), &pixels);
        EXPECT_NE(bitmap, 0u);
        BITMAP record = {};
        get_object(bitmap, sizeof record, &record);
        for (int32_t y = 0; y < height; ++y) {
            // A positive height makes the section bottom-up, so picture row y sits at memory row
            // height-1-y. The stride comes from bmWidthBytes because rows are padded: a 2-pixel
            // 24-bit row takes 8 bytes, not 6.
            uint8_t* row = pixels + static_cast<size_t>(height - 1 - y) * record.bmWidthBytes;
            for (int32_t x = 0; x < width; ++x) {
                const uint32_t word = words[static_cast<size_t>(y) * width + x];
                // The word's bytes, low first, give blue, green, red, 0, the stored order of a
                // true-colour pixel. Copying bits/8 of them keeps one byte (the index) for 8-bit,
                // three for 24-bit and four for 32-bit.
                const uint8_t bytes[4] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                                          static_cast<uint8_t>(word >> 16), 0};
                std::memcpy(row + static_cast<size_t>(x) * (bits / 8), bytes, bits / 8);
            }
        }
        return holding(bitmap);
    }

    // Initialised when the fixture is built, before the test body makes any object, so TearDown's
    // comparison covers everything the test made.
    platform::testing::LiveObjects before = platform::testing::live_objects();
    std::vector<HDC> dcs;
    std::vector<HGDIOBJ> objects;
};

// Three 32-bit pixels make a 12-byte row, and two rows make 24 bytes, all expected zero.
TEST_F(Gdi, ThirtyTwoBitSectionIsBottomUpAndZeroed) {
    uint8_t* bits = nullptr;
    const HBITMAP bitmap = section(info_of(3, 2, 32), &bits);
    ASSERT_NE(bitmap, 0u);
    BITMAP record = {};
    ASSERT_EQ(get_object(bitmap, sizeof record, &record), static_cast<int32_t>(sizeof record));
    EXPECT_EQ(record.bmWidth, 3);
    EXPECT_EQ(record.bmHeight, 2);
    EXPECT_EQ(record.bmWidthBytes, 12);
    EXPECT_EQ(record.bmBitsPixel, 32);
    EXPECT_EQ(record.bmPlanes, 1);
    EXPECT_EQ(record.bmBits, bits);
    EXPECT_EQ(std::vector<uint8_t>(bits, bits + 24), std::vector<uint8_t>(24, 0));
    // The first row in memory is the bottom row of the picture.
    bits[0] = 9;   // blue of (0, bottom)
    // Byte 18 is memory row 1 (offset 12), pixel 1 (plus 4), red byte (plus 2); with two rows,
    // memory row 1 is the top row, y = 0.
    bits[18] = 7;  // red of (1, top)
    const HDC dc = holding(bitmap);
    EXPECT_EQ(get_pixel(dc, 0, 1), colorref(0, 0, 9));
    EXPECT_EQ(get_pixel(dc, 1, 0), colorref(7, 0, 0));
}

// A negative biHeight is reported back as a positive bmHeight; two 3-byte pixels pad to an 8-byte
// row.
TEST_F(Gdi, NegativeHeightGivesATopDownSection) {
    uint8_t* bits = nullptr;
    const HBITMAP bitmap = section(info_of(2, -2, 24), &bits);
    ASSERT_NE(bitmap, 0u);
    BITMAP record = {};
    get_object(bitmap, sizeof record, &record);
    EXPECT_EQ(record.bmHeight, 2);
    EXPECT_EQ(record.bmWidthBytes, 8);
    // Memory starts with the top row here, and byte 2 of the first pixel is its red in
    // blue-green-red order.
    bits[2] = 200;  // red of (0, top)
    EXPECT_EQ(get_pixel(holding(bitmap), 0, 0), colorref(200, 0, 0));
}

// Indices 2 and 1 are looked up in a three-entry RGBQUAD table stored blue, green, red, so entry
// {7, 8, 9} reads as red 9.
TEST_F(Gdi, EightBitSectionKeepsItsColourTable) {
    const std::vector<RGBQUAD> colours = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}};
    const HDC dc = picture(2, 1, 8, {2, 1}, colours);
    RGBQUAD table[256] = {};
    ASSERT_EQ(get_dib_color_table(dc, 0, 256, table), 3u);
    EXPECT_EQ(table[2].rgbBlue, 7);
    EXPECT_EQ(table[2].rgbRed, 9);
    // Asking for one entry from index 1 copies entry 1 into table[0], and starting at 3, the end
    // of the table, copies nothing.
    EXPECT_EQ(get_dib_color_table(dc, 1, 1, table), 1u);
    EXPECT_EQ(table[0].rgbGreen, 5);
    EXPECT_EQ(get_dib_color_table(dc, 3, 1, table), 0u);
    EXPECT_EQ(get_pixel(dc, 0, 0), colorref(9, 8, 7));
    EXPECT_EQ(get_pixel(dc, 1, 0), colorref(6, 5, 4));
    // biClrUsed 0 means a full table.
    SectionInfo full = info_of(1, 1, 8);
    full.colours[255] = RGBQUAD{10, 20, 30, 0};
    const HDC full_dc = holding(section(full));
    EXPECT_EQ(get_dib_color_table(full_dc, 0, 256, table), 256u);
    EXPECT_EQ(table[255].rgbRed, 30);
    // True-colour bitmaps have no table.
    EXPECT_EQ(get_dib_color_table(picture(1, 1, 32, {0}), 0, 256, table), 0u);
}

TEST_F(Gdi, SectionsThatCannotBeMadeAreRefused) {
    // `bits` starts non-null so each check also proves that a refusal clears the out-pointer.
    const auto refused = [](SectionInfo info, uint32_t usage = DIB_RGB_COLORS, HANDLE file = 0) {
        void* bits = &info;
        const bool failed =
            create_dib_section(0, reinterpret_cast<const BITMAPINFO*>(&info), usage, &bits, file, 0) == 0;
        return failed && bits == nullptr;
    };
    SectionInfo compressed = info_of(2, 2, 32);
    compressed.header.biCompression = 3;
    SectionInfo planes = info_of(2, 2, 32);
    planes.header.biPlanes = 2;
    SectionInfo header_size = info_of(2, 2, 32);
    header_size.header.biSize = 12;
    SectionInfo many_colours = info_of(2, 2, 8);
    many_colours.header.biClrUsed = 257;
    EXPECT_TRUE(refused(compressed));
    EXPECT_TRUE(refused(planes));
    EXPECT_TRUE(refused(header_size));
    EXPECT_TRUE(refused(many_colours));
    EXPECT_TRUE(refused(info_of(2, 2, 16)));
    EXPECT_TRUE(refused(info_of(2, 2, 4)));
    EXPECT_TRUE(refused(info_of(0, 2, 32)));
    EXPECT_TRUE(refused(info_of(2, 0, 32)));
    // A size too large to make; the 0-width, 0-height and INT32_MIN-height cases above and below
    // show that empty and unrepresentable heights are refused too.
    EXPECT_TRUE(refused(info_of(8193, 8192, 32)));
    EXPECT_TRUE(refused(info_of(2, INT32_MIN, 32)));
    EXPECT_TRUE(refused(info_of(2, 2, 32), 1 /* DIB_PAL_COLORS */));
    // A non-zero file handle is refused even when the header itself is acceptable.
    EXPECT_TRUE(refused(info_of(2, 2, 32), DIB_RGB_COLORS, 0x1234));
    EXPECT_EQ(create_dib_section(0, nullptr, DIB_RGB_COLORS, nullptr, 0, 0), 0u);
    // The injected failure hits only the next create_dib_section: the section made right after it
    // succeeds.
    platform::testing::fail_next(platform::testing::Failure::CreateDibSection);
    EXPECT_TRUE(refused(info_of(2, 2, 32)));
    const HBITMAP made = section(info_of(2, 2, 32));
    EXPECT_NE(made, 0u);
    // section() does not record what it makes, so the bitmap is handed to TearDown here.
    objects.push_back(made);
}

TEST_F(Gdi, NewContextHoldsTheStockBitmapAndDefaultPalette) {
    const HDC dc = create_compatible_dc(0);
    ASSERT_NE(dc, 0u);
    dcs.push_back(dc);
    const HGDIOBJ stock = get_current_object(dc, OBJ_BITMAP);
    BITMAP record = {};
    ASSERT_NE(get_object(stock, sizeof record, &record), 0);
    EXPECT_EQ(record.bmWidth, 1);
    EXPECT_EQ(record.bmHeight, 1);
    const HPALETTE palette = get_current_object(dc, OBJ_PAL);
    // A count of 0 with a null buffer asks only for the palette's size, here 20 entries.
    EXPECT_EQ(get_palette_entries(palette, 0, 0, nullptr), 20u);
    EXPECT_EQ(realize_palette(dc), 20u);
    // An object type the context does not know gives 0.
    EXPECT_EQ(get_current_object(dc, 99), 0u);
    // Contexts compatible with another context, live or not.
    const HDC second = create_compatible_dc(dc);
    EXPECT_NE(second, 0u);
    dcs.push_back(second);
    // 0x7FFFFFFF names no context, so there is nothing to be compatible with and no context is
    // made.
    EXPECT_EQ(create_compatible_dc(0x7FFFFFFF), 0u);
    platform::testing::fail_next(platform::testing::Failure::CreateCompatibleDc);
    EXPECT_EQ(create_compatible_dc(0), 0u);
    // Stock objects are shared by every context and survive deletion.
    EXPECT_EQ(get_current_object(second, OBJ_BITMAP), stock);
    // Deleting a stock object reports success, yet the object still answers get_object afterwards.
    EXPECT_TRUE(delete_object(stock));
    EXPECT_NE(get_object(stock, sizeof record, &record), 0);
}

TEST_F(Gdi, ABitmapBelongsToOneContextAndIsNotDeletedThere) {
    const HBITMAP bitmap = section(info_of(2, 2, 32));
    const HDC first = create_compatible_dc(0);
    const HDC second = create_compatible_dc(0);
    // select_object returns what it replaced, the stock bitmap that every new context holds.
    const HGDIOBJ stock = select_object(first, bitmap);
    EXPECT_EQ(stock, get_current_object(second, OBJ_BITMAP));
    // Refused while the bitmap is selected in another context; delete_object is refused too, until
    // the stock bitmap is put back.
    EXPECT_EQ(select_object(second, bitmap), 0u);
    EXPECT_EQ(select_object(first, bitmap), bitmap);  // selecting it again where it is
    EXPECT_FALSE(delete_object(bitmap));
    EXPECT_EQ(select_object(first, stock), bitmap);
    // Once `first` gives it up, `second` can take it, and gets the stock bitmap back in exchange.
    EXPECT_EQ(select_object(second, bitmap), stock);
    // Deleting the context sets the bitmap free again; it is not deleted with it.
    EXPECT_TRUE(delete_dc(second));
    EXPECT_FALSE(delete_dc(second));
    // After delete_dc the handle is dead: selecting fails and nothing is current.
    EXPECT_EQ(select_object(second, bitmap), 0u);
    EXPECT_EQ(get_current_object(second, OBJ_BITMAP), 0u);
    EXPECT_TRUE(delete_object(bitmap));
    EXPECT_EQ(select_object(first, bitmap), 0u);
    // Only bitmaps are selected with select_object.
    const HRGN region = create_rect_rgn(0, 0, 1, 1);
    // A region is refused by select_object; this test releases its own bitmap, region and contexts
    // instead of using the fixture lists.
    EXPECT_EQ(select_object(first, region), 0u);
    EXPECT_TRUE(delete_object(region));
    EXPECT_TRUE(delete_dc(first));
}

// Four header bytes (two 16-bit fields, version and count) then four bytes per entry, so three
// entries take 16 bytes. A byte vector holds it because the entries run past the LOGPALETTE
// struct.
std::vector<uint8_t> log_palette(const std::vector<PALETTEENTRY>& entries) {
    std::vector<uint8_t> bytes(4 + 4 * entries.size());
    auto* palette = reinterpret_cast<LOGPALETTE*>(bytes.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<uint16_t>(entries.size());
    std::copy(entries.begin(), entries.end(), reinterpret_cast<PALETTEENTRY*>(bytes.data() + 4));
    return bytes;
}

TEST_F(Gdi, PalettesKeepTheirEntries) {
    std::vector<uint8_t> bytes = log_palette({{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}});
    const HPALETTE palette = create_palette(reinterpret_cast<LOGPALETTE*>(bytes.data()));
    ASSERT_NE(palette, 0u);
    objects.push_back(palette);
    EXPECT_EQ(get_palette_entries(palette, 0, 0, nullptr), 3u);
    PALETTEENTRY entries[4] = {};
    // Starting at 1 with room for 4, only entries 1 and 2 exist, so 2 come back, at entries[0] and
    // entries[1].
    EXPECT_EQ(get_palette_entries(palette, 1, 4, entries), 2u);
    EXPECT_EQ(entries[0].peRed, 4);
    EXPECT_EQ(entries[1].peBlue, 9);
    EXPECT_EQ(get_palette_entries(palette, 3, 1, entries), 0u);
    // Version 0x300 is accepted and 0x200 refused; a palette with no entries is refused as well.
    reinterpret_cast<LOGPALETTE*>(bytes.data())->palVersion = 0x200;
    EXPECT_EQ(create_palette(reinterpret_cast<LOGPALETTE*>(bytes.data())), 0u);
    EXPECT_EQ(create_palette(nullptr), 0u);
    std::vector<uint8_t> none = log_palette({});
    EXPECT_EQ(create_palette(reinterpret_cast<LOGPALETTE*>(none.data())), 0u);
}

TEST_F(Gdi, HalftonePaletteHasTheColourCubeBetweenTheStaticColours) {
    const HPALETTE palette = create_halftone_palette(0);
    ASSERT_NE(palette, 0u);
    objects.push_back(palette);
    std::vector<PALETTEENTRY> entries(256);
    ASSERT_EQ(get_palette_entries(palette, 0, 0, nullptr), 256u);
    ASSERT_EQ(get_palette_entries(palette, 0, 256, entries.data()), 256u);
    const auto has = [&](uint8_t red, uint8_t green, uint8_t blue) {
        return std::any_of(entries.begin(), entries.end(), [&](const PALETTEENTRY& e) {
            return e.peRed == red && e.peGreen == green && e.peBlue == blue;
        });
    };
    // Steps of 51 give the six levels 0, 51, ..., 255 per channel, so the 216 colours of the cube
    // must all appear.
    for (int red = 0; red <= 255; red += 51) {
        for (int green = 0; green <= 255; green += 51) {
            for (int blue = 0; blue <= 255; blue += 51) {
                EXPECT_TRUE(has(red, green, blue)) << red << "," << green << "," << blue;
            }
        }
    }
    // Black first and white last, as a palette device keeps them.
    EXPECT_EQ(colorref(entries[0].peRed, entries[0].peGreen, entries[0].peBlue), colorref(0, 0, 0));
    EXPECT_EQ(colorref(entries[255].peRed, entries[255].peGreen, entries[255].peBlue), colorref(255, 255, 255));
    // 192 is no multiple of 51, so this grey must be one of the static colours, not a cube entry.
    EXPECT_TRUE(has(192, 192, 192));
}

TEST_F(Gdi, SelectedPaletteIsReturnedAndNotDeleted) {
    const HPALETTE halftone = create_halftone_palette(0);
    const HDC dc = create_compatible_dc(0);
    // select_palette returns the palette it replaced, here the default one, which is later put
    // back.
    const HPALETTE default_palette = select_palette(dc, halftone, 1);
    EXPECT_NE(default_palette, 0u);
    EXPECT_EQ(get_current_object(dc, OBJ_PAL), halftone);
    EXPECT_EQ(realize_palette(dc), 256u);
    // A palette selected into a live context cannot be deleted; after it is deselected, deletion
    // succeeds once and then fails.
    EXPECT_FALSE(delete_object(halftone));
    EXPECT_EQ(select_palette(dc, default_palette, 0), halftone);
    EXPECT_EQ(select_palette(dc, 0, 0), 0u);
    EXPECT_EQ(select_palette(0x7FFFFFFF, default_palette, 0), 0u);
    EXPECT_TRUE(delete_object(halftone));
    EXPECT_FALSE(delete_object(halftone));
    // A deleted palette is refused, as is a dead context, for which realize_palette gives
    // GDI_ERROR.
    EXPECT_EQ(select_palette(dc, halftone, 0), 0u);
    EXPECT_TRUE(delete_dc(dc));
    EXPECT_EQ(realize_palette(dc), GDI_ERROR);
}

TEST_F(Gdi, BlitConvertsBetweenTrueColourFormats) {
    const std::vector<uint32_t> words = {0x112233, 0x445566, 0x778899, 0xAABBCC};
    // All four source and target depth pairs; the target starts black, and bit_blt returns 1 on
    // success.
    for (const uint16_t from : {24, 32}) {
        for (const uint16_t to : {24, 32}) {
            SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
            const HDC source = picture(2, 2, from, words);
            const HDC target = picture(2, 2, to, {0, 0, 0, 0});
            ASSERT_EQ(bit_blt(target, 0, 0, 2, 2, source, 0, 0, SRCCOPY), 1);
            EXPECT_EQ(get_pixel(target, 0, 0), colorref(0x11, 0x22, 0x33));
            EXPECT_EQ(get_pixel(target, 1, 0), colorref(0x44, 0x55, 0x66));
            EXPECT_EQ(get_pixel(target, 0, 1), colorref(0x77, 0x88, 0x99));
            EXPECT_EQ(get_pixel(target, 1, 1), colorref(0xAA, 0xBB, 0xCC));
        }
    }
}

TEST_F(Gdi, EightBitSourceGivesColoursOfItsPaletteOrElseItsTable) {
    // RGBQUAD order is blue, green, red, so {0, 0, 255} is red here.
    const std::vector<RGBQUAD> table = {{0, 0, 255, 0}, {0, 255, 0, 0}};  // red, green
    const HDC source = picture(3, 1, 8, {0, 1, 7}, table);
    const HDC target = picture(3, 1, 32, {0x123456, 0x123456, 0x123456});
    ASSERT_EQ(bit_blt(target, 0, 0, 3, 1, source, 0, 0, SRCCOPY), 1);
    EXPECT_EQ(get_pixel(target, 0, 0), colorref(255, 0, 0));
    EXPECT_EQ(get_pixel(target, 1, 0), colorref(0, 255, 0));
    // Index 7 lies past the two-entry table and comes out black.
    EXPECT_EQ(get_pixel(target, 2, 0), colorref(0, 0, 0));  // past the table: black
    // A palette selected into the source context decides instead.
    std::vector<uint8_t> bytes = log_palette({{0, 0, 255, 0}, {10, 20, 30, 0}});
    const HPALETTE palette = create_palette(reinterpret_cast<LOGPALETTE*>(bytes.data()));
    const HPALETTE old = select_palette(source, palette, 1);
    ASSERT_EQ(bit_blt(target, 0, 0, 3, 1, source, 0, 0, SRCCOPY), 1);
    EXPECT_EQ(get_pixel(target, 0, 0), colorref(0, 0, 255));
    EXPECT_EQ(get_pixel(target, 1, 0), colorref(10, 20, 30));
    // The old palette is put back before this one is handed to TearDown, since a selected palette
    // refuses deletion.
    select_palette(source, old, 0);
    objects.push_back(palette);
}

TEST_F(Gdi, EightBitTargetTakesTheNearestColourOfItsTable) {
    // 0xF01010 (240, 16, 16) is closest to the red entry {0, 0, 250}, 0xE0E0F0 to the near-white
    // entry, and 0x101010 to black.
    const std::vector<RGBQUAD> table = {{0, 0, 0, 0}, {0, 0, 250, 0}, {250, 250, 250, 0}};
    const HDC target = picture(3, 1, 8, {0, 0, 0}, table);
    const HDC source = picture(3, 1, 24, {0xF01010, 0xE0E0F0, 0x101010});
    ASSERT_EQ(bit_blt(target, 0, 0, 3, 1, source, 0, 0, SRCCOPY), 1);
    EXPECT_EQ(get_pixel(target, 0, 0), colorref(250, 0, 0));
    EXPECT_EQ(get_pixel(target, 1, 0), colorref(250, 250, 250));
    EXPECT_EQ(get_pixel(target, 2, 0), colorref(0, 0, 0));
}

TEST_F(Gdi, BlitIsClippedToBothPictures) {
    struct Case {
        int32_t x, y, width, height, source_x, source_y;
        std::vector<uint32_t> expected;  // the 3 x 3 target afterwards, top row first
    };
    // The target's own colour is 0x000001, not black, so pixels left unwritten differ from black
    // copied pixels.
    const uint32_t _ = 0x000001;  // the target's own colour
    // Source 2 x 2: A B / C D.
    const uint32_t A = 0xA00000, B = 0x00B000, C = 0x0000C0, D = 0xD0D0D0;
    // Each case clips to both pictures. For (-1, -1, 3, 3) from (0, 0), target (0, 0) takes source
    // (1, 1) = D, and target (1, 0) would need source (2, 1), past the source. For (1, 0) from
    // (-1, 0), target column 1 maps to source column -1 and is skipped, while column 2 takes A and
    // C. Blits that draw nothing still return 1.
    const Case cases[] = {
        {0, 0, 2, 2, 0, 0, {A, B, _, C, D, _, _, _, _}},
        {2, 2, 5, 5, 0, 0, {_, _, _, _, _, _, _, _, A}},    // runs past the target
        {-1, -1, 3, 3, 0, 0, {D, _, _, _, _, _, _, _, _}},  // starts before the target
        {0, 0, 3, 3, 1, 1, {D, _, _, _, _, _, _, _, _}},    // runs past the source
        {1, 0, 2, 2, -1, 0, {_, _, A, _, _, C, _, _, _}},   // starts before the source
        {0, 0, 0, 2, 0, 0, {_, _, _, _, _, _, _, _, _}},
        {5, 0, 2, 2, 0, 0, {_, _, _, _, _, _, _, _, _}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " from " + std::to_string(c.source_x));
        const HDC source = picture(2, 2, 32, {A, B, C, D});
        const HDC target = picture(3, 3, 24, std::vector<uint32_t>(9, _));
        EXPECT_EQ(bit_blt(target, c.x, c.y, c.width, c.height, source, c.source_x, c.source_y, SRCCOPY), 1);
        for (int32_t i = 0; i < 9; ++i) {
            const uint32_t word = c.expected[static_cast<size_t>(i)];
            // The expected word is 0x00RRGGBB, unpacked into colorref's red, green and blue.
            EXPECT_EQ(get_pixel(target, i % 3, i / 3), colorref(word >> 16, (word >> 8) & 0xFF, word & 0xFF)) << i;
        }
    }
}

TEST_F(Gdi, BlitWithinOnePictureReadsBeforeItWrites) {
    const HDC dc = picture(3, 1, 32, {0x010101, 0x020202, 0x030303});
    // Source and target overlap: a left-to-right copy that read pixels after writing them would
    // put 1 into both pixels, where 1 and 2 are expected.
    ASSERT_EQ(bit_blt(dc, 1, 0, 2, 1, dc, 0, 0, SRCCOPY), 1);
    EXPECT_EQ(get_pixel(dc, 1, 0), colorref(1, 1, 1));
    EXPECT_EQ(get_pixel(dc, 2, 0), colorref(2, 2, 2));
    // Rows moved down and up by one.
    for (const bool down : {true, false}) {
        const HDC column = picture(1, 3, 24, {0x010101, 0x020202, 0x030303});
        ASSERT_EQ(bit_blt(column, 0, down ? 1 : 0, 1, 2, column, 0, down ? 0 : 1, SRCCOPY), 1);
        // Moving rows 0..1 down to 1..2 leaves 1, 1, 2; moving rows 1..2 up to 0..1 leaves 2, 3,
        // 3.
        const std::vector<uint8_t> expected = down ? std::vector<uint8_t>{1, 1, 2} : std::vector<uint8_t>{2, 3, 3};
        for (int32_t y = 0; y < 3; ++y) {
            const uint8_t level = expected[static_cast<size_t>(y)];
            EXPECT_EQ(get_pixel(column, 0, y), colorref(level, level, level)) << down << " " << y;
        }
    }
}

TEST_F(Gdi, BlitRefusesOtherOperationsAndDeadContexts) {
    const HDC source = picture(1, 1, 32, {0xFFFFFF});
    const HDC target = picture(1, 1, 32, {0});
    // Only SRCCOPY is accepted; a dead target or a null source is refused, and the target stays
    // black.
    EXPECT_EQ(bit_blt(target, 0, 0, 1, 1, source, 0, 0, 0x00EE0086 /* SRCPAINT */), 0);
    EXPECT_EQ(bit_blt(0x7FFFFFFF, 0, 0, 1, 1, source, 0, 0, SRCCOPY), 0);
    EXPECT_EQ(bit_blt(target, 0, 0, 1, 1, 0, 0, 0, SRCCOPY), 0);
    EXPECT_EQ(get_pixel(target, 0, 0), colorref(0, 0, 0));
    // Reads outside the 1 x 1 picture, or from a null context, give CLR_INVALID.
    EXPECT_EQ(get_pixel(target, 1, 0), CLR_INVALID);
    EXPECT_EQ(get_pixel(target, 0, -1), CLR_INVALID);
    EXPECT_EQ(get_pixel(0, 0, 0), CLR_INVALID);
}

// Answers every message with 0, without default processing.
LRESULT quiet(HWND, int32_t, WPARAM, LPARAM) {
    return 0;
}

TEST_F(Gdi, BlitIntoAWindowPaintsItsSurface) {
    WNDCLASS window_class = {};
    window_class.lpfnWndProc = quiet;
    window_class.lpszClassName = "GdiSurface";
    register_class(&window_class);
    const HWND parent = create_window_ex(0, "GdiSurface", "", WS_POPUP, 0, 0, 50, 50, 0, 0, 0, nullptr);
    const HWND child = create_window_ex(0, "GdiSurface", "", WS_CHILD | WS_VISIBLE, 5, 5, 4, 3, parent, 7, 0, nullptr);
    ASSERT_NE(child, 0u);
    // The surface version is taken before painting, so the later comparison proves the blit
    // changed it.
    const uint64_t version = find_window(child)->surface.version;
    const HDC source = picture(2, 2, 24, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
    PAINTSTRUCT paint = {};
    const HDC window_dc = begin_paint(child, &paint);
    // The 4 x 4 blit at (1, 1) is cut to the 2 x 2 source and to the child's 4 x 3 surface, whose
    // size matches the client area.
    ASSERT_EQ(bit_blt(window_dc, 1, 1, 4, 4, source, 0, 0, SRCCOPY), 1);
    const PixelSurface& surface = find_window(child)->surface;
    EXPECT_EQ(surface.width, 4);
    EXPECT_EQ(surface.height, 3);
    EXPECT_GT(surface.version, version);
    EXPECT_EQ(get_pixel(window_dc, 0, 0), colorref(0, 0, 0));
    EXPECT_EQ(get_pixel(window_dc, 1, 1), colorref(255, 0, 0));
    EXPECT_EQ(get_pixel(window_dc, 2, 1), colorref(0, 255, 0));
    EXPECT_EQ(get_pixel(window_dc, 1, 2), colorref(0, 0, 255));
    EXPECT_EQ(get_pixel(window_dc, 4, 0), CLR_INVALID);
    EXPECT_EQ(get_pixel(window_dc, 0, 3), CLR_INVALID);
    // A window's context is released, not deleted, and holds no bitmap to select.
    EXPECT_FALSE(delete_dc(window_dc));
    EXPECT_EQ(select_object(window_dc, get_current_object(source, OBJ_BITMAP)), 0u);
    end_paint(child, &paint);
    // Once end_paint releases the context, reads through it give CLR_INVALID.
    EXPECT_EQ(get_pixel(window_dc, 1, 1), CLR_INVALID);
    destroy_window(parent);
    unregister_class("GdiSurface", 0);
}

}  // namespace
