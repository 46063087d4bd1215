// The showcase's two image buttons, children of the GL window in its top-left corner.
#pragma once

namespace showcase {

// After the window exists; each button reads its three images from the current directory.
void create_buttons();

}  // namespace showcase
