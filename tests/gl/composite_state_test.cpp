// The host's GL state across swap_buffers with child windows drawn over the frame: every state the
// compositor touches is as the host left it, and the host's unusual state does not spoil the drawing.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/gl/composite_window.h"

using namespace composite;

namespace {

// What glGet tells of a state, by name, with as many values as it has.
using Snapshot = std::map<std::string, std::vector<double>>;

struct Query {
    const char* name;
    GLenum which;
    int count;
};

constexpr Query kQueries[] = {
    {"projection matrix", GL_PROJECTION_MATRIX, 16},
    {"modelview matrix", GL_MODELVIEW_MATRIX, 16},
    {"texture matrix", GL_TEXTURE_MATRIX, 16},
    {"matrix mode", GL_MATRIX_MODE, 1},
    {"projection stack", GL_PROJECTION_STACK_DEPTH, 1},
    {"modelview stack", GL_MODELVIEW_STACK_DEPTH, 1},
    {"texture stack", GL_TEXTURE_STACK_DEPTH, 1},
    {"attribute stack", GL_ATTRIB_STACK_DEPTH, 1},
    {"client attribute stack", GL_CLIENT_ATTRIB_STACK_DEPTH, 1},
    {"viewport", GL_VIEWPORT, 4},
    {"scissor box", GL_SCISSOR_BOX, 4},
    {"blend source", GL_BLEND_SRC, 1},
    {"blend destination", GL_BLEND_DST, 1},
    {"alpha function", GL_ALPHA_TEST_FUNC, 1},
    {"alpha reference", GL_ALPHA_TEST_REF, 1},
    {"depth function", GL_DEPTH_FUNC, 1},
    {"depth mask", GL_DEPTH_WRITEMASK, 1},
    {"colour mask", GL_COLOR_WRITEMASK, 4},
    {"current colour", GL_CURRENT_COLOR, 4},
    {"current texture coordinates", GL_CURRENT_TEXTURE_COORDS, 4},
    {"bound texture", GL_TEXTURE_BINDING_2D, 1},
    {"unpack alignment", GL_UNPACK_ALIGNMENT, 1},
    {"unpack row length", GL_UNPACK_ROW_LENGTH, 1},
    {"unpack skipped rows", GL_UNPACK_SKIP_ROWS, 1},
    {"pack alignment", GL_PACK_ALIGNMENT, 1},
    {"polygon mode", GL_POLYGON_MODE, 2},
    {"shade model", GL_SHADE_MODEL, 1},
    {"front face", GL_FRONT_FACE, 1},
    {"cull face mode", GL_CULL_FACE_MODE, 1},
    {"draw buffer", GL_DRAW_BUFFER, 1},
    {"red scale", GL_RED_SCALE, 1},
    {"green bias", GL_GREEN_BIAS, 1},
    {"map colour", GL_MAP_COLOR, 1},
};

constexpr GLenum kCapabilities[] = {
    GL_DEPTH_TEST,    GL_BLEND,        GL_LIGHTING,  GL_LIGHT0,       GL_TEXTURE_2D,  GL_CULL_FACE,
    GL_ALPHA_TEST,    GL_SCISSOR_TEST, GL_FOG,       GL_STENCIL_TEST, GL_CLIP_PLANE0, GL_COLOR_MATERIAL,
    GL_TEXTURE_GEN_S, GL_DITHER,       GL_NORMALIZE, GL_TEXTURE_1D,
};

Snapshot snapshot() {
    Snapshot state;
    for (const Query& query : kQueries) {
        std::vector<double> values(static_cast<size_t>(query.count));
        glGetDoublev(query.which, values.data());
        state[query.name] = values;
    }
    for (GLenum capability : kCapabilities) {
        state["enabled " + std::to_string(capability)] = {static_cast<double>(glIsEnabled(capability))};
    }
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    state["texture environment"] = {static_cast<double>(mode)};
    return state;
}

// A host state far from the defaults, in everything the compositor has to change to draw.
GLuint unusual_state() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1.5, 1.25, -0.75, 1.0, 1.5, 90.0);
    glPushMatrix();
    glRotatef(13.0f, 0.0f, 1.0f, 0.0f);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(1.0f, -2.0f, -7.5f);
    glRotatef(33.0f, 1.0f, 0.5f, 0.25f);
    glMatrixMode(GL_TEXTURE);
    glScalef(2.0f, 0.5f, 1.0f);
    glTranslatef(0.25f, 0.125f, 0.0f);  // the texture matrix stays the current mode
    glViewport(7, 9, 61, 43);
    glScissor(1, 1, 2, 2);
    for (GLenum capability : kCapabilities) glEnable(capability);
    glDisable(GL_DITHER);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    glAlphaFunc(GL_GREATER, 0.75f);
    glDepthFunc(GL_GEQUAL);
    glDepthMask(GL_FALSE);
    glColorMask(GL_FALSE, GL_TRUE, GL_FALSE, GL_TRUE);
    glColor4f(0.2f, 0.4f, 0.6f, 0.8f);
    glTexCoord4f(0.5f, 0.25f, 0.125f, 2.0f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glShadeModel(GL_FLAT);
    glFrontFace(GL_CW);
    glCullFace(GL_FRONT_AND_BACK);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 3);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 2);
    glPixelStorei(GL_PACK_ALIGNMENT, 8);
    glPixelTransferf(GL_RED_SCALE, 0.5f);
    glPixelTransferf(GL_GREEN_BIAS, 0.25f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    const double plane[4] = {1.0, 0.0, 0.0, 1000.0};
    glClipPlane(GL_CLIP_PLANE0, plane);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const uint32_t texel = 0xFF808080;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &texel);
    return texture;
}

using CompositeState = CompositeTest;

TEST_F(CompositeState, TheHostsStateIsAsItLeftIt) {
    child(RECT{10, 10, 50, 50}, 0x30D050);
    child(RECT{30, 30, 90, 70}, 0xD05030);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const GLuint texture = unusual_state();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const Snapshot before = snapshot();
    ASSERT_EQ(swap_buffers(dc_), 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const Snapshot after = snapshot();
    for (const auto& [name, values] : before) EXPECT_EQ(after.at(name), values) << name;
    EXPECT_EQ(after.at("bound texture")[0], texture);

    // And the state did not spoil the drawing: the children show exactly, scissor and masks notwithstanding.
    // (Reading back goes through the host's pixel transfer too.)
    glPixelTransferf(GL_RED_SCALE, 1.0f);
    glPixelTransferf(GL_GREEN_BIAS, 0.0f);
    const std::vector<uint32_t> shown = frame();
    EXPECT_EQ(at(shown, 15, 15), 0x30D050u);
    EXPECT_EQ(at(shown, 40, 40), 0xD05030u);
    EXPECT_EQ(at(shown, 89, 69), 0xD05030u);
    EXPECT_EQ(at(shown, 100, 100), 0u);
}

TEST_F(CompositeState, WithoutVisibleChildrenNoStateIsTouched) {
    const HWND hidden = child(RECT{10, 10, 50, 50}, 0x30D050);
    show_window(hidden, SW_HIDE);
    unusual_state();
    // With the scissor box and the colour mask left in place, nothing could be drawn anyway; the point
    // is that no state is pushed or popped: the attribute stack is full and would overflow.
    GLint depth = 0;
    GLint max_depth = 0;
    glGetIntegerv(GL_MAX_ATTRIB_STACK_DEPTH, &max_depth);
    for (glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth); depth < max_depth; ++depth) glPushAttrib(GL_CURRENT_BIT);
    ASSERT_EQ(swap_buffers(dc_), 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    for (; depth > 0; --depth) glPopAttrib();
}

}  // namespace
