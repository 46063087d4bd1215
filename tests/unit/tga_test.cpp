// The TGA reader on tiny files written to a temporary folder: every refusal with its one message box,
// the pixel exchange of both image types, packet kinds, and the file closed after every call.
#include "corvel/tga.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "corvel/state.h"
#include "tests/support/image_files.h"
#include "tests/support/message_boxes.h"
#include "tests/support/process_resources.h"
#include "tests/support/stderr_lines.h"
#include "tests/support/temp_dir.h"

using namespace imagetest;
using corvel::LOADTGA;
using corvel::TGATEXTURE;

namespace {

// Image type codes the reader accepts: 2 holds uncompressed pixels, 10 holds run-length packets.
// Every other type the refusal table tries is refused with the "Invalid Image" caption.
constexpr uint8_t kPlain = 2;
constexpr uint8_t kRle = 10;

// B,G,R(,A) pixel values as stored, turned into the R,G,B(,A) order the reader delivers.
Bytes swapped(Bytes pixels, int bytes_per_pixel) {
    // Steps one pixel at a time and exchanges its first and third bytes. The loop stops before a
    // trailing partial pixel. Example: {1,2,3,4,5,6} with 3 bytes per pixel becomes {3,2,1,6,5,4}.
    for (size_t i = 0; i + 2 < pixels.size(); i += bytes_per_pixel) std::swap(pixels[i], pixels[i + 2]);
    return pixels;
}

// `count` distinct pixel values.
Bytes distinct_pixels(int count, int bytes_per_pixel) {
    Bytes out;
    // Byte i is i*7+1 kept to 8 bits. Since 7 is odd, the byte sequence repeats only every 256
    // bytes, so neighbouring pixels always differ. With 3 bytes per pixel, pixel 0 is {1,8,15} and
    // pixel 1 is {22,29,36}.
    for (int i = 0; i < count * bytes_per_pixel; ++i) out.push_back(static_cast<uint8_t>(i * 7 + 1));
    return out;
}

// `count` runs of 128 pixels each.
Bytes long_runs(int count, int bytes_per_pixel = 4) {
    // Header 0xFF has the run bit set and 127 in its low seven bits, which stands for 128 pixels.
    // Each run is 1 + bytes_per_pixel bytes long. Run i stores {i, i+1, ...}, so consecutive runs
    // carry different values, e.g. {0,1,2,3} and then {1,2,3,4}.
    Bytes out;
    for (int i = 0; i < count; ++i) {
        out.push_back(0xFF);
        for (int byte = 0; byte < bytes_per_pixel; ++byte) out.push_back(static_cast<uint8_t>(i + byte));
    }
    return out;
}

// `count` raw packets of 128 pixels each, every value different from its neighbours.
Bytes raw_packets(int count, int bytes_per_pixel) {
    Bytes out;
    const Bytes values = distinct_pixels(128, bytes_per_pixel);
    // Header 0x7F makes a raw packet of 128 pixels, so each packet is 1 + 128*bytes_per_pixel
    // bytes (513 for 4-byte pixels). Every packet repeats the same 128 values.
    for (int i = 0; i < count; ++i) out = out + Bytes{0x7F} + values;
    return out;
}

// Each test gets its own temporary folder, a recorder of message boxes and a zeroed texture.
// TearDown frees IMAGEDATA once, so a test that reads more than once must free the buffer and set
// it to null between reads.
class TgaReader : public ::testing::Test {
protected:
    // Reads `file` (written unless null) and checks what holds after every call: the file closed, no
    // descriptor left open, TEXID untouched.
    bool read(const Bytes* file) { return read_path(file ? dir.write("image.tga", *file) : dir.path("missing.tga")); }

    // Passes the file's address, so the file is always written before the read; only the pointer
    // overload can read a missing file.
    bool read(const Bytes& file) { return read(&file); }

    // Reads `file` as it comes through a pipe, which cannot tell its size before it is read. The writer
    // is a child process, so its end of the pipe is not among this process's open files.
    bool read_through_pipe(const Bytes& file) {
        const std::string path = dir.path("pipe.tga");
        // The FIFO must not already exist, which is why the path is removed again before
        // returning; the pipe test calls this four times on the same path.
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        // In the child, opening the FIFO for writing blocks until the parent's LOADTGA opens it
        // for reading. With SIGPIPE ignored, a reader that closes early makes the write fail and
        // the child exit 1, instead of the child dying from the signal.
        const pid_t writer = fork();
        if (writer == 0) {
            std::signal(SIGPIPE, SIG_IGN);
            std::FILE* out = std::fopen(path.c_str(), "wb");
            const bool written = out && std::fwrite(file.data(), 1, file.size(), out) == file.size();
            // Uses _exit so the child runs no atexit handlers and flushes none of the parent's
            // inherited stdio buffers. The exit code is 0 only if the open, the full write and the
            // close all succeeded.
            _exit(out && std::fclose(out) == 0 && written ? 0 : 1);
        }
        // The reader sees end of file only once the child has closed its end, so a short file
        // shows up as a short read, not as a hang.
        const bool ok = read_path(path);
        int status = -1;
        // Reaps the child. A raw wait status of 0 means a normal exit with code 0.
        EXPECT_EQ(waitpid(writer, &status, 0), writer);
        EXPECT_EQ(status, 0);
        std::remove(path.c_str());
        return ok;
    }

    bool read_path(const std::string& path) {
        // Counts the open files before the call, so that a descriptor leaked on either a success
        // or a refusal changes the count.
        const int files_before = open_file_count();
        // 77 is a marker: a read, successful or not, must leave TEXID as it was.
        image.TEXID = 77;
        const bool ok = LOADTGA(image, path.c_str());
        // The reader's global file pointer has to be back to null after every call, refusals
        // included.
        EXPECT_EQ(corvel::FTGA, nullptr);
        EXPECT_EQ(open_file_count(), files_before);
        EXPECT_EQ(image.TEXID, 77u);
        return ok;
    }

    Bytes pixels() const {
        // size_t{} makes the product 64-bit before it is multiplied. Example: 5 x 3 pixels at 24
        // bits gives 5*3*24/8 = 45 bytes.
        const size_t size = size_t{image.WIDTH} * image.HEIGHT * image.BPP / 8;
        return Bytes(image.IMAGEDATA, image.IMAGEDATA + size);
    }

    // After a refusal IMAGEDATA is null, and freeing null does nothing.
    void TearDown() override { std::free(image.IMAGEDATA); }

    TempDir dir;
    BoxRecorder recorder;
    TGATEXTURE image = {};
};

// exists false means no file is written and a missing path is read. text and caption are what the
// one box must show.
struct Refusal {
    std::string name;
    bool exists;
    Bytes file;
    std::string text;
    std::string caption;
};

// Test listings show the case by its name, not by its bytes.
void PrintTo(const Refusal& value, std::ostream* out) {
    *out << value.name;
}

std::vector<Refusal> refusals() {
    const std::string info = "Invalid texture information";
    const std::string memory = "Could not allocate memory for image";
    // The message when a packet would put more pixels than WIDTH*HEIGHT into the image.
    const std::string too_many = "Too many pixels read";
    // One stored pixel at each depth.
    const Bytes px24 = {1, 2, 3};
    const Bytes px32 = {1, 2, 3, 4};
    // Worked cases. PlainShortPixels: 2x2 at 24 bits needs 12 bytes but has 11.
    // RlePacketsStopShort: 0x81 (2 pixels) plus 0x00 (1 pixel) covers 3 of 4 pixels, then the file
    // ends where a header is due. RleRawValueCut: 0x02 promises 3 raw pixels (9 bytes) but only 5
    // bytes follow. RleRunValueCut: a 32-bit run needs 4 value bytes and gets 3. RleRunOverflow:
    // 0x84 is a run of 5 into a 4-pixel image. RleSecondPacketOverflow: 3 + 2 pixels.
    std::vector<Refusal> table = {
        {"Missing", false, {}, "Could not open texture file", "ERROR"},
        {"Empty", true, {}, "Could not read file header", "ERROR"},
        {"ElevenBytes", true, Bytes(11, 0), "Could not read file header", "ERROR"},
        {"PlainShortPixels", true, tga_file(kPlain, 2, 2, 24, Bytes(11, 9)), "Could not read image data", "ERROR"},
        {"PlainNoPixels", true, tga_file(kPlain, 1, 1, 32, {}), "Could not read image data", "ERROR"},
        {"RleNoPackets", true, tga_file(kRle, 2, 2, 24, {}), "Could not read RLE header", "ERROR"},
        {"RlePacketsStopShort", true, tga_file(kRle, 2, 2, 24, Bytes{0x81} + px24 + Bytes{0x00} + px24),
         "Could not read RLE header", "ERROR"},
        {"RleRawValueCut", true, tga_file(kRle, 2, 2, 24, Bytes{0x02} + px24 + Bytes{4, 5}),
         "Could not read image data", "ERROR"},
        {"RleRunValueCut", true, tga_file(kRle, 2, 2, 32, {0x83, 1, 2, 3}), "Could not read from file", "ERROR"},
        {"RleRunOverflow24", true, tga_file(kRle, 2, 2, 24, Bytes{0x84} + px24), too_many, "ERROR"},
        {"RleRunOverflow32", true, tga_file(kRle, 2, 2, 32, Bytes{0x84} + px32), too_many, "ERROR"},
        {"RleRawOverflow", true, tga_file(kRle, 2, 2, 24, Bytes{0x04} + distinct_pixels(5, 3)), too_many, "ERROR"},
        // The overflow shows only at the value after the image's last pixel, the file's last byte.
        {"RleRawOverflowAtTheLastByte", true,
         tga_file(kRle, 2, 2, 24, Bytes{0x00} + px24 + Bytes{0x05} + distinct_pixels(4, 3)), too_many, "ERROR"},
        {"RleSecondPacketOverflow", true, tga_file(kRle, 2, 2, 32, Bytes{0x82} + px32 + Bytes{0x81} + px32), too_many,
         "ERROR"},
        // At the size cap the buffer could be granted; the missing pixels are what fails.
        {"PlainAtSizeCap", true, tga_file(kPlain, 8192, 8192, 32, {}), "Could not read image data", "ERROR"},
        {"RleAtSizeCap", true, tga_file(kRle, 8192, 8192, 32, {}), "Could not read RLE header", "ERROR"},
        // Files far too short for what their headers claim are refused before any pixel buffer is
        // made, with the message of the place where they end.
        {"PlainLargeImageShort", true, tga_file(kPlain, 256, 256, 32, Bytes(1000, 5)), "Could not read image data",
         "ERROR"},
        {"PlainOneByteShort", true, tga_file(kPlain, 7, 5, 24, Bytes(7 * 5 * 3 - 1, 5)), "Could not read image data",
         "ERROR"},
        {"RleLargeImageEndsWhereAHeaderIsDue", true, tga_file(kRle, 256, 256, 32, long_runs(3) + Bytes{0x00} + px32),
         "Could not read RLE header", "ERROR"},
        {"RleLargeImageEndsInARawPacket", true,
         tga_file(kRle, 256, 256, 32, long_runs(2) + Bytes{0x05} + distinct_pixels(2, 4) + Bytes{1, 2}),
         "Could not read image data", "ERROR"},
        {"RleLargeImageEndsInARunValue", true, tga_file(kRle, 256, 256, 24, long_runs(4, 3) + Bytes{0x90, 1, 2}),
         "Could not read from file", "ERROR"},
        // Walked through many reads of the file before the place where it ends.
        {"RleHugeImageCutAfterManyPackets", true,
         tga_file(kRle, 8192, 8192, 24, raw_packets(300, 3) + Bytes{0x7F} + distinct_pixels(100, 3)),
         "Could not read image data", "ERROR"},
        {"RleOnePacketShortOfFull", true, tga_file(kRle, 128, 3, 32, long_runs(2)), "Could not read RLE header",
         "ERROR"},
    };
    // Header-level refusals are checked for both image types.
    for (const uint8_t type : {kPlain, kRle}) {
        const std::string kind = type == kPlain ? "Plain" : "Rle";
        // The first 12 bytes pass the pattern check, but the 6-byte field after them (width,
        // height, depth, descriptor) has only 5 of its bytes.
        const Bytes signature = tga_file(type, 1, 1, 24, {});
        table.push_back({kind + "InfoHeaderShort", true, Bytes(signature.begin(), signature.begin() + 17),
                         "Could not read info header", "ERROR"});
        table.push_back({kind + "ZeroWidth", true, tga_file(type, 0, 1, 24, px24), info, "ERROR"});
        table.push_back({kind + "ZeroHeight", true, tga_file(type, 1, 0, 24, px24), info, "ERROR"});
        // Only 24 and 32 bits per pixel are accepted; these depths include values just either side
        // of 16 and one above 32.
        for (const uint8_t bpp : {0, 8, 15, 16, 33}) {
            table.push_back(
                {kind + "Depth" + std::to_string(bpp), true, tga_file(type, 1, 1, bpp, px32), info, "ERROR"});
        }
        // 65535 x 65535 x 4 is 17 GB: beyond 32 bits and beyond any sane buffer.
        table.push_back({kind + "Largest32", true, tga_file(type, 65535, 65535, 32, px32), memory, "ERROR"});
        // 65535 x 65535 x 3 is about 12.9 GB, still too large, refused with the memory message
        // before any pixel is read.
        table.push_back({kind + "Largest24", true, tga_file(type, 65535, 65535, 24, px24), memory, "ERROR"});
        // 8192 x 8193 x 4 = 268,468,224 bytes, which is 32,768 bytes over the 8192 x 8192 x 4 =
        // 256 MiB that PlainAtSizeCap is allowed.
        table.push_back({kind + "JustOverSizeCap", true, tga_file(type, 8192, 8193, 32, px32), memory, "ERROR"});
    }
    // Any byte off the two 12-byte patterns refuses the file, though most such files are valid TGAs.
    const Bytes valid = tga_file(kPlain, 1, 1, 24, px24);
    // Offset 2 is skipped because it holds the image type, which the type loop below covers. Each
    // other byte is set to 1 in turn.
    for (size_t offset = 0; offset < 12; ++offset) {
        if (offset == 2) continue;
        Bytes file = valid;
        file[offset] = 1;
        table.push_back(
            {"Offset" + std::to_string(offset) + "Set", true, file, "TGA file be type 2 or type 10", "Invalid Image"});
    }
    // Includes 9 and 11, the neighbours of 10, and 3, the neighbour of 2.
    for (const uint8_t type : {0, 1, 3, 9, 11, 32, 33}) {
        table.push_back({"Type" + std::to_string(type), true, tga_file(type, 1, 1, 24, px24),
                         "TGA file be type 2 or type 10", "Invalid Image"});
    }
    // The offset loop alters only an uncompressed file. Setting byte 10 of a run-length file shows
    // that its 12-byte pattern is also compared in full.
    Bytes rle_with_origin = tga_file(kRle, 1, 1, 24, Bytes{0x80} + px24);
    rle_with_origin[10] = 1;
    table.push_back({"RleWithYOrigin", true, rle_with_origin, "TGA file be type 2 or type 10", "Invalid Image"});
    return table;
}

// Combines the reader fixture, with its after-call checks, with one row of the refusal table.
class TgaRefusal : public TgaReader, public ::testing::WithParamInterface<Refusal> {};

TEST_P(TgaRefusal, ShowsExactlyOneBoxAndReleasesEverything) {
    const Refusal& refusal = GetParam();
    // A null file pointer makes read() look for a missing file.
    EXPECT_FALSE(read(refusal.exists ? &refusal.file : nullptr));
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, refusal.text);
    EXPECT_EQ(recorder.boxes[0].caption, refusal.caption);
    EXPECT_EQ(recorder.boxes[0].style, 0u);
    // A refusal hands back no buffer.
    EXPECT_EQ(image.IMAGEDATA, nullptr);
}

TEST_P(TgaRefusal, TellsTheBoxAndTheFileOnStandardError) {
    const Refusal& refusal = GetParam();
    const std::string path = refusal.exists ? dir.write("image.tga", refusal.file) : dir.path("missing.tga");
    // Calls read_path directly because the expected stderr line includes the exact path that was
    // read.
    const std::vector<std::string> lines = stderr_lines([&] { read_path(path); });
    // "ERROR" tells a terminal nothing; the other caption is part of what the box says.
    const std::string told = refusal.caption == "ERROR" ? refusal.text : refusal.caption + ": " + refusal.text;
    EXPECT_EQ(lines,
              std::vector<std::string>{program_invocation_short_name + (": cannot read \"" + path + "\": ") + told});
    EXPECT_EQ(recorder.boxes.size(), 1u);
}

// gtest builds each test's name from the case name, so every name must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(FailureTable, TgaRefusal, ::testing::ValuesIn(refusals()),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// The plain 1x1 image stores 0x10,0x20,0x30 and must come back as 0x30,0x20,0x10.
TEST_F(TgaReader, OnePixelOf24BitsHasBlueAndRedExchanged) {
    ASSERT_TRUE(read(tga_file(kPlain, 1, 1, 24, {0x10, 0x20, 0x30})));
    EXPECT_TRUE(recorder.boxes.empty());
    EXPECT_EQ(pixels(), (Bytes{0x30, 0x20, 0x10}));
    EXPECT_EQ(image.TYP, 0x1907u);
    EXPECT_EQ(image.BPP, 24u);
    EXPECT_EQ(image.WIDTH, 1u);
    EXPECT_EQ(image.HEIGHT, 1u);
}

TEST_F(TgaReader, AFileReadSaysNothingOnStandardError) {
    for (const uint8_t type : {kPlain, kRle}) {
        // 0x80 is a run of one pixel, so both files describe the same single pixel.
        const Bytes data = type == kPlain ? Bytes{1, 2, 3} : Bytes{0x80, 1, 2, 3};
        EXPECT_EQ(stderr_lines([&] { ASSERT_TRUE(read(tga_file(type, 1, 1, 24, data))); }), std::vector<std::string>{});
        // Frees the buffer and sets it to null before the next read, so that read leaks nothing
        // and TearDown does not free the same buffer twice.
        std::free(image.IMAGEDATA);
        image.IMAGEDATA = nullptr;
    }
}

// The same pixel is encoded three ways: plain, as a raw packet of one (0x00) and as a run of one
// (0x80). Each time only bytes 0 and 2 trade places, so {1,2,3,4} becomes {3,2,1,4}.
TEST_F(TgaReader, ThirtyTwoBitPixelsKeepGreenAndAlphaInBothTypes) {
    const Bytes expected = {3, 2, 1, 4};
    const Bytes files[] = {
        tga_file(kPlain, 1, 1, 32, {1, 2, 3, 4}),
        tga_file(kRle, 1, 1, 32, {0x00, 1, 2, 3, 4}),
        tga_file(kRle, 1, 1, 32, {0x80, 1, 2, 3, 4}),
    };
    for (const Bytes& file : files) {
        ASSERT_TRUE(read(file));
        EXPECT_EQ(pixels(), expected);
        EXPECT_EQ(image.TYP, 0x1908u);
        EXPECT_EQ(image.BPP, 32u);
        std::free(image.IMAGEDATA);
        image.IMAGEDATA = nullptr;
    }
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(TgaReader, PlainImageIsSwappedPixelByPixelAndSizesAreKept) {
    const Bytes stored = distinct_pixels(15, 3);
    ASSERT_TRUE(read(tga_file(kPlain, 5, 3, 24, stored)));
    EXPECT_EQ(pixels(), swapped(stored, 3));
    // After a read the globals keep the header's values: IMAGESIZE is 5*3*3 = 45 bytes.
    EXPECT_EQ(corvel::TGA.WIDTH, 5u);
    EXPECT_EQ(corvel::TGA.HEIGH, 3u);
    EXPECT_EQ(corvel::TGA.BPP, 24u);
    EXPECT_EQ(corvel::TGA.BYTESPERPIXEL, 3u);
    EXPECT_EQ(corvel::TGA.IMAGESIZE, 45u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(corvel::TGAHEADER.HEADER[i], corvel::UTGACOMPARE[i]);
}

// header is the packet byte, pixels the count it stands for, and run tells a run (one stored
// value) from raw (one value per pixel).
struct Packet {
    uint8_t header;
    int pixels;
    bool run;
};

// The low seven bits hold the count minus one and the high bit marks a run. Each image is
// packet.pixels wide and one pixel high, so the single packet fills it exactly.
TEST_F(TgaReader, PacketHeadersCarryOneTo128Pixels) {
    for (const Packet packet :
         {Packet{0x00, 1, false}, Packet{0x7F, 128, false}, Packet{0x80, 1, true}, Packet{0xFF, 128, true}}) {
        SCOPED_TRACE(packet.header);
        const Bytes values = distinct_pixels(packet.run ? 1 : packet.pixels, 4);
        Bytes expected;
        // A run repeats its one swapped value packet.pixels times. A raw packet's values already
        // hold every pixel, so they are appended once.
        for (int i = 0; i < (packet.run ? packet.pixels : 1); ++i) expected = expected + swapped(values, 4);
        ASSERT_TRUE(read(tga_file(kRle, packet.pixels, 1, 32, Bytes{packet.header} + values)));
        EXPECT_EQ(pixels(), expected);
        std::free(image.IMAGEDATA);
        image.IMAGEDATA = nullptr;
    }
}

TEST_F(TgaReader, RunOfFourFillsTwoByTwo) {
    for (const uint8_t bpp : {24, 32}) {
        const Bytes value = {9, 8, 7, 6};
        const int size = bpp / 8;
        const Bytes stored(value.begin(), value.begin() + size);
        // 0x83 is a run of 4, filling 2 x 2 exactly at both depths. stored takes the first 3 or 4
        // bytes of value.
        ASSERT_TRUE(read(tga_file(kRle, 2, 2, bpp, Bytes{0x83} + stored)));
        Bytes expected;
        for (int i = 0; i < 4; ++i) expected = expected + swapped(stored, size);
        EXPECT_EQ(pixels(), expected);
        std::free(image.IMAGEDATA);
        image.IMAGEDATA = nullptr;
    }
}

TEST_F(TgaReader, PacketsRunOnAcrossRows) {
    const Bytes a = {1, 2, 3}, b = {4, 5, 6}, c = {7, 8, 9}, d = {10, 11, 12};
    // 3 x 2: raw a b, run of three c (ends the first row, starts the second), raw d.
    ASSERT_TRUE(read(tga_file(kRle, 3, 2, 24, Bytes{0x01} + a + b + Bytes{0x82} + c + Bytes{0x00} + d)));
    // The packets ignore row boundaries, yet the output is plain file order: 6 pixels of 3 bytes.
    EXPECT_EQ(pixels(), swapped(a + b + c + c + c + d, 3));
}

TEST_F(TgaReader, BytesAfterTheLastPixelAreIgnored) {
    const Bytes footer = {0,   0,   0,   0,   0,   0,   0,   0,   'T', 'R', 'U', 'E', 'V',
                          'I', 'S', 'I', 'O', 'N', '-', 'X', 'F', 'I', 'L', 'E', '.', 0};
    const Bytes value = {1, 2, 3};
    // Only the 3 pixel bytes are taken; the bytes after them do not change the result.
    ASSERT_TRUE(read(tga_file(kPlain, 1, 1, 24, value + footer)));
    EXPECT_EQ(pixels(), swapped(value, 3));
    std::free(image.IMAGEDATA);
    image.IMAGEDATA = nullptr;
    // A whole extra packet after the image is full is never looked at.
    ASSERT_TRUE(read(tga_file(kRle, 1, 1, 24, Bytes{0x80} + value + Bytes{0xFF} + value + footer)));
    EXPECT_EQ(pixels(), swapped(value, 3));
    // Neither read raised a box.
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(TgaReader, TopLeftOriginIsReadInFileOrder) {
    const Bytes first_row = {1, 2, 3}, second_row = {4, 5, 6};
    for (const uint8_t type : {kPlain, kRle}) {
        const Bytes data = type == kPlain ? first_row + second_row : Bytes{0x01} + first_row + second_row;
        // The last argument sets the descriptor byte. In both types the rows come out in file
        // order: the first stored row first.
        ASSERT_TRUE(read(tga_file(type, 1, 2, 24, data, 0x20)));
        EXPECT_EQ(pixels(), swapped(first_row + second_row, 3));
        std::free(image.IMAGEDATA);
        image.IMAGEDATA = nullptr;
    }
}

TEST_F(TgaReader, ARefusalAfterASuccessLeavesTheNextReadClean) {
    ASSERT_TRUE(read(tga_file(kPlain, 1, 1, 24, {1, 2, 3})));
    // The first buffer is taken out of the texture so the refused read starts with IMAGEDATA null.
    // It is freed at the end.
    uint8_t* first = image.IMAGEDATA;
    image.IMAGEDATA = nullptr;
    // 0x84 is a run of 5 into a 4-pixel image, so this read is refused.
    EXPECT_FALSE(read(tga_file(kRle, 2, 2, 24, {0x84, 1, 2, 3})));
    ASSERT_TRUE(read(tga_file(kRle, 2, 1, 24, {0x81, 4, 5, 6})));
    // 0x81 is a run of 2 filling 2x1, and {4,5,6} comes back as {6,5,4} twice. The single box
    // counted is the one from the refusal.
    EXPECT_EQ(pixels(), (Bytes{6, 5, 4, 6, 5, 4}));
    EXPECT_EQ(recorder.boxes.size(), 1u);
    std::free(first);
}

TEST_F(TgaReader, FileHoldingJustTheLeastPacketsIsRead) {
    // 3 x 128 pixels in three runs: the fewest bytes a run-length file of that size can have.
    ASSERT_TRUE(read(tga_file(kRle, 128, 3, 32, long_runs(3))));
    Bytes expected;
    for (uint8_t run = 0; run < 3; ++run) {
        // The swap of {run, run+1, run+2, run+3}, the value that long_runs stores for run number
        // run.
        const Bytes value = {static_cast<uint8_t>(run + 2), static_cast<uint8_t>(run + 1), run,
                             static_cast<uint8_t>(run + 3)};
        for (int i = 0; i < 128; ++i) expected = expected + value;
    }
    EXPECT_EQ(pixels(), expected);
}

TEST_F(TgaReader, LongFilesAreExpandedAcrossManyReads) {
    // 1000 raw packets of 513 bytes, then runs: packets straddle every point where one read ends.
    Bytes packets = raw_packets(1000, 4);
    Bytes expected;
    for (int i = 0; i < 1000; ++i) expected = expected + swapped(distinct_pixels(128, 4), 4);
    for (int i = 0; i < 24; ++i) {
        const Bytes value = {static_cast<uint8_t>(i), 0x40, 0x80, 0xC0};
        packets = packets + Bytes{0xFF} + value;
        for (int pixel = 0; pixel < 128; ++pixel) expected = expected + swapped(value, 4);
    }
    // 1024 x 128 = 131,072 pixels: 1000*128 = 128,000 from the raw packets plus 24*128 = 3,072
    // from the runs. The pixel data is 513,000 + 120 bytes.
    ASSERT_TRUE(read(tga_file(kRle, 1024, 128, 32, packets)));
    EXPECT_EQ(pixels(), expected);
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(TgaReader, HugeClaimsInTinyFilesReserveNoPixelBuffer) {
    // Each file claims 8192 x 8192 pixels but holds, in turn, 64 pixel bytes, 8 runs covering
    // 1,024 pixels, or one 128-pixel raw packet with only 20 values.
    const Bytes files[] = {
        tga_file(kPlain, 8192, 8192, 32, Bytes(64, 1)),
        tga_file(kRle, 8192, 8192, 32, long_runs(8)),
        tga_file(kRle, 8192, 8192, 32, Bytes{0x7F} + distinct_pixels(20, 4)),
    };
    const std::string path = dir.path("huge.tga");
    for (const Bytes& file : files) {
        dir.write("huge.tga", file);
        bool read = true;
        const long long growth = address_space_growth([&] { read = LOADTGA(image, path.c_str()); });
        // growth is compared against 32 MB, well under the 268,435,456 bytes a pixel buffer for
        // the claim would need.
        EXPECT_GE(growth, 0);
        // A pixel buffer for the claim would be 256 MB.
        EXPECT_LT(growth, 32ll << 20);
    }
    // The same refusals, seen from this process: one box each, nothing kept.
    for (const Bytes& file : files) EXPECT_FALSE(read(file));
    // One box per file, in the same order as the files.
    ASSERT_EQ(recorder.boxes.size(), 3u);
    EXPECT_EQ(recorder.boxes[0].text, "Could not read image data");
    EXPECT_EQ(recorder.boxes[1].text, "Could not read RLE header");
    EXPECT_EQ(recorder.boxes[2].text, "Could not read image data");
}

TEST_F(TgaReader, PipesAreReadAsTheBytesArrive) {
    // Larger than a pipe's buffer, so the reader has to wait for the writer and keep reading.
    const Bytes stored = distinct_pixels(200 * 150, 4);
    // 200 x 150 x 4 = 120,000 bytes of pixels.
    ASSERT_TRUE(read_through_pipe(tga_file(kPlain, 200, 150, 32, stored)));
    EXPECT_EQ(pixels(), swapped(stored, 4));
    std::free(image.IMAGEDATA);
    image.IMAGEDATA = nullptr;

    Bytes packets;
    // One 128-pixel raw packet per row: 235 packets of 385 bytes, 90,475 bytes in all.
    for (int row = 0; row < 235; ++row) packets = packets + Bytes{0x7F} + distinct_pixels(128, 3);
    ASSERT_TRUE(read_through_pipe(tga_file(kRle, 128, 235, 24, packets)));
    Bytes expected;
    for (int i = 0; i < 235; ++i) expected = expected + swapped(distinct_pixels(128, 3), 3);
    EXPECT_EQ(pixels(), expected);
    EXPECT_TRUE(recorder.boxes.empty());
    std::free(image.IMAGEDATA);
    image.IMAGEDATA = nullptr;

    // The plain file is one byte short, giving "Could not read image data". Five runs cover 640 of
    // 65,536 pixels, so the file ends where a header is due, giving "Could not read RLE header".
    EXPECT_FALSE(read_through_pipe(tga_file(kPlain, 200, 150, 32, Bytes(stored.begin(), stored.end() - 1))));
    EXPECT_FALSE(read_through_pipe(tga_file(kRle, 256, 256, 32, long_runs(5))));
    ASSERT_EQ(recorder.boxes.size(), 2u);
    EXPECT_EQ(recorder.boxes[0].text, "Could not read image data");
    EXPECT_EQ(recorder.boxes[1].text, "Could not read RLE header");
    // Neither refused read through the pipe left a buffer behind.
    EXPECT_EQ(image.IMAGEDATA, nullptr);
}

}  // namespace
