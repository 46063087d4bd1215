// The order of the texture loaders' GL calls: this program interposes the pixel-store, parameter, upload
// and mipmap entry points, records each call and forwards it to the real library.
#include <GL/gl.h>
#include <GL/glu.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "corvel/state.h"
#include "corvel/texture.h"
#include "tests/support/gl/gl_context.h"
#include "tests/support/image_files.h"
#include "tests/support/message_boxes.h"
#include "tests/support/temp_dir.h"

using namespace imagetest;
using namespace corvel;

namespace {

using Calls = std::vector<std::string>;

// Switched on only for the span of record_calls, so GL calls a test makes directly, such as the
// alignment set before a TGA load, pass through the interposers unrecorded.
bool recording = false;
int inside_glu = 0;  // the calls GLU makes on its own are not the loader's
// The log in call order, cleared by SetUp and again at the start of each record_calls.
std::vector<std::string> calls;

template <typename F>
F real(const char* name) {
    // RTLD_NEXT searches the objects loaded after this program, so the lookup finds the library's
    // definition rather than the interposer of the same name defined here.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// This program defines every GLU entry point the loaders use, so the linker may leave GLU out.
template <typename F>
F real_glu(const char* name) {
    // The static is initialised once for each function type F, and a failed dlopen makes every
    // lookup through it return null.
    static void* const library = dlopen("libGLU.so.1", RTLD_NOW | RTLD_GLOBAL);
    return reinterpret_cast<F>(library ? dlsym(library, name) : nullptr);
}

// Drops calls made while not recording, and any call made from inside gluBuild2DMipmaps. GLU's own
// GL calls resolve to the interposers here too, so without the guard its pixel-store and upload
// calls would land in the log after the mipmap entry.
void record(const std::string& call) {
    if (recording && inside_glu == 0) calls.push_back(call);
}

// Formats an enum as at least four upper-case hex digits, e.g. GL_RGB becomes "0x1907". The
// expected lists are built with these same helpers, so actual and expected strings match character
// for character.
std::string hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

std::string store(GLenum name, GLint value) {
    return "PixelStorei(" + hex(name) + ", " + std::to_string(value) + ")";
}
std::string param(GLenum name, GLint value) {
    return "TexParameteri(" + hex(name) + ", " + hex(value) + ")";
}
// The internal format is printed in decimal and the pixel format in hex, so a component count of 3
// and the enum GL_RGBA stay distinct: image(3, 4, 2, GL_RGB) gives "TexImage2D(3, 4x2, 0x1907)".
std::string image(GLint internal, GLsizei width, GLsizei height, GLenum format) {
    return "TexImage2D(" + std::to_string(internal) + ", " + std::to_string(width) + "x" + std::to_string(height) +
           ", " + hex(format) + ")";
}
std::string mipmaps(GLint components, GLsizei width, GLsizei height, GLenum format) {
    return "Build2DMipmaps(" + std::to_string(components) + ", " + std::to_string(width) + "x" +
           std::to_string(height) + ", " + hex(format) + ")";
}

}  // namespace

extern "C" {

// Records before forwarding, so the log holds the calls in the order the loader issued them. The
// real entry point is looked up once, on the first call.
void glPixelStorei(GLenum name, GLint value) {
    record(store(name, value));
    static const auto forward = real<void (*)(GLenum, GLint)>("glPixelStorei");
    forward(name, value);
}

void glTexParameteri(GLenum target, GLenum name, GLint value) {
    record(param(name, value));
    static const auto forward = real<void (*)(GLenum, GLenum, GLint)>("glTexParameteri");
    forward(target, name, value);
}

void glTexImage2D(GLenum target, GLint level, GLint internal, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const void* pixels) {
    // Only base-level uploads are logged, so each expected list holds a single TexImage2D per
    // load.
    if (level == 0) record(image(internal, width, height, format));
    static const auto forward =
        real<void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*)>("glTexImage2D");
    forward(target, level, internal, width, height, border, format, type, pixels);
}

GLint gluBuild2DMipmaps(GLenum target, GLint components, GLsizei width, GLsizei height, GLenum format, GLenum type,
                        const void* data) {
    // Recorded before the counter goes up, so the mipmap call appears once while everything GLU
    // does beneath it is dropped. The counter comes back down once the real call returns.
    record(mipmaps(components, width, height, format));
    static const auto forward =
        real_glu<GLint (*)(GLenum, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*)>("gluBuild2DMipmaps");
    ++inside_glu;
    const GLint result = forward(target, components, width, height, format, type, data);
    --inside_glu;
    return result;
}

}  // extern "C"

namespace {

// SetUp sets both filter variables the loaders read to GL_LINEAR, a filter that builds no mipmaps,
// so a test opts in to mipmaps by changing GL_MIN_FILTER.
class TextureCallOrder : public gltest::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        GL_MIN_FILTER = GL_LINEAR;
        GL_MAG_FILTER = GL_LINEAR;
        calls.clear();
    }

    // Clears the log, records only while load runs, and returns a copy, so each load's list starts
    // empty.
    template <typename F>
    std::vector<std::string> record_calls(F load) {
        calls.clear();
        recording = true;
        load();
        recording = false;
        return calls;
    }

    std::vector<std::string> load_bmp(const Bytes& file) {
        const std::string path = dir.write("image.bmp", file);
        return record_calls([&] { TEXTURELOADID(path.c_str(), 0); });
    }

    // The TGA loader writes the new name into the variable passed. name is local, so each load
    // starts from 0.
    std::vector<std::string> load_tga(const Bytes& file) {
        const std::string path = dir.write("image.tga", file);
        uint32_t name = 0;
        return record_calls([&] { TEXTURELOADTGAID(path.c_str(), name); });
    }

    // Built at call time from the current filter variables, so a list made after GL_MIN_FILTER
    // changes expects the new value. The order is min, mag, wrap S, wrap T.
    static std::vector<std::string> parameters() {
        return {param(GL_TEXTURE_MIN_FILTER, GL_MIN_FILTER), param(GL_TEXTURE_MAG_FILTER, GL_MAG_FILTER),
                param(GL_TEXTURE_WRAP_S, GL_REPEAT), param(GL_TEXTURE_WRAP_T, GL_REPEAT)};
    }

    // The unpack state the BMP loader sets before its upload: alignment 4 with no row length or
    // skips. It is expected even when the file gives no bitmap.
    static std::vector<std::string> bmp_store() {
        return {store(GL_UNPACK_ALIGNMENT, 4), store(GL_UNPACK_ROW_LENGTH, 0), store(GL_UNPACK_SKIP_ROWS, 0),
                store(GL_UNPACK_SKIP_PIXELS, 0)};
    }

    TempDir dir;
    BoxRecorder recorder;
};

// Concatenates the expected lists. a is taken by value, so the left operand is left untouched.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(TextureCallOrder, BmpSetsStoreAndParametersBeforeTheUpload) {
    const Bytes rows24 = bmp_rows(4, 2, 3, [](int x, int row) { return Bytes{uint8_t(x), uint8_t(row), 9}; });
    const Bytes rows32 = bmp_rows(4, 2, 4, [](int x, int row) { return Bytes{uint8_t(x), uint8_t(row), 9, 7}; });
    EXPECT_EQ(load_bmp(bmp_file(4, 2, 24, rows24)), (bmp_store() + parameters() + Calls{image(3, 4, 2, GL_RGB)}));
    EXPECT_EQ(load_bmp(bmp_file(4, 2, 32, rows32)),
              (bmp_store() + parameters() + Calls{image(GL_RGBA, 4, 2, GL_BGRA)}));
    // An 8-bit file still gets the store and parameter calls but no upload, since the loader has
    // no bitmap for it.
    EXPECT_EQ(load_bmp(bmp_file(4, 1, 8, {0, 0, 0, 0}, {1, 2, 3, 0})), (bmp_store() + parameters()));

    // With a mipmap minifying filter, the build follows the upload with 3 or 4 components and the
    // same format as the upload.
    GL_MIN_FILTER = GL_LINEAR_MIPMAP_LINEAR;
    EXPECT_EQ(load_bmp(bmp_file(4, 2, 24, rows24)),
              (bmp_store() + parameters() + Calls{image(3, 4, 2, GL_RGB), mipmaps(3, 4, 2, GL_RGB)}));
    EXPECT_EQ(load_bmp(bmp_file(4, 2, 32, rows32)),
              (bmp_store() + parameters() + Calls{image(GL_RGBA, 4, 2, GL_BGRA), mipmaps(4, 4, 2, GL_BGRA)}));
    // No bitmap, no mipmaps either.
    EXPECT_EQ(load_bmp(bmp_file(4, 1, 8, {0, 0, 0, 0}, {1, 2, 3, 0})), (bmp_store() + parameters()));
}

TEST_F(TextureCallOrder, TgaUploadsPackedThenSetsParameters) {
    // Not recorded, since recording is off. It sets the alignment the loader must put back, which
    // is why each expected TGA list ends with a store of 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    const std::vector<std::string> packed = {store(GL_UNPACK_ALIGNMENT, 1)};
    const std::vector<std::string> restored = {store(GL_UNPACK_ALIGNMENT, 8)};
    // The TGA order differs from BMP: packed alignment, upload, parameters, then the restore.
    EXPECT_EQ(load_tga(tga_file(2, 2, 2, 24, Bytes(12, 5))),
              (packed + Calls{image(3, 2, 2, GL_RGB)} + parameters() + restored));
    EXPECT_EQ(load_tga(tga_file(10, 2, 1, 32, {0x81, 1, 2, 3, 4})),
              (packed + Calls{image(4, 2, 1, GL_RGBA)} + parameters() + restored));

    // Each of the four mipmap minifying filters places the mipmap build after the parameters and
    // before the restore.
    for (const GLint filter :
         {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR_MIPMAP_LINEAR}) {
        GL_MIN_FILTER = filter;
        EXPECT_EQ(load_tga(tga_file(2, 2, 2, 24, Bytes(12, 5))),
                  (packed + Calls{image(3, 2, 2, GL_RGB)} + parameters() + Calls{mipmaps(3, 2, 2, GL_RGB)} + restored));
        EXPECT_EQ(
            load_tga(tga_file(10, 2, 1, 32, {0x81, 1, 2, 3, 4})),
            (packed + Calls{image(4, 2, 1, GL_RGBA)} + parameters() + Calls{mipmaps(4, 2, 1, GL_RGBA)} + restored));
    }
    // Back on a non-mipmap filter, a 1 x 1 image gives the plain sequence.
    GL_MIN_FILTER = GL_NEAREST;
    EXPECT_EQ(load_tga(tga_file(2, 1, 1, 24, {1, 2, 3})),
              (packed + Calls{image(3, 1, 1, GL_RGB)} + parameters() + restored));
}

}  // namespace
