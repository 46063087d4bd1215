// Texture loading on a real Mesa context: texels read back with glGetTexImage for BMP and TGA files of
// awkward widths, mipmap levels, the slot table, and the files that give no texture or no image.
#include "corvel/texture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "corvel/state.h"
#include "tests/support/gl/gl_context.h"
#include "tests/support/image_files.h"
#include "tests/support/message_boxes.h"
#include "tests/support/stderr_lines.h"
#include "tests/support/temp_dir.h"

using namespace imagetest;
using namespace corvel;

namespace {

// Gives pixel (x, row) as B,G,R,A bytes. Each channel varies with position, so a swapped channel,
// a misplaced row or a stray padding byte shows in a comparison. For the sizes used every value
// stays within 0 to 255; colour(0, 0) is {10, 100, 250, 5}.
Bytes colour(int x, int row) {
    return {static_cast<uint8_t>(10 + x * 20), static_cast<uint8_t>(100 + row * 30), static_cast<uint8_t>(250 - x),
            static_cast<uint8_t>(5 + x + row * 8)};
}

// The picture's pixels in texture order (first stored row first), `channels` bytes each, R,G,B(,A).
Bytes rgba_of(int width, int height, int channels) {
    Bytes out;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const Bytes bgra = colour(x, row);
            // Exchanging bytes 0 and 2 turns B,G,R,A into R,G,B,A, so colour(0, 0) becomes {250,
            // 100, 10, 5}. With channels 3, the alpha byte is then dropped.
            const Bytes rgba = {bgra[2], bgra[1], bgra[0], bgra[3]};
            out.insert(out.end(), rgba.begin(), rgba.begin() + channels);
        }
    }
    return out;
}

// The same pixels as a TGA file stores them: B,G,R(,A), rows packed.
Bytes tga_pixels(int width, int height, int channels) {
    Bytes out;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const Bytes bgra = colour(x, row);
            out.insert(out.end(), bgra.begin(), bgra.begin() + channels);
        }
    }
    return out;
}

// Repeats value count times, e.g. uniform(4, {3, 2, 1}) is 12 bytes.
Bytes uniform(int count, const Bytes& value) {
    Bytes out;
    for (int i = 0; i < count; ++i) out.insert(out.end(), value.begin(), value.end());
    return out;
}

// SetUp also zeroes the slot table TEXTUREID2, so a slot holds no name until a test loads into it.
class Textures : public gltest::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        GL_MIN_FILTER = GL_LINEAR;
        GL_MAG_FILTER = GL_LINEAR;
        TEXTUREID2 = {};
    }

    // A level that holds no image reports width 0, which the tests use to show that no image or no
    // mipmap was made.
    static GLint level_width(int level) {
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
        return width;
    }

    static GLint parameter(GLenum name) {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    }

    // The bound texture's level in `format`, packed rows.
    static Bytes texels(int level, GLenum format, int channels) {
        GLint height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
        Bytes out(static_cast<size_t>(level_width(level)) * height * channels);
        // Reads back with pack alignment 1, so rows come without padding to match the expected
        // vectors. A 5-pixel RGB row is 15 bytes, where alignment 4 would pad it to 16 and outgrow
        // the buffer sized from width times height.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, level, format, GL_UNSIGNED_BYTE, out.data());
        return out;
    }

    // Checks that a load left a non-zero name bound and 2D texturing enabled, with the filters
    // taken from the current variables and repeat wrapping on both axes.
    void expect_bound_and_set_up(GLuint name) {
        EXPECT_NE(name, 0u);
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_EQ(static_cast<GLuint>(integer(GL_TEXTURE_BINDING_2D)), name);
        EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_MIN_FILTER);
        EXPECT_EQ(parameter(GL_TEXTURE_MAG_FILTER), GL_MAG_FILTER);
        EXPECT_EQ(parameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
        EXPECT_EQ(parameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
    }

    TempDir dir;
    BoxRecorder recorder;
};

TEST_F(Textures, TwentyFourBitBmpShowsTrueColoursAtEveryWidth) {
    // Widths whose 3-byte rows are not a multiple of 4 (1, 2, 3, 5, 7) exercise BMP row padding; 4
    // is the case with none.
    for (const int width : {4, 5, 1, 2, 3, 7}) {
        SCOPED_TRACE(width);
        // Each width overwrites the same file and loads into slot 0, replacing the slot's name.
        const std::string file = dir.write("rgb.bmp", bmp_file(width, 2, 24, bmp_rows(width, 2, 3, colour)));
        TEXTURELOADID(file.c_str(), 0);
        expect_bound_and_set_up(TEXTUREID2[0]);
        EXPECT_EQ(level_width(0), width);
        // The RGB readback equals the colours with blue and red exchanged, so the stored B,G,R
        // bytes must be reordered on the way into the texture.
        EXPECT_EQ(texels(0, GL_RGB, 3), rgba_of(width, 2, 3));
        // Linear filtering leaves level 1 undefined, and the unpack state stays at the loader's
        // settings, which here are the defaults.
        EXPECT_EQ(level_width(1), 0);
        EXPECT_EQ(integer(GL_UNPACK_ALIGNMENT), 4);
        EXPECT_EQ(integer(GL_UNPACK_ROW_LENGTH), 0);
        EXPECT_EQ(integer(GL_UNPACK_SKIP_ROWS), 0);
        EXPECT_EQ(integer(GL_UNPACK_SKIP_PIXELS), 0);
    }
}

// A 32-bit bitmap reaches the texture byte for byte. Reading it back as BGRA returns exactly the
// stored rows, and the internal format is GL_RGBA.
TEST_F(Textures, ThirtyTwoBitBmpIsUploadedAsStoredWithItsAlpha) {
    GL_MAG_FILTER = GL_NEAREST;
    const Bytes rows = bmp_rows(3, 2, 4, colour);
    TEXTURELOADID(dir.write("argb.bmp", bmp_file(3, 2, 32, rows)).c_str(), 5);
    expect_bound_and_set_up(TEXTUREID2[5]);
    GLint internal = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internal);
    EXPECT_EQ(internal, GL_RGBA);
    EXPECT_EQ(texels(0, GL_BGRA, 4), rows);
}

TEST_F(Textures, ThirtyTwoBitBmpKeepsAFourthByteThatIsZeroEverywhere) {
    GL_MAG_FILTER = GL_NEAREST;
    // Like colour, but with the fourth byte zero, to show that byte is not replaced by an opaque
    // value.
    const auto clear = [](int x, int row) {
        Bytes value = colour(x, row);
        value[3] = 0;
        return value;
    };
    const Bytes rows = bmp_rows(3, 2, 4, clear);
    TEXTURELOADID(dir.write("clear.bmp", bmp_file(3, 2, 32, rows)).c_str(), 6);
    expect_bound_and_set_up(TEXTUREID2[6]);
    EXPECT_EQ(texels(0, GL_BGRA, 4), rows);
    // Stored top row first, the rows still reach the texture bottom row first, as in a bottom-up file.
    const Bytes top_down_rows = bmp_rows(3, 2, 4, [&](int x, int row) { return clear(x, 1 - row); });
    // The lambda swaps rows 0 and 1, and the negative height given to bmp_file marks the rows as
    // stored top first.
    TEXTURELOADID(dir.write("top-down.bmp", bmp_file(3, -2, 32, top_down_rows)).c_str(), 7);
    EXPECT_EQ(texels(0, GL_BGRA, 4), rows);
    // Bit fields naming blue, green and red in that order keep the fourth byte too, zero or not, with or
    // without an alpha mask (compressions 3 and 6).
    const Bytes bgr_masks = {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0};  // red, green, blue
    for (const uint8_t compression : {3, 6}) {
        // Each compression is tried with the zero-alpha rows and with the rows from colour, whose
        // fourth bytes are not zero. The trace prints the first pixel's fourth byte, 0 or 5, to
        // tell the two apart.
        for (const Bytes& stored : {rows, bmp_rows(3, 2, 4, colour)}) {
            SCOPED_TRACE(testing::Message() << "compression " << int{compression} << ", alpha " << int{stored[3]});
            Bytes file = bmp_file(3, 2, 32, stored, bgr_masks);
            // Only the compression field changes between passes; the masks and pixel bytes stay
            // the same.
            file[30] = compression;
            file[46] = 0;  // the masks are no colour table
            TEXTURELOADID(dir.write("fields.bmp", file).c_str(), 8);
            EXPECT_EQ(texels(0, GL_BGRA, 4), stored);
        }
    }
}

// A directory is treated like an absent file, but the two loaders differ. The TGA loader leaves
// the variable, the enable state and the binding untouched, while the BMP loader still makes,
// binds and sets up a name with no image.
TEST_F(Textures, AFolderNamedLikeATextureCountsAsAMissingFile) {
    const std::string folder = dir.path("folder.tga");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    uint32_t name = 1234;
    TEXTURELOADTGAID(folder.c_str(), name);
    EXPECT_EQ(name, 1234u);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_TRUE(recorder.boxes.empty());

    const std::string bmp_folder = dir.path("folder.bmp");
    ASSERT_TRUE(std::filesystem::create_directory(bmp_folder));
    EXPECT_EQ(GETBMPDEPTH(bmp_folder.c_str()), 0);
    TEXTURELOADID(bmp_folder.c_str(), 4);
    expect_bound_and_set_up(TEXTUREID2[4]);
    EXPECT_EQ(level_width(0), 0);
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(Textures, EachImageThatCannotBeFoundIsNamedOnceOnStandardError) {
    // Runs from the temporary folder, so the bare names below are looked up there.
    // CurrentFolder::name() gives the folder text the messages are expected to name.
    const CurrentFolder in_dir(dir.path(""));
    const std::string folder = CurrentFolder::name();
    // A directory under a texture's name is reported as missing, like an absent file.
    ASSERT_TRUE(std::filesystem::create_directory(dir.path("CloudsParticles3.tga")));
    dir.write("flare01.tga", tga_file(2, 1, 1, 24, {1, 2, 3}));
    dir.write("Floor01.bmp", bmp_file(1, 1, 24, {1, 2, 3, 0}));
    const std::vector<std::string> lines = stderr_lines([&] {
        uint32_t name = 0;
        // Two passes load each name twice, yet every missing name appears only once in the output.
        // The files that exist print nothing.
        for (int pass = 0; pass < 2; ++pass) {
            TEXTURELOADTGAID("flare01.tga", name);
            TEXTURELOADTGAID("ExplosionParticles.tga", name);
            TEXTURELOADTGAID("CloudsParticles3.tga", name);
            TEXTURELOADID("Floor01.bmp", 0);
            TEXTURELOADID("Ground.bmp", 1);
        }
        // Named by a path of its own, a file is looked for where the path says, whatever the current folder.
        TEXTURELOADTGAID(dir.path("sub/far.tga").c_str(), name);
    });
    // The last message names the path's own parent folder, not the current folder, and gives the
    // file without its folder.
    const std::string sub = std::filesystem::path(dir.path("sub/far.tga")).parent_path().string();
    EXPECT_EQ(lines, (std::vector<std::string>{
                         missing_line("ExplosionParticles.tga", folder), missing_line("CloudsParticles3.tga", folder),
                         missing_line("Ground.bmp", folder),
                         program_invocation_short_name + (": cannot find \"far.tga\" in " + sub)}));
    EXPECT_TRUE(recorder.boxes.empty());
}

// Each file that gives no image still leaves a bound, set-up texture name in its slot with level 0
// undefined. Even with a mipmap filter, nothing is built.
TEST_F(Textures, BmpWithoutUsableImageGetsANameButNoImage) {
    const Bytes rows24 = bmp_rows(2, 2, 3, colour);
    Bytes not_bmp = bmp_file(2, 2, 24, rows24);
    // A wrong first byte breaks the file's signature.
    not_bmp[0] = 'X';
    Bytes core = bmp_file(2, 2, 24, rows24);
    // Byte 14 begins the info header, whose first field is its size; 12 is the size of the older
    // core header.
    core[14] = 12;
    const std::vector<std::pair<std::string, Bytes>> files = {
        {"8bit.bmp", bmp_file(4, 1, 8, {0, 1, 1, 0}, {0, 0, 0, 0, 9, 9, 9, 0})},
        {"16bit.bmp", bmp_file(2, 2, 16, Bytes(8, 0x55))},
        {"notbmp.bmp", not_bmp},
        {"core.bmp", core},
        // Probes as 24 and 32 bits, yet the pixels are missing, so there is no bitmap to upload.
        {"cut24.bmp", bmp_file(64, 64, 24, Bytes(20, 1))},
        {"cut32.bmp", bmp_file(64, 64, 32, Bytes(20, 1))},
    };
    GL_MIN_FILTER = GL_LINEAR_MIPMAP_LINEAR;
    // Each file takes the next slot, 0 to 5, so no load replaces another's name. The missing file
    // then takes slot 6.
    int slot = 0;
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        TEXTURELOADID(dir.write(name, bytes).c_str(), slot);
        expect_bound_and_set_up(TEXTUREID2[slot]);
        EXPECT_TRUE(glIsTexture(TEXTUREID2[slot]));
        EXPECT_EQ(level_width(0), 0);
        ++slot;
    }
    TEXTURELOADID(dir.path("missing.bmp").c_str(), slot);
    expect_bound_and_set_up(TEXTUREID2[slot]);
    EXPECT_EQ(level_width(0), 0);
    EXPECT_TRUE(recorder.boxes.empty());
}

// Slot 7 is never loaded and holds 0 after SetUp, so selecting it binds texture 0.
TEST_F(Textures, SlotsKeepTheLatestNameAndSelectionOnlyBinds) {
    const std::string file = dir.write("rgb.bmp", bmp_file(2, 2, 24, bmp_rows(2, 2, 3, colour)));
    TEXTURESELECTID(7);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), 0);
    TEXTURELOADID(file.c_str(), 3);
    const GLuint first = TEXTUREID2[3];
    // Loading into a used slot makes a new name, and the earlier name is still a texture
    // afterwards.
    TEXTURELOADID(file.c_str(), 3);
    const GLuint second = TEXTUREID2[3];
    EXPECT_NE(first, second);
    EXPECT_TRUE(glIsTexture(first));
    TEXTURELOADID(file.c_str(), 500);
    // Disabling texturing first shows that selection binds the slot's name without enabling 2D
    // texturing again.
    glDisable(GL_TEXTURE_2D);
    TEXTURESELECTID(3);
    EXPECT_EQ(static_cast<GLuint>(integer(GL_TEXTURE_BINDING_2D)), second);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    TEXTURESELECTID(7);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), 0);
}

// One colour throughout makes every mipmap level equal the base colour whatever averaging the
// build uses, so levels compare exactly. A 4 x 4 image gives a 2 x 2 level 1 and a 1 x 1 level 2.
TEST_F(Textures, MipmapFiltersBuildEveryLevelInTheBaseColours) {
    GL_MIN_FILTER = GL_LINEAR_MIPMAP_LINEAR;
    const Bytes bgra = {50, 100, 200, 128};
    const Bytes rgba = {200, 100, 50, 128};

    uint32_t tga_name = 0;
    // The TGA stores B,G,R,A = 50,100,200,128 and reads back as R,G,B,A = 200,100,50,128.
    TEXTURELOADTGAID(dir.write("flat.tga", tga_file(2, 4, 4, 32, uniform(16, bgra))).c_str(), tga_name);
    expect_bound_and_set_up(tga_name);
    EXPECT_EQ(texels(1, GL_RGBA, 4), uniform(4, rgba));
    EXPECT_EQ(texels(2, GL_RGBA, 4), rgba);

    TEXTURELOADID(dir.write("flat32.bmp", bmp_file(4, 4, 32, uniform(16, bgra))).c_str(), 1);
    expect_bound_and_set_up(TEXTUREID2[1]);
    EXPECT_EQ(texels(1, GL_RGBA, 4), uniform(4, rgba));
    EXPECT_EQ(texels(2, GL_RGBA, 4), rgba);

    const Bytes bgr(bgra.begin(), bgra.begin() + 3);
    // An 8 x 4 bitmap halves to 4 x 2 (8 pixels) at level 1, then 2 x 1, then 1 x 1 at level 3.
    TEXTURELOADID(dir.write("flat24.bmp", bmp_file(8, 4, 24, uniform(32, bgr))).c_str(), 2);
    expect_bound_and_set_up(TEXTUREID2[2]);
    EXPECT_EQ(texels(1, GL_RGB, 3), uniform(8, {200, 100, 50}));
    EXPECT_EQ(texels(3, GL_RGB, 3), (Bytes{200, 100, 50}));
}

TEST_F(Textures, OtherFiltersBuildNoMipmaps) {
    // Neither non-mipmap filter gives a level 1.
    for (const GLint filter : {GL_LINEAR, GL_NEAREST}) {
        GL_MIN_FILTER = filter;
        uint32_t name = 0;
        TEXTURELOADTGAID(dir.write("flat.tga", tga_file(2, 4, 4, 32, uniform(16, {1, 2, 3, 4}))).c_str(), name);
        expect_bound_and_set_up(name);
        EXPECT_EQ(level_width(1), 0);
    }
}

TEST_F(Textures, TgaOfOddWidthIsReadWithPackedRowsAndAlignmentRestored) {
    // Whatever alignment was set before, the 15-byte rows of a 5-pixel 24-bit TGA are read packed,
    // and the previous value is put back afterwards.
    for (const GLint previous : {4, 8, 2}) {
        SCOPED_TRACE(previous);
        glPixelStorei(GL_UNPACK_ALIGNMENT, previous);
        uint32_t name = 0;
        TEXTURELOADTGAID(dir.write("odd.tga", tga_file(2, 5, 3, 24, tga_pixels(5, 3, 3))).c_str(), name);
        expect_bound_and_set_up(name);
        EXPECT_EQ(texels(0, GL_RGB, 3), rgba_of(5, 3, 3));
        EXPECT_EQ(integer(GL_UNPACK_ALIGNMENT), previous);
    }
    // Mipmaps are built under the same packing: a 24-bit 4 x 4 image has 6-byte rows at level 1.
    GL_MIN_FILTER = GL_NEAREST_MIPMAP_NEAREST;
    uint32_t name = 0;
    // This file gives a uniform 4 x 4 image stored as B,G,R = 1,2,3, as the level-1 readback of
    // four R,G,B = 3,2,1 pixels shows.
    TEXTURELOADTGAID(dir.write("small.tga", tga_file(10, 4, 4, 24, {0x8F, 1, 2, 3})).c_str(), name);
    EXPECT_EQ(texels(1, GL_RGB, 3), uniform(4, {3, 2, 1}));
    EXPECT_EQ(texels(2, GL_RGB, 3), (Bytes{3, 2, 1}));
    // 2 is the alignment set by the last pass of the loop above.
    EXPECT_EQ(integer(GL_UNPACK_ALIGNMENT), 2);
}

TEST_F(Textures, ThirtyTwoBitTgaGoesIntoTheCallersVariable) {
    GL_MAG_FILTER = GL_NEAREST;
    uint32_t name = 0;
    // The six B,G,R,A pixels follow a one-byte prefix, and the loader writes the new name into
    // name.
    TEXTURELOADTGAID(dir.write("rgba.tga", tga_file(10, 3, 2, 32, Bytes{0x05} + tga_pixels(3, 2, 4))).c_str(), name);
    expect_bound_and_set_up(name);
    EXPECT_EQ(texels(0, GL_RGBA, 4), rgba_of(3, 2, 4));
    // The loader keeps no image data in the first TGA record once the texture is made.
    EXPECT_EQ(TEXTURETGA2[0].IMAGEDATA, nullptr);
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(Textures, TgaThatGivesNoImageLeavesVariableAndTextureStateAlone) {
    // A missing file raises no box and a 4-byte file raises one. The recorder's count is
    // cumulative, so the second case expects 1 in all.
    const std::vector<std::pair<std::string, size_t>> cases = {{dir.path("missing.tga"), 0},
                                                               {dir.write("bad.tga", {0, 0, 3, 0}), 1}};
    for (const auto& [file, boxes] : cases) {
        SCOPED_TRACE(file);
        uint32_t name = 1234;
        TEXTURELOADTGAID(file.c_str(), name);
        EXPECT_EQ(name, 1234u);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), 0);
        EXPECT_EQ(recorder.boxes.size(), boxes);
    }
    // No texture name was generated along the way.
    GLuint next = 0;
    glGenTextures(1, &next);
    EXPECT_EQ(next, 1u);
}

// One small file mapped again and again over a long stretch of address space: data of several
// gigabytes that costs a few megabytes of memory. Every mapping shows the same bytes.
class RepeatedMapping {
public:
    // Makes a memory file one period long and reserves room for all repeats, plus an inaccessible
    // page on each side. It then maps the file at each period offset; MAP_SHARED makes a write
    // through one mapping visible in all. Fixed mappings need page-aligned addresses, so the
    // period must be a multiple of the page size. On any failure, data() is null.
    RepeatedMapping(size_t period, size_t repeats) : period_(period), size_(period * repeats) {
        const int file = memfd_create("swaprgb", 0);
        if (file < 0 || ftruncate(file, static_cast<off_t>(period)) != 0) return;
        // A page on either side stays unmapped, so a step outside the data faults.
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        void* area = mmap(nullptr, size_ + 2 * page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (area != MAP_FAILED) {
            reserved_ = static_cast<uint8_t*>(area);
            reserved_size_ = size_ + 2 * page;
            data_ = reserved_ + page;
            for (size_t at = 0; at < size_; at += period) {
                if (mmap(data_ + at, period, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED, file, 0) == MAP_FAILED) {
                    data_ = nullptr;
                    break;
                }
            }
        }
        // The mappings keep the file alive, so the descriptor can be closed here.
        close(file);
    }
    // One unmap releases the whole reservation: the guard pages and every file mapping inside it.
    ~RepeatedMapping() {
        if (reserved_) munmap(reserved_, reserved_size_);
    }
    RepeatedMapping(const RepeatedMapping&) = delete;
    RepeatedMapping& operator=(const RepeatedMapping&) = delete;

    uint8_t* data() const { return data_; }
    // Start of the final repeat, whose bytes are those of every other repeat.
    uint8_t* last_period() const { return data_ + size_ - period_; }

private:
    size_t period_;
    size_t size_;
    uint8_t* reserved_ = nullptr;
    size_t reserved_size_ = 0;
    uint8_t* data_ = nullptr;
};

TEST(SwapRgb, CountsOffsetsPastTwoToTheThirtyOne) {
    // 6 MB holds a whole number of three-byte groups and of pages; 383 of them make 2.4 GB of groups, so
    // 3 * k passes 2^31 on the way. Each group in the file is exchanged once per mapping, an odd number
    // of times, so every one of them ends up exchanged.
    constexpr size_t period = size_t{6} << 20;
    constexpr size_t repeats = 383;
    RepeatedMapping mapping(period, repeats);
    ASSERT_NE(mapping.data(), nullptr);
    // Bytes 1,2,3 repeat from offset 0. Because the period is a multiple of 3, every mapping
    // starts on a group boundary.
    for (size_t i = 0; i < period; ++i) mapping.data()[i] = static_cast<uint8_t>(i % 3 + 1);
    // 6291456 bytes times 383 is 2409627648 bytes, or 803209216 groups, so the last groups lie
    // past byte 2^31 = 2147483648.
    const auto size = static_cast<int32_t>(period * repeats / 3);
    ASSERT_GT(3 * int64_t{size}, int64_t{1} << 31);
    SWAPRGB(mapping.data(), size);
    const uint8_t* last = mapping.last_period();
    for (size_t i = 0; i < period; i += 3) {
        // The last mapping shows the same file as every other, so checking it covers them all.
        if (last[i] != 3 || last[i + 1] != 2 || last[i + 2] != 1) FAIL() << "group at " << i << " not exchanged";
    }
}

}  // namespace
