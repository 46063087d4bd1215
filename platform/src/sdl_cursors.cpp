// Cursors and window icons on SDL: its system cursors, and cursors and icons from BMP files SDL loads.
#include "platform/src/sdl_native.h"

namespace platform::native {
namespace {

// SDL's cursor for each of SystemCursor's shapes, in their order.
constexpr SDL_SystemCursor kShapes[] = {
    SDL_SYSTEM_CURSOR_ARROW,     SDL_SYSTEM_CURSOR_IBEAM,    SDL_SYSTEM_CURSOR_WAIT,     SDL_SYSTEM_CURSOR_CROSSHAIR,
    SDL_SYSTEM_CURSOR_WAITARROW, SDL_SYSTEM_CURSOR_SIZENWSE, SDL_SYSTEM_CURSOR_SIZENESW, SDL_SYSTEM_CURSOR_SIZEWE,
    SDL_SYSTEM_CURSOR_SIZENS,    SDL_SYSTEM_CURSOR_SIZEALL,  SDL_SYSTEM_CURSOR_NO,       SDL_SYSTEM_CURSOR_HAND,
};
static_assert(sizeof(kShapes) / sizeof(kShapes[0]) == static_cast<size_t>(SystemCursor::Hand) + 1,
              "a cursor for every shape");

}  // namespace

struct Image {
    SDL_Surface* sdl;
};

struct Cursor {
    SDL_Cursor* sdl;
};

Image* load_image(const char* file) {
    SDL_Surface* surface = SDL_LoadBMP(file);
    return surface ? new Image{surface} : nullptr;
}

Cursor* create_cursor(SystemCursor shape) {
    SDL_Cursor* cursor = video_started() ? SDL_CreateSystemCursor(kShapes[static_cast<int>(shape)]) : nullptr;
    return cursor ? new Cursor{cursor} : nullptr;
}

Cursor* create_cursor(Image& image) {
    SDL_Cursor* cursor = video_started() ? SDL_CreateColorCursor(image.sdl, 0, 0) : nullptr;
    return cursor ? new Cursor{cursor} : nullptr;
}

void set_cursor(Cursor& cursor) {
    SDL_SetCursor(cursor.sdl);
}

void set_icon(Window& window, Image& image) {
    SDL_SetWindowIcon(window.sdl, image.sdl);
}

}  // namespace platform::native
