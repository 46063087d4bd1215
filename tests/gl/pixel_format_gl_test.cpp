// The closest pixel format on the real display: the demo's 32-bit request, which no display grants in
// full, keeps every buffer the display does offer; read back from the context that was made.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "corvel/state.h"
#include "corvel/window.h"
#include "platform/dialog.h"
#include "platform/gl_context.h"
#include "platform/queue.h"
#include "platform/window.h"
#include "tests/support/gl/framework_window.h"

using namespace corvel;
using namespace platform;

namespace {

struct Sizes {
    GLint depth = 0;
    GLint stencil = 0;
    GLint alpha = 0;
    GLint accum = 0;
};

Sizes current_sizes() {
    Sizes sizes;
    glGetIntegerv(GL_DEPTH_BITS, &sizes.depth);
    glGetIntegerv(GL_STENCIL_BITS, &sizes.stencil);
    glGetIntegerv(GL_ALPHA_BITS, &sizes.alpha);
    glGetIntegerv(GL_ACCUM_RED_BITS, &sizes.accum);
    return sizes;
}

// What the display grants for these minimum sizes (colour 8 bits a channel, double-buffered), asked of
// SDL directly; false when it makes no context with them.
bool offered(const Sizes& asked, Sizes* granted) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    for (SDL_GLattr colour : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(colour, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, asked.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, asked.stencil);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, asked.alpha);
    for (SDL_GLattr accum : {SDL_GL_ACCUM_RED_SIZE, SDL_GL_ACCUM_GREEN_SIZE, SDL_GL_ACCUM_BLUE_SIZE}) {
        SDL_GL_SetAttribute(accum, asked.accum);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 8, 8, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return false;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context) {
        *granted = current_sizes();
        SDL_GL_MakeCurrent(nullptr, nullptr);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(window);
    return context != nullptr;
}

class PixelFormat : public gltest::FrameworkWindowTest {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        FrameworkWindowTest::SetUp();
    }
    void TearDown() override {
        FrameworkWindowTest::TearDown();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

TEST_F(PixelFormat, TheDemosRequestKeepsEveryBufferTheDisplayOffers) {
    // What the display has below the request: each buffer asked for beside a 24-bit depth buffer.
    Sizes with_stencil{}, with_alpha{}, with_accum{};
    const bool stencil = offered(Sizes{24, 8, 0, 0}, &with_stencil);
    const bool alpha = offered(Sizes{24, 0, 8, 0}, &with_alpha);
    const bool accum = offered(Sizes{24, 0, 0, 8}, &with_accum);
    ASSERT_TRUE(stencil) << "llvmpipe offers a stencil buffer beside a 24-bit depth buffer";

    ASSERT_TRUE(CREATEOGLWINDOW("format", 200, 150, 32, false));
    const Sizes made = current_sizes();
    EXPECT_GE(made.depth, 24);
    EXPECT_GE(made.stencil, 8);  // llvmpipe's 32-bit depth buffer has no stencil beside it
    if (alpha) {
        EXPECT_GE(made.alpha, 8);
    }
    if (accum) {
        EXPECT_GE(made.accum, 8) << "the display offers " << with_accum.accum << " accumulation bits";
    }

    // The chooser itself names the same sizes for the same request.
    PIXELFORMATDESCRIPTOR request{};
    request.nSize = 40;
    request.nVersion = 1;
    request.dwFlags = PFD_DOUBLEBUFFER | PFD_STEREO | PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    request.cColorBits = request.cAlphaBits = request.cAccumBits = 32;
    request.cDepthBits = request.cStencilBits = request.cAuxBuffers = 32;
    const int32_t format = choose_pixel_format(DCWINDOW, &request);
    ASSERT_NE(format, 0);
    PIXELFORMATDESCRIPTOR described{};
    ASSERT_GT(describe_pixel_format(DCWINDOW, format, sizeof described, &described), 0);
    EXPECT_EQ(described.cDepthBits, 24);
    EXPECT_EQ(described.cStencilBits, 8);
    EXPECT_EQ(described.cAlphaBits, alpha ? 8 : 0);
    EXPECT_EQ(described.cAccumRedBits, accum ? 8 : 0);
    EXPECT_EQ(described.dwFlags & PFD_DOUBLEBUFFER, PFD_DOUBLEBUFFER);
}

}  // namespace
