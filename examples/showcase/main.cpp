// The showcase's entry: an 800 x 600 window with its status bar and buttons over the explosion scene,
// and the frame loop, until Escape or the close button.
#include <GL/gl.h>

#include "app/scene.h"
#include "corvel/corvel.h"
#include "examples/showcase/buttons.h"
#include "examples/showcase/showcase.h"
#include "platform/gl_context.h"

int main() {
    using namespace corvel;

    showcase::apply_settings();
    CREATEOGLWINDOW(showcase::TITLE, 800, 600, 32, false);
    explosion_demo::start_scene();
    showcase::create_buttons();

    // As in the demo: no timer and no limit, the explosion advances one step per presented frame.
    do {
        glClear(GL_COLOR_BUFFER_BIT);
        SETGLMSG();
        showcase::draw_frame();
        platform::swap_buffers(DCWINDOW);
    } while (ACTIVE);

    DELETEOGLWINDOW();
    return 0;
}
