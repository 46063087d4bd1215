// The image generator run as the build runs it: same bytes every time, and files in exactly the
// formats the programs' readers take, with every sprite cell fading to transparent black at its border.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Every file the generator must write; each one is checked to be non-empty and identical between
// two runs.
const char* const kImages[] = {"Floor01.bmp",
                               "flare01.tga",
                               "CloudsParticles4.tga",
                               "ExplosionParticles.tga",
                               "CloudsParticles3.tga",
                               "RestartN.BMP",
                               "RestartH.BMP",
                               "RestartP.BMP",
                               "LookN.BMP",
                               "LookH.BMP",
                               "LookP.BMP"};

// mkdtemp replaces the XXXXXX in the buffer itself, so the string's own mutable data is passed. On
// failure the path returned is empty, and SetUpTestSuite asserts against that.
fs::path fresh_dir() {
    std::string pattern = (fs::temp_directory_path() / "make-assets-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// The tool path is quoted for the shell, and callers quote folder arguments themselves. Standard
// error is discarded. The result is the exit code when the process exited normally, and -1
// otherwise (for example when a signal ended it).
int run_make_assets(const std::string& arguments) {
    const std::string command = std::string("'") + MAKE_ASSETS_PATH + "' " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A missing file reads as an empty vector, which the emptiness and size checks then catch.
Bytes read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Little-endian: bytes 0x42, 0x4D at `at` give 0x4D42, the BMP signature checked below.
unsigned le16(const Bytes& b, size_t at) {
    return b[at] | b[at + 1] << 8;
}
uint32_t le32(const Bytes& b, size_t at) {
    return le16(b, at) | static_cast<uint32_t>(le16(b, at + 2)) << 16;
}

// The generator runs once per test suite into dir_, which every test of that suite reads.
// ButtonImages inherits these static functions, so its suite runs the generator again into a
// folder of its own.
class MakeAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = fresh_dir();
        ASSERT_FALSE(dir_.empty());
        ASSERT_EQ(run_make_assets("'" + dir_.string() + "'"), 0);
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }
    static Bytes image(const std::string& name) { return read_file(dir_ / name); }

    static fs::path dir_;
};
fs::path MakeAssets::dir_;

// A second run into a separate folder must match the first byte for byte, so the output cannot
// depend on time, randomness or the folder.
TEST_F(MakeAssets, WritesTheSameBytesOnEveryRun) {
    const fs::path again = fresh_dir();
    ASSERT_EQ(run_make_assets("'" + again.string() + "'"), 0);
    for (const char* name : kImages) {
        const Bytes first = image(name);
        EXPECT_FALSE(first.empty()) << name;
        EXPECT_TRUE(first == read_file(again / name)) << name << " differs between runs";
    }
    fs::remove_all(again);
}

// With no folder at all the tool must exit with code 2; for a folder that cannot be made, any
// non-zero code will do.
TEST(MakeAssetsErrors, RefusesAMissingOrUnwritableOutputFolder) {
    EXPECT_EQ(run_make_assets(""), 2);
    EXPECT_NE(run_make_assets("/nonexistent-folder/for/make-assets"), 0);
}

// Offsets follow the BMP file header (14 bytes) and BITMAPINFOHEADER (40 bytes): 0 signature, 2
// file size, 10 pixel offset, 18 width, 22 height, 26 planes, 28 bits, 30 compression.
TEST_F(MakeAssets, FloorIsA256By256BottomUp24BitBmp) {
    const Bytes bmp = image("Floor01.bmp");
    ASSERT_GE(bmp.size(), 54u);
    EXPECT_EQ(le16(bmp, 0), 0x4D42u);
    EXPECT_EQ(le32(bmp, 2), bmp.size());
    EXPECT_EQ(le32(bmp, 10), 54u);  // pixels right after both headers
    EXPECT_EQ(le32(bmp, 14), 40u);  // BITMAPINFOHEADER
    EXPECT_EQ(le32(bmp, 18), 256u);
    EXPECT_EQ(le32(bmp, 22), 256u);  // positive height: rows from the bottom
    EXPECT_EQ(le16(bmp, 26), 1u);
    EXPECT_EQ(le16(bmp, 28), 24u);
    EXPECT_EQ(le32(bmp, 30), 0u);  // uncompressed
    // Rows of 256 * 3 = 768 bytes are already a multiple of four, so no padding: 54 + 196608 =
    // 196662 bytes.
    EXPECT_EQ(bmp.size(), 54u + 256u * 256u * 3u);
}

// A decoded TGA: pixels B, G, R, A in file order, and what kinds of packet carried them.
struct Decoded {
    unsigned width = 0, height = 0;
    std::vector<uint32_t> pixels;
    int raw_packets = 0, run_packets = 0;
    std::string error;

    // stored_row counts rows in file order, with no flip for the image's origin.
    uint32_t at(unsigned x, unsigned stored_row) const { return pixels[stored_row * width + x]; }
};

// The four bytes B, G, R, A read little-endian put alpha in the top byte, which is why the cell
// test takes p >> 24.
uint32_t pixel_at(const Bytes& b, size_t at) {
    return le32(b, at);
}

// The first twelve bytes must say: no ID field, no colour map, the expected image type (2 is
// uncompressed true colour, 10 is run-length true colour) and zero origins. Width and height sit
// at 12 and 14, and the depth at 16. Each run-length packet starts with a header byte whose low
// seven bits hold the count minus one. For example, 0x83 repeats the next pixel four times, while
// 0x02 is followed by three literal pixels.
Decoded decode_tga(const Bytes& b, uint8_t expected_type) {
    Decoded d;
    // The lambda returns a copy of d carrying the reason, so each failure ends decoding with
    // whatever was read so far.
    const auto fail = [&d](const char* why) {
        d.error = why;
        return d;
    };
    if (b.size() < 18) return fail("short header");
    const Bytes signature = {0, 0, expected_type, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    if (!std::equal(signature.begin(), signature.end(), b.begin())) return fail("bad signature");
    d.width = le16(b, 12);
    d.height = le16(b, 14);
    if (b[16] != 32) return fail("not 32 bits");
    const size_t count = static_cast<size_t>(d.width) * d.height;
    size_t at = 18;
    while (d.pixels.size() < count) {
        if (expected_type == 2) {
            if (at + 4 > b.size()) return fail("short pixels");
            d.pixels.push_back(pixel_at(b, at));
            at += 4;
            continue;
        }
        if (at >= b.size()) return fail("short packets");
        const uint8_t h = b[at++];
        const size_t n = (h & 0x7F) + 1u;
        // A packet may not cross the last pixel, even where the file has bytes enough for it.
        if (d.pixels.size() + n > count) return fail("packet past the last pixel");
        if (h & 0x80) {
            if (at + 4 > b.size()) return fail("short run");
            d.pixels.insert(d.pixels.end(), n, pixel_at(b, at));
            at += 4;
            ++d.run_packets;
        } else {
            if (at + 4 * n > b.size()) return fail("short raw packet");
            for (size_t k = 0; k < n; ++k) d.pixels.push_back(pixel_at(b, at + 4 * k));
            at += 4 * n;
            ++d.raw_packets;
        }
    }
    // No footer or trailing data is accepted: the file must end exactly at the last pixel.
    if (at != b.size()) d.error = "bytes after the last pixel";
    return d;
}

struct Sheet {
    const char* name;
    uint8_t type;
    unsigned width, height, across, down;
};

// The flare is one uncompressed cell. The others are run-length sheets cut into across × down
// cells; for instance, 512 × 256 in 8 × 4 gives 64 × 64 cells.
const Sheet kSheets[] = {
    {"flare01.tga", 2, 128, 128, 1, 1},
    {"CloudsParticles4.tga", 10, 512, 256, 8, 4},
    {"ExplosionParticles.tga", 10, 512, 64, 8, 1},
    {"CloudsParticles3.tga", 10, 256, 256, 4, 4},
};

TEST_F(MakeAssets, SheetsAre32BitTgaOfTheirTypeAndSize) {
    for (const Sheet& sheet : kSheets) {
        SCOPED_TRACE(sheet.name);
        const Decoded d = decode_tga(image(sheet.name), sheet.type);
        ASSERT_EQ(d.error, "");
        EXPECT_EQ(d.width, sheet.width);
        EXPECT_EQ(d.height, sheet.height);
        // Run-length sheets must use both kinds of packet, so the reader's raw and run paths are
        // both exercised.
        if (sheet.type == 10) {
            EXPECT_GT(d.raw_packets, 0);
            EXPECT_GT(d.run_packets, 0);
        }
    }
}

TEST_F(MakeAssets, EveryCellFadesToTransparentBlackAndNoTwoCellsAreAlike) {
    for (const Sheet& sheet : kSheets) {
        SCOPED_TRACE(sheet.name);
        const Decoded d = decode_tga(image(sheet.name), sheet.type);
        ASSERT_EQ(d.error, "");
        // Cell size comes from dividing the sheet evenly, e.g. ExplosionParticles 512 × 64 over 8
        // × 1 gives 64 × 64.
        const unsigned cw = sheet.width / sheet.across, ch = sheet.height / sheet.down;
        std::set<std::vector<uint32_t>> cells;
        for (unsigned cy = 0; cy < sheet.down; ++cy) {
            for (unsigned cx = 0; cx < sheet.across; ++cx) {
                std::vector<uint32_t> cell;
                int border_lit = 0;
                uint32_t brightest_alpha = 0;
                for (unsigned y = 0; y < ch; ++y) {
                    for (unsigned x = 0; x < cw; ++x) {
                        const uint32_t p = d.at(cx * cw + x, cy * ch + y);
                        cell.push_back(p);
                        const bool border = x == 0 || y == 0 || x == cw - 1 || y == ch - 1;
                        // A border pixel must be all four channels zero, so colour as well as
                        // alpha must be black there.
                        if (border && p != 0) ++border_lit;
                        brightest_alpha = std::max(brightest_alpha, p >> 24);
                    }
                }
                EXPECT_EQ(border_lit, 0) << "cell " << cx << ", " << cy;
                // The cell's strongest alpha must pass 128, which rules out cells that are blank
                // or only faint.
                EXPECT_GT(brightest_alpha, 128u) << "cell " << cx << ", " << cy << " is empty";
                cells.insert(cell);
            }
        }
        // The set collapses identical cells, so its size equals the cell count only when every
        // cell differs.
        EXPECT_EQ(cells.size(), static_cast<size_t>(sheet.across * sheet.down));
    }
}

// A decoded BMP of 8 or 24 bits: its colour table, and every pixel as 0xRRGGBB (8-bit ones through the
// table) with its index, rows from the top.
struct Bmp {
    // table_entries is the colours-used count at offset 46; the decoder requires it to be between
    // 1 and 256 for 8-bit pictures.
    unsigned width = 0, height = 0, bits = 0, table_entries = 0;
    std::vector<uint32_t> table;
    std::vector<uint8_t> indices;
    std::vector<uint32_t> pixels;
    std::string error;

    uint32_t at(unsigned x, unsigned y) const { return pixels[y * width + x]; }
};

Bmp decode_bmp(const Bytes& b) {
    Bmp d;
    const auto fail = [&d](const char* why) {
        d.error = why;
        return d;
    };
    if (b.size() < 54 || le16(b, 0) != 0x4D42u || le32(b, 14) != 40u) return fail("not a BMP with an info header");
    if (le32(b, 2) != b.size()) return fail("the file size in the header is wrong");
    d.width = le32(b, 18);
    d.height = le32(b, 22);
    d.bits = le16(b, 28);
    d.table_entries = le32(b, 46);
    // Sizes of zero or above 4096 are refused before any buffer sizes are computed from them.
    if (d.width == 0 || d.height == 0 || d.width > 4096 || d.height > 4096) return fail("implausible size");
    if (le32(b, 30) != 0 || (d.bits != 8 && d.bits != 24)) return fail("not uncompressed 8 or 24 bits");
    const size_t table_at = 54, pixels_at = le32(b, 10);
    if (d.bits == 8) {
        if (d.table_entries == 0 || d.table_entries > 256) return fail("bad colour count");
        if (pixels_at != table_at + 4 * d.table_entries) return fail("pixels do not follow the table");
        // Table entries are stored B, G, R, reserved; masking off the top byte leaves 0xRRGGBB.
        for (size_t i = 0; i < d.table_entries; ++i) d.table.push_back(le32(b, table_at + 4 * i) & 0xFFFFFFu);
    } else if (pixels_at != table_at) {
        return fail("true colour with something between headers and pixels");
    }
    // Rows are padded to four bytes: 88 pixels at 24 bits take 264 bytes, and 10 pixels would take
    // 30, rounded up to 32.
    const size_t row_bytes = (static_cast<size_t>(d.width) * d.bits / 8 + 3) & ~size_t{3};
    if (pixels_at + row_bytes * d.height != b.size()) return fail("pixel bytes do not fill the file");
    for (unsigned y = 0; y < d.height; ++y) {
        // The file stores the bottom row first, so y = 0 reads the last stored row.
        const size_t row = pixels_at + row_bytes * (d.height - 1 - y);  // bottom-up
        for (unsigned x = 0; x < d.width; ++x) {
            if (d.bits == 8) {
                const uint8_t index = b[row + x];
                if (index >= d.table.size()) return fail("index past the table");
                d.indices.push_back(index);
                d.pixels.push_back(d.table[index]);
            } else {
                const size_t at = row + 3 * x;
                // Bytes are stored B, G, R and are assembled here into 0xRRGGBB.
                d.pixels.push_back(uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 1]} << 8 | b[at]);
            }
        }
    }
    return d;
}

constexpr uint32_t kMagenta = 0xFF00FF;

// What a colour key of magenta with tolerance 1 would also take for magenta.
bool near_magenta(uint32_t colour) {
    // Red and blue at 254 or more with green at 1 or less. Exact magenta also passes, so callers
    // exclude it first.
    return (colour >> 16) >= 254 && ((colour >> 8) & 0xFF) <= 1 && (colour & 0xFF) >= 254;
}

struct Button {
    const char* type;
    unsigned width, height;
};

const Button kButtons[] = {{"Restart", 56, 56}, {"Look", 88, 48}};
// 'N' comes first so that the normal look's mask is recorded before the hover and pressed looks
// are compared with it.
const char kLooks[] = {'N', 'H', 'P'};

class ButtonImages : public MakeAssets {
protected:
    // Files are named by type plus letter, e.g. "Restart" and 'H' give RestartH.BMP.
    static Bmp look(const Button& button, char letter) {
        return decode_bmp(image(std::string(button.type) + letter + ".BMP"));
    }
};

TEST_F(ButtonImages, NormalLooksAre8BitWithAFull256EntryTableThatThePixelsUse) {
    for (const Button& button : kButtons) {
        SCOPED_TRACE(button.type);
        const Bmp normal = look(button, 'N');
        ASSERT_EQ(normal.error, "");
        EXPECT_EQ(normal.bits, 8u);
        EXPECT_EQ(normal.table_entries, 256u);
        EXPECT_EQ(normal.width, button.width);
        EXPECT_EQ(normal.height, button.height);
        // Exactly one entry is the key colour, and it is what the corners show.
        EXPECT_EQ(std::count(normal.table.begin(), normal.table.end(), kMagenta), 1);
        // Pixels run from the top row, so the first index is the top-left corner's.
        const uint8_t corner = normal.indices.front();
        EXPECT_EQ(normal.table[corner], kMagenta);
        // A face with shading and an icon: many entries in use, not a handful.
        const std::set<uint8_t> used(normal.indices.begin(), normal.indices.end());
        EXPECT_GT(used.size(), 32u);
    }
}

TEST_F(ButtonImages, HoverAndPressedLooksAre24BitOfTheNormalLooksSize) {
    for (const Button& button : kButtons) {
        for (const char letter : {'H', 'P'}) {
            SCOPED_TRACE(std::string(button.type) + letter);
            const Bmp other = look(button, letter);
            ASSERT_EQ(other.error, "");
            EXPECT_EQ(other.bits, 24u);
            EXPECT_EQ(other.width, button.width);
            EXPECT_EQ(other.height, button.height);
        }
    }
}

// Whether each row and each column of the picture holds one unbroken run of non-magenta pixels: the shape
// has no hole and no second piece, as a rounded rectangle or a circle.
bool one_run_per_line(const Bmp& bmp, bool rows) {
    // A run starts at each switch from magenta to non-magenta. The row M x x M x M has two runs
    // and fails; an all-magenta line has none and fails too.
    const unsigned lines = rows ? bmp.height : bmp.width, length = rows ? bmp.width : bmp.height;
    for (unsigned line = 0; line < lines; ++line) {
        int runs = 0;
        bool inside = false;
        for (unsigned k = 0; k < length; ++k) {
            const bool here = (rows ? bmp.at(k, line) : bmp.at(line, k)) != kMagenta;
            if (here && !inside) ++runs;
            inside = here;
        }
        if (runs != 1) return false;
    }
    return true;
}

// Each look is checked for corners that are key colour and edge midpoints and a centre that are
// not. Each line must hold a single run, the inside must hold nothing near magenta, and the mask
// must match the normal look's.
TEST_F(ButtonImages, EveryLookIsMagentaExactlyOutsideOneRoundedShapeAndNowhereInside) {
    for (const Button& button : kButtons) {
        const unsigned w = button.width, h = button.height;
        std::vector<bool> normal_mask;
        for (const char letter : kLooks) {
            SCOPED_TRACE(std::string(button.type) + letter);
            const Bmp bmp = look(button, letter);
            ASSERT_EQ(bmp.error, "");
            // Corners cut away, the middle of every edge and the centre kept: a rounded shape that fills
            // its picture.
            for (const auto& [x, y] : {std::pair{0u, 0u}, {w - 1, 0u}, {0u, h - 1}, {w - 1, h - 1}})
                EXPECT_EQ(bmp.at(x, y), kMagenta) << "corner " << x << ", " << y;
            for (const auto& [x, y] :
                 {std::pair{w / 2, 0u}, {w / 2, h - 1}, {0u, h / 2}, {w - 1, h / 2}, {w / 2, h / 2}})
                EXPECT_NE(bmp.at(x, y), kMagenta) << "edge or centre " << x << ", " << y;
            EXPECT_TRUE(one_run_per_line(bmp, true));
            EXPECT_TRUE(one_run_per_line(bmp, false));
            std::vector<bool> mask;
            for (const uint32_t colour : bmp.pixels) {
                mask.push_back(colour == kMagenta);
                EXPECT_TRUE(colour == kMagenta || !near_magenta(colour)) << std::hex << colour << " inside the shape";
            }
            if (letter == 'N') normal_mask = mask;
            // For the normal look this compares the mask with itself; the check matters for 'H'
            // and 'P'.
            EXPECT_TRUE(mask == normal_mask) << "its shape is not the normal look's";
        }
    }
}

// Mean of the three channels over the pixels inside the shape.
double brightness(const Bmp& bmp) {
    double sum = 0;
    size_t count = 0;
    for (const uint32_t c : bmp.pixels) {
        if (c == kMagenta) continue;
        sum += ((c >> 16) + ((c >> 8) & 0xFF) + (c & 0xFF)) / 3.0;
        ++count;
    }
    return count ? sum / count : 0;
}

// The box around the icon's light strokes (all three channels above 200; the faces never are).
std::array<unsigned, 4> ink_box(const Bmp& bmp) {
    // The box starts inverted (min at width and height, max at 0), so the first light pixel sets
    // it. With none found, box[0] stays above box[2] and the caller's assertion reports no icon.
    std::array<unsigned, 4> box{bmp.width, bmp.height, 0, 0};
    for (unsigned y = 0; y < bmp.height; ++y) {
        for (unsigned x = 0; x < bmp.width; ++x) {
            const uint32_t c = bmp.at(x, y);
            if (c == kMagenta || (c >> 16) <= 200 || ((c >> 8) & 0xFF) <= 200 || (c & 0xFF) <= 200) continue;
            box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
        }
    }
    return box;
}

TEST_F(ButtonImages, HoverIsLighterAndPressedDarkerWithItsIconAPixelDownAndRight) {
    for (const Button& button : kButtons) {
        SCOPED_TRACE(button.type);
        const Bmp normal = look(button, 'N'), hover = look(button, 'H'), pressed = look(button, 'P');
        ASSERT_EQ(normal.error + hover.error + pressed.error, "");
        // Each look must differ from the normal one by more than 20 levels of mean brightness
        // inside the shape.
        EXPECT_GT(brightness(hover), brightness(normal) + 20);
        EXPECT_LT(brightness(pressed), brightness(normal) - 20);
        const auto box = ink_box(normal);
        ASSERT_LT(box[0], box[2]) << "no icon found";
        // The pressed icon's box must be the normal one moved exactly one pixel right and one
        // down, with the same size.
        EXPECT_EQ(ink_box(pressed), (std::array<unsigned, 4>{box[0] + 1, box[1] + 1, box[2] + 1, box[3] + 1}));
    }
}

}  // namespace
