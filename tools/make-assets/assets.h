// The pictures the programs read and their desktop icons, each from its own generator.
#pragma once

#include "image.h"

namespace assets {

Image make_floor();   // 256 x 256 stone tiles, seamless
Image make_flare();   // 128 x 128 flash
Image make_vapour();  // 512 x 256, 8 x 4 cells of vapour wisps
Image make_fire();    // 512 x 64, a strip of 8 fireballs
Image make_smoke();   // 256 x 256, 4 x 4 cells of smoke puffs
// The desktop icons, 128 x 128 with straight alpha: the demo's fireball, the showcase's window.
Image make_demo_icon();
Image make_showcase_icon();

// The showcase's image buttons in each of their looks, magenta (1, 0, 1) outside their shape.
enum class ButtonState { normal, hover, pressed };
Image make_restart_button(ButtonState state);  // 56 x 56, round, a circular arrow
Image make_look_button(ButtonState state);     // 88 x 48, a rounded key with an eye

}  // namespace assets
