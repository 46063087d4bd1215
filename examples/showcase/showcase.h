// The showcase's settings and frame, shared by its entry and by corvel-record. Its scene starts as the
// demo's does (explosion_demo::start_scene).
#pragma once

namespace showcase {

constexpr const char* TITLE = "corvel showcase";

// Before the window exists: cursor and icon, the status bar, the menu and command hooks, the frame rate
// in the title.
void apply_settings();
// One frame, between the message pump and the present: the scene, then the status bar's texts.
void draw_frame();

}  // namespace showcase
