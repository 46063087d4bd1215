// The status bar's three parts: the framework's "Percorso file", free mouse-look on or off, and the
// explosion's phase.
#pragma once

#include <cstdint>

namespace showcase {

// The settings that give the GL window its status bar; before the window is created.
void set_status_parts();
// Once per frame: the texts that changed since the last call are handed to the bar.
void update_status();
// What the third part says of the explosion at its frame `frame` (NNMFASE).
const char* phase_text(int32_t frame);

}  // namespace showcase
