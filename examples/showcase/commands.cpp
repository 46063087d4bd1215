// Every command of the showcase, from a button click or a menu item alike, carried out by identifier.
#include "examples/showcase/commands.h"

#include "app/scene.h"
#include "corvel/corvel.h"
#include "platform/queue.h"

namespace showcase {

int32_t handle_command(platform::HANDLE /*window*/, int32_t /*message*/, int32_t wparam, int32_t /*lparam*/) {
    using namespace corvel;
    switch (wparam & 0xFFFF) {
        case ID_RESTART:
            // The same restart as the scene's Z key: fresh random values, from the first frame.
            CVL_Explosion::RESETGLOBEEXPLOSION(explosion_demo::EXPLO);
            break;
        case ID_MOUSELOOK:
            MOUSEFREE = !MOUSEFREE;
            break;
        case ID_QUIT:
            platform::post_message(HWINDOW, platform::WM_CLOSE, 0, 0);
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace showcase
