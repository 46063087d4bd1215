// corvel-record's files: PNG frames that read back exactly and are the same bytes every time, damaged or
// oversized PNGs refused, and an animated WebP whose frames, times and colours decode as they were given.
#include <gtest/gtest.h>
#include <webp/demux.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "animation.h"
#include "png_file.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using record::Picture;

// A missing file leaves the stream unopened, so the iterators meet at once and this returns an
// empty vector rather than failing.
Bytes read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the bytes unchanged: binary mode stops newline translation, so a damaged PNG stays
// exactly as it was built.
void write_file(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Smooth gradients with a sharp-edged square: what frames are made of, and a test of every byte.
Picture pattern(int width, int height, int shift) {
    // The width is widened to size_t before multiplying, so width * height * 3 is not computed in
    // int.
    Picture p{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* px = &p.rgb[(static_cast<size_t>(y) * width + x) * 3];
            // The square covers the second quarter of the width, moved right by shift, over the
            // second quarter of the height; for 64 x 48 with shift 8 that is x 24 to 39 and y 12
            // to 23.
            const bool square = x >= width / 4 + shift && x < width / 2 + shift && y >= height / 4 && y < height / 2;
            // Outside the square, red climbs with x but never reaches 255: for width 37 the last
            // column gives 36 * 255 / 37 = 248.
            px[0] = static_cast<uint8_t>(square ? 250 : x * 255 / width);
            px[1] = static_cast<uint8_t>(square ? 120 : y * 255 / height);
            px[2] = static_cast<uint8_t>(square ? 10 : 128);
        }
    }
    return p;
}

// Pairs each RGB triple of the given picture with an RGBA quad, skipping alpha, and divides by the
// count of channel values (pixels * 3), giving the mean absolute channel difference on the 0 to
// 255 scale. rgba must hold at least as many pixels as a.
double mean_difference(const Picture& a, const uint8_t* rgba) {
    double sum = 0;
    for (size_t i = 0; i < a.rgb.size() / 3; ++i) {
        // Both bytes are promoted to int before subtracting, so a negative difference reaches
        // std::abs intact instead of wrapping.
        for (int c = 0; c < 3; ++c) sum += std::abs(a.rgb[i * 3 + c] - rgba[i * 4 + c]);
    }
    return sum / static_cast<double>(a.rgb.size());
}

// Each test gets a fresh folder of its own, made by mkdtemp and removed with everything in it
// afterwards, so file names can repeat across tests.
class RecordFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "record-files-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place, which is why it is given the string's own
        // writable buffer, and that buffer then becomes dir_.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The name may contain a subfolder that does not exist; the failure tests rely on this.
    std::string file(const char* name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(RecordFiles, PngReadsBackExactlyAndIsTheSameBytesEveryTime) {
    const Picture picture = pattern(37, 23, 0);  // an odd width: rows are not padded
    std::string error;
    ASSERT_TRUE(record::write_png(file("a.png"), picture, error)) << error;
    ASSERT_TRUE(record::write_png(file("b.png"), picture, error)) << error;
    // Two writes of one picture must give identical bytes.
    EXPECT_EQ(read_file(file("a.png")), read_file(file("b.png")));
    Picture back;
    ASSERT_TRUE(record::read_png(file("a.png"), back, error)) << error;
    EXPECT_EQ(back.width, 37);
    EXPECT_EQ(back.height, 23);
    // Every channel byte must come back unchanged.
    EXPECT_TRUE(back.rgb == picture.rgb);
}

TEST_F(RecordFiles, PngWriteRefusesAPictureWhosePixelsDoNotMatchItsSize) {
    Picture picture = pattern(8, 8, 0);
    // Removing one byte leaves 191 bytes for an 8 x 8 picture that needs 192.
    picture.rgb.pop_back();
    std::string error;
    EXPECT_FALSE(record::write_png(file("short.png"), picture, error));
    EXPECT_NE(error.find("does not match"), std::string::npos) << error;
    // A refused write must leave no file behind.
    EXPECT_FALSE(fs::exists(file("short.png")));
}

TEST_F(RecordFiles, PngWriteIntoAMissingFolderFailsAndSaysWhere) {
    std::string error;
    const std::string path = file("no-such-folder/frame.png");
    EXPECT_FALSE(record::write_png(path, pattern(4, 4, 0), error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

TEST_F(RecordFiles, PngReadRefusesMissingDamagedAndOversizedFiles) {
    std::string error;
    ASSERT_TRUE(record::write_png(file("good.png"), pattern(16, 16, 0), error)) << error;
    Bytes good = read_file(file("good.png"));

    // Keeping the first half cuts the file off partway through its data.
    Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    write_file(file("cut.png"), cut);

    // The header claims 100000 x 16 pixels, with a valid checksum, so only the size itself is wrong.
    Bytes wide = good;
    const size_t ihdr = 8 + 4;  // signature, then the chunk's length
    // These four bytes are the IHDR width, stored big-endian, which follows the four-byte chunk
    // type.
    wide[ihdr + 4] = 0, wide[ihdr + 5] = 0x01, wide[ihdr + 6] = 0x86, wide[ihdr + 7] = 0xA0;
    // The PNG chunk CRC covers the chunk type and its 13 data bytes, so the changed width also
    // needs a new checksum.
    const uLong crc = crc32(0, &wide[ihdr], 4 + 13);
    // The CRC is stored big-endian right after the 13 data bytes, at ihdr + 4 + 13.
    for (int k = 0; k < 4; ++k) wide[ihdr + 17 + k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
    write_file(file("wide.png"), wide);

    for (const char* name : {"missing.png", "cut.png", "wide.png"}) {
        Picture picture;
        error.clear();
        EXPECT_FALSE(record::read_png(file(name), picture, error)) << name;
        // Each refusal must name the file it concerns.
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
}

struct Decoded {
    // loops starts at -1 and frames at 0, so a stream that cannot be decoded shows up as wrong
    // values in the test's checks.
    int frames = 0, width = 0, height = 0, loops = -1;
    std::vector<int> end_ms;
    std::vector<double> difference;  // mean channel difference from the frame given
};

Decoded decode(const Bytes& bytes, const std::vector<Picture>& given) {
    Decoded d;
    WebPData data{bytes.data(), bytes.size()};
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_RGBA;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    // When the decoder cannot be created, the defaults are returned unchanged.
    if (!decoder) return d;
    WebPAnimInfo info;
    WebPAnimDecoderGetInfo(decoder, &info);
    d.width = static_cast<int>(info.canvas_width), d.height = static_cast<int>(info.canvas_height);
    d.loops = static_cast<int>(info.loop_count);
    uint8_t* rgba = nullptr;
    int timestamp = 0;
    // The timestamp libwebp reports is where the frame ends. Frames at 0, 0.05 and 0.2 s, finished
    // at 0.3 s, last 50, 150 and 100 ms, so the timestamps are 50, 200 and 300.
    while (WebPAnimDecoderGetNext(decoder, &rgba, &timestamp)) {
        d.end_ms.push_back(timestamp);
        // The decoder owns the rgba buffer, so the frame is compared here, before the next call
        // reuses that buffer. Frames beyond the given list are counted but not compared.
        if (d.frames < static_cast<int>(given.size())) d.difference.push_back(mean_difference(given[d.frames], rgba));
        ++d.frames;
    }
    WebPAnimDecoderDelete(decoder);
    return d;
}

TEST_F(RecordFiles, AnimationDecodesToTheFramesAtTheirTimesLoopingForEver) {
    const std::vector<Picture> frames = {pattern(64, 48, 0), pattern(64, 48, 8), pattern(64, 48, 16)};
    const double at[] = {0.0, 0.05, 0.2};
    std::string error;
    for (const char* name : {"a.webp", "b.webp"}) {
        // Two identical animations are built so their bytes can be compared for determinism.
        record::Animation animation(64, 48);
        for (size_t i = 0; i < frames.size(); ++i) ASSERT_TRUE(animation.add(frames[i], at[i], error)) << error;
        ASSERT_TRUE(animation.finish(file(name), 0.3, error)) << error;
    }
    const Bytes bytes = read_file(file("a.webp"));
    EXPECT_EQ(bytes, read_file(file("b.webp")));
    const Decoded d = decode(bytes, frames);
    EXPECT_EQ(d.width, 64);
    EXPECT_EQ(d.height, 48);
    // A WebP loop count of 0 means the animation loops forever.
    EXPECT_EQ(d.loops, 0);
    EXPECT_EQ(d.end_ms, (std::vector<int>{50, 200, 300}));
    ASSERT_EQ(d.difference.size(), 3u);
    for (double difference : d.difference) EXPECT_LT(difference, 3.0);  // lossy, but close
}

TEST_F(RecordFiles, AnimationRefusesAFrameOfAnotherSizeAndAnUnwritableFile) {
    record::Animation animation(64, 48);
    std::string error;
    // A frame only 32 wide is refused against the 64 x 48 canvas.
    EXPECT_FALSE(animation.add(pattern(32, 48, 0), 0, error));
    EXPECT_NE(error.find("size"), std::string::npos) << error;
    // After a refusal the same animation still accepts a frame of the right size.
    ASSERT_TRUE(animation.add(pattern(64, 48, 0), 0, error)) << error;
    error.clear();
    const std::string path = file("no-such-folder/a.webp");
    EXPECT_FALSE(animation.finish(path, 0.1, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

}  // namespace
