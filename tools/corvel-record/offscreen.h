// The scene's window, created hidden with the framework's own pixel-format request, and a framebuffer of
// our own in its context: a hidden window's buffers need not keep what is drawn into them, ours does.
#pragma once

#include <GL/gl.h>

#include <string>

#include "picture.h"

namespace record {

class Offscreen {
public:
    Offscreen() = default;
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;
    ~Offscreen() { close(); }

    // Makes the window (client area width x height) and its current context through the framework, and
    // binds a framebuffer of that size with the colour, depth and stencil formats the window was given,
    // so the scene draws into it exactly as into the window. False, with `error` set, when any part fails.
    bool open(int width, int height, std::string& error);
    // What the scene has drawn so far in this frame.
    Picture read() const;
    void close();

private:
    int width_ = 0, height_ = 0;
    bool window_ = false;
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
};

}  // namespace record
