// A program from outside this tree, built against an installed corvel: it opens a window, plays a few
// frames of an explosion with a red square in front, checks what reached the frame, and ends by itself.
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

#include "corvel/corvel.h"
#include "explosion/cvl_explosion.h"
#include "platform/dialog.h"
#include "platform/gl_context.h"

namespace {

constexpr int kFrames = 30;
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Zero-initialised static storage: the particle room nobody touches is never made resident.
CVL_Explosion::TGLEXPLOSION EXPLO;

void red_square_in_front() {
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    glColor3f(1.0f, 0.0f, 0.0f);
    corvel::GLBEGIN(GL_QUADS);
    corvel::GLVERTEX3F(-1.0f, -1.0f, -5.0f);
    corvel::GLVERTEX3F(1.0f, -1.0f, -5.0f);
    corvel::GLVERTEX3F(1.0f, 1.0f, -5.0f);
    corvel::GLVERTEX3F(-1.0f, 1.0f, -5.0f);
    corvel::GLEND();
}

bool centre_is_red() {
    unsigned char rgb[3] = {0, 0, 0};
    glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return rgb[0] > 240 && rgb[1] < 16 && rgb[2] < 16;
}

}  // namespace

int main() {
    using namespace corvel;
    // A failing window set-up ends the process with a box and exit code 0: say so and fail instead of
    // waiting for a person to answer.
    platform::set_message_box_handler([](const std::string& text, const std::string& caption, uint32_t) -> int32_t {
        std::fprintf(stderr, "box %s: %s\n", caption.c_str(), text.c_str());
        std::_Exit(2);
    });
    OGLWINDOWSETTING(ARROW, "", GENERIC, "");
    CREATEOGLWINDOW("corvel from outside", kWidth, kHeight, 32, false);
    OPENGL_INIT(100.0, 0, 0, 0, 0);
    CVL_Explosion::INITGLOBEEXPLOSION(EXPLO);

    int frames = 0;
    int red = 0;
    while (frames < kFrames && ACTIVE) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SETGLMSG();
        glLoadIdentity();
        glTranslatef(0.0f, 0.0f, -30.0f);
        CVL_Explosion::GENGLOBEEXPLOSION(EXPLO, 1, 1, 8, 4, 8, 1, 4, 4, 0, 0, 0, 0);
        glLoadIdentity();
        red_square_in_front();
        glFinish();
        red += centre_is_red() ? 1 : 0;
        platform::swap_buffers(DCWINDOW);
        ++frames;
    }
    const int phase = EXPLO.NNMFASE;
    DELETEOGLWINDOW();

    std::printf("frames %d, red centre in %d, explosion phase %d\n", frames, red, phase);
    return frames == kFrames && red == kFrames && phase == kFrames ? 0 : 1;
}
