// The showcase's settings, set-up and frame, shared by its entry and by corvel-record.
#pragma once

namespace showcase {

constexpr const char* TITLE = "corvel showcase";

// Before the window exists: cursor and icon, the status bar, the menu and command hooks, the frame rate
// in the title.
void apply_settings();
// Once the context is current: projection, culling, light, and the demo's scene.
void start_scene();
// One frame, between the message pump and the present: the scene, then the status bar's texts.
void draw_frame();

}  // namespace showcase
