// Reading BMP files into SDL surfaces, for the bitmap objects; internal to the layer.
#pragma once

struct SDL_Surface;

namespace platform {

// The picture of a BMP file as SDL loads it, or null when the file cannot be loaded or its headers claim
// a picture larger than the cap or than the file holds. The caller frees the surface.
SDL_Surface* read_bmp_file(const char* name);

}  // namespace platform
