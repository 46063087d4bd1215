// Hidden window, context and framebuffer object for the recorder, and reading a frame back.
#include "offscreen.h"

#include <cstring>

#include "corvel/corvel.h"
#include "platform/gl_context.h"
#include "platform/window.h"

namespace record {
namespace {

using namespace corvel;

constexpr const char* kWindowClass = "CorvelRecord";
// A captioned top-level window without WS_VISIBLE: it never shows, and its client area is the size asked.
constexpr uint32_t kHiddenStyle = platform::WS_POPUP | platform::WS_CAPTION | platform::WS_SYSMENU;

bool has_extension(const char* name) {
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const size_t length = std::strlen(name);
    for (const char* at = all; at && (at = std::strstr(at, name)); at += length) {
        const bool starts = at == all || at[-1] == ' ';
        if (starts && (at[length] == ' ' || at[length] == '\0')) return true;
    }
    return false;
}

GLint integer(GLenum which) {
    GLint value = 0;
    glGetIntegerv(which, &value);
    return value;
}

// The depth (and stencil) format closest to the window's own, so depth tests round as they do there.
GLenum depth_format(GLint depth_bits, GLint stencil_bits) {
    if (stencil_bits > 0) return depth_bits > 24 ? GL_DEPTH32F_STENCIL8 : GL_DEPTH24_STENCIL8;
    if (depth_bits > 24) return GL_DEPTH_COMPONENT32;
    return depth_bits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16;
}

GLuint renderbuffer(GLenum format, int width, int height) {
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    return name;
}

bool open_window(int width, int height, std::string& error) {
    WIDTH = width;
    HEIGHT = height;
    BITS = 32;
    FULLSCREEN = false;
    SETTITLENAME = "corvel-record";
    platform::WNDCLASS window_class{};
    window_class.lpfnWndProc = GLWNDPROC;
    window_class.hInstance = platform::get_module_handle(nullptr);
    window_class.lpszClassName = kWindowClass;
    if (!platform::register_class(&window_class)) {
        error = "cannot register the window class";
        return false;
    }
    HWINDOW = platform::create_window_ex(0, kWindowClass, SETTITLENAME, kHiddenStyle, platform::CW_USEDEFAULT,
                                         platform::CW_USEDEFAULT, width, height, 0, 0, window_class.hInstance, nullptr);
    if (HWINDOW == 0) {
        error = "cannot create the window";
        return false;
    }
    if (!WINDOWINIT(HWINDOW)) {
        error = "no OpenGL context on this display";
        return false;
    }
    return true;
}

}  // namespace

bool Offscreen::open(int width, int height, std::string& error) {
    width_ = width, height_ = height;
    window_ = true;
    if (!open_window(width, height, error)) return false;
    for (const char* needed : {"GL_ARB_framebuffer_object", "GL_ARB_clip_control"}) {
        if (!has_extension(needed)) {
            error = std::string("the OpenGL driver lacks ") + needed;
            return false;
        }
    }
    if (width > integer(GL_MAX_RENDERBUFFER_SIZE) || height > integer(GL_MAX_RENDERBUFFER_SIZE)) {
        error = "the size is larger than the driver's largest framebuffer (" +
                std::to_string(integer(GL_MAX_RENDERBUFFER_SIZE)) + ")";
        return false;
    }
    const GLint depth_bits = integer(GL_DEPTH_BITS), stencil_bits = integer(GL_STENCIL_BITS);
    colour_ = renderbuffer(integer(GL_ALPHA_BITS) > 0 ? GL_RGBA8 : GL_RGB8, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    if (depth_bits > 0) {
        depth_ = renderbuffer(depth_format(depth_bits, stencil_bits), width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, stencil_bits > 0 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, depth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // Mesa draws into a window's buffers with y running down the screen, into a framebuffer object with y
    // running up; the rasteriser's rounding then falls on other pixels. Drawn with y running down, our
    // framebuffer gets the window's very pixels, and holds its rows top first, as image files do.
    glClipControl(GL_UPPER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the OpenGL driver refuses a " + std::to_string(width) + "x" + std::to_string(height) + " framebuffer";
        return false;
    }
    return true;
}

Picture Offscreen::read() const {
    Picture picture;
    picture.width = width_;
    picture.height = height_;
    picture.rgb.resize(static_cast<size_t>(width_) * height_ * 3);
    // The scene's own pixel-store settings are left as they were.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    // Row 0 of our framebuffer is the top of the picture (see open).
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, picture.rgb.data());
    glPopClientAttrib();
    return picture;
}

void Offscreen::close() {
    if (!window_) return;
    if (platform::has_current_gl_context()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer_);
        const GLuint buffers[] = {colour_, depth_};
        glDeleteRenderbuffers(2, buffers);
    }
    DELETEOGLWINDOW();
    platform::unregister_class(kWindowClass, platform::get_module_handle(nullptr));
    window_ = false;
}

}  // namespace record
