// The overlay's GL side: state saved and neutralised, surfaces uploaded as textures when they changed
// and drawn as textured quads on exact pixels, state restored.
#include "platform/src/gl_overlay.h"

#include <GL/gl.h>

#include "platform/gl_context.h"
#include "platform/src/vocabulary.h"

namespace platform {
namespace {

// Paired by place with kMatrixQueries: the constructor reads each stack's top through the query at
// the same index, and the destructor loads it back into the stack at that index, so the two orders
// must match.
constexpr GLenum kMatrices[3] = {GL_PROJECTION, GL_MODELVIEW, GL_TEXTURE};
constexpr GLenum kMatrixQueries[3] = {GL_PROJECTION_MATRIX, GL_MODELVIEW_MATRIX, GL_TEXTURE_MATRIX};

// Everything that would change what a textured quad puts on the screen.
constexpr GLenum kDisabled[] = {
    GL_ALPHA_TEST,
    GL_BLEND,
    GL_COLOR_LOGIC_OP,
    GL_COLOR_MATERIAL,
    GL_CULL_FACE,
    GL_DEPTH_TEST,
    GL_DITHER,
    GL_FOG,
    GL_LIGHTING,
    GL_MULTISAMPLE,
    GL_POLYGON_OFFSET_FILL,
    GL_POLYGON_SMOOTH,
    GL_POLYGON_STIPPLE,
    GL_SCISSOR_TEST,
    GL_STENCIL_TEST,
    GL_TEXTURE_1D,
    GL_TEXTURE_3D,
    GL_TEXTURE_CUBE_MAP,
    GL_TEXTURE_GEN_Q,
    GL_TEXTURE_GEN_R,
    GL_TEXTURE_GEN_S,
    GL_TEXTURE_GEN_T,
};

// Pixel store and transfer as GL starts, so that texels go up unaltered.
constexpr std::pair<GLenum, GLint> kPlainUnpacking[] = {
    {GL_UNPACK_ALIGNMENT, 4},         {GL_UNPACK_ROW_LENGTH, 0},  {GL_UNPACK_SKIP_ROWS, 0},
    {GL_UNPACK_SKIP_PIXELS, 0},       {GL_UNPACK_SWAP_BYTES, 0},  {GL_UNPACK_LSB_FIRST, 0},
};
// Read back with glGetFloatv, so GL_MAP_COLOR comes back as 0 or 1 and is set again through
// glPixelTransferf like the scales and biases.
constexpr std::pair<GLenum, GLfloat> kPlainTransfer[] = {
    {GL_MAP_COLOR, 0.0f},  {GL_RED_SCALE, 1.0f},  {GL_GREEN_SCALE, 1.0f}, {GL_BLUE_SCALE, 1.0f},
    {GL_ALPHA_SCALE, 1.0f}, {GL_RED_BIAS, 0.0f},  {GL_GREEN_BIAS, 0.0f},  {GL_BLUE_BIAS, 0.0f},
    {GL_ALPHA_BIAS, 0.0f},
};

// The capabilities the overlay switches: those it disables, every clip plane, and 2D texturing.
std::vector<GLenum> switched_capabilities() {
    std::vector<GLenum> capabilities(std::begin(kDisabled), std::end(kDisabled));
    GLint clip_planes = 0;
    // Asked of the context, so that every plane it has is saved and switched; six planes give
    // GL_CLIP_PLANE0 to GL_CLIP_PLANE0 + 5.
    glGetIntegerv(GL_MAX_CLIP_PLANES, &clip_planes);
    for (GLint plane = 0; plane < clip_planes; ++plane) capabilities.push_back(static_cast<GLenum>(GL_CLIP_PLANE0 + plane));
    // The one capability the constructor turns on; it is saved with the rest, so the destructor
    // turns it back off if the host had it off.
    capabilities.push_back(GL_TEXTURE_2D);
    return capabilities;
}

void set_capability(GLenum capability, bool on) {
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

}  // namespace

Overlay::Overlay(HGLRC context, int32_t width, int32_t height) : context_(context) {
    // Each capability is paired with its state before anything changes, and the destructor walks
    // the same list to set each back.
    for (GLenum capability : switched_capabilities()) saved_.enabled.emplace_back(capability, glIsEnabled(capability));
    // Matrices are kept by value rather than pushed: a host whose stacks are full would otherwise lose
    // its matrices to an overflow.
    for (int i = 0; i < 3; ++i) glGetFloatv(kMatrixQueries[i], saved_.matrices[i]);
    glGetIntegerv(GL_MATRIX_MODE, &saved_.matrix_mode);
    glGetIntegerv(GL_VIEWPORT, saved_.viewport);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &saved_.texture_binding);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &saved_.texture_environment);
    glGetIntegerv(GL_POLYGON_MODE, saved_.polygon_modes);
    glGetBooleanv(GL_COLOR_WRITEMASK, saved_.colour_mask);
    glGetIntegerv(GL_DRAW_BUFFER, &saved_.draw_buffer);
    for (const auto& [name, plain] : kPlainUnpacking) {
        // Starts at the plain value, which is what gets restored should the query write nothing.
        GLint value = plain;
        glGetIntegerv(name, &value);
        saved_.unpacking.emplace_back(name, value);
    }
    for (const auto& [name, plain] : kPlainTransfer) {
        GLfloat value = plain;
        glGetFloatv(name, &value);
        saved_.transfer.emplace_back(name, value);
    }
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, saved_.texture_coordinates);
    // Read once per overlay; upload refuses any surface wider or taller than this.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture_size_);

    // Texture and modelview become identity, so only the projection places vertices and texture
    // coordinates reach the texture unchanged.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Maps drawable pixel (x, y) to itself: in an 800 x 600 drawable, vertex (0, 0) is the
    // top-left corner and (800, 600) the bottom-right.
    glOrtho(0.0, width, height, 0.0, -1.0, 1.0);  // y runs down, as window pixels do
    // The host's viewport may cover only the client area below the menu strip; menus may show in
    // the strip, so the whole drawable is needed.
    glViewport(0, 0, width, height);

    for (const auto& [capability, was] : saved_.enabled) set_capability(capability, capability == GL_TEXTURE_2D);
    // GL_REPLACE puts the texel alone on the screen, whatever the current colour is.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GLboolean double_buffered = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &double_buffered);
    // Draws into the buffer that the swap will present: the back one when double buffered, else
    // the front.
    glDrawBuffer(double_buffered ? GL_BACK : GL_FRONT);
    for (const auto& [name, plain] : kPlainUnpacking) glPixelStorei(name, plain);
    for (const auto& [name, plain] : kPlainTransfer) glPixelTransferf(name, plain);
}

Overlay::~Overlay() {
    for (int i = 0; i < 3; ++i) {
        glMatrixMode(kMatrices[i]);
        glLoadMatrixf(saved_.matrices[i]);
    }
    // Set after the loop above, which leaves GL_TEXTURE current, so the host's own mode is the one
    // left.
    glMatrixMode(static_cast<GLenum>(saved_.matrix_mode));
    glViewport(saved_.viewport[0], saved_.viewport[1], saved_.viewport[2], saved_.viewport[3]);
    for (const auto& [capability, was] : saved_.enabled) set_capability(capability, was);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(saved_.texture_binding));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, saved_.texture_environment);
    // GL_POLYGON_MODE gave the front face's mode first, then the back's.
    glPolygonMode(GL_FRONT, static_cast<GLenum>(saved_.polygon_modes[0]));
    glPolygonMode(GL_BACK, static_cast<GLenum>(saved_.polygon_modes[1]));
    const GLboolean* mask = saved_.colour_mask;
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
    glDrawBuffer(static_cast<GLenum>(saved_.draw_buffer));
    for (const auto& [name, value] : saved_.unpacking) glPixelStorei(name, value);
    for (const auto& [name, value] : saved_.transfer) glPixelTransferf(name, value);
    // Put back because draw's glTexCoord2d calls change the current texture coordinates.
    glTexCoord4fv(saved_.texture_coordinates);
}

bool Overlay::upload(const PixelSurface& surface, SurfaceTexture& texture) const {
    if (surface.width > max_texture_size_ || surface.height > max_texture_size_) return false;
    // A texture with no name, or one from another context, gets a new name here; resetting the
    // record first keeps no size or version from the old one.
    const bool fresh = texture.context != context_ || texture.name == 0;
    if (fresh) {
        texture = SurfaceTexture{};
        glGenTextures(1, &texture.name);
        texture.context = context_;
    }
    glBindTexture(GL_TEXTURE_2D, texture.name);
    if (fresh) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else if (texture.version == surface.version) {
        return true;
    }
    // Words 0x00RRGGBB are B,G,R,X bytes; the X byte is not kept.
    if (texture.width != surface.width || texture.height != surface.height) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, surface.width, surface.height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                     surface.pixels.data());
        texture.width = surface.width;
        texture.height = surface.height;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, surface.width, surface.height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                        surface.pixels.data());
    }
    texture.version = surface.version;
    return true;
}

void Overlay::draw(const PixelSurface& surface, SurfaceTexture& texture, POINT origin, const std::vector<RECT>& clip) {
    if (surface.width <= 0 || surface.height <= 0 || clip.empty()) return;
    // A surface must hold exactly width x height pixels: 100 x 50 needs 5000 words, and any other
    // count is not drawn.
    if (surface.pixels.size() != static_cast<size_t>(surface.width) * static_cast<size_t>(surface.height)) return;
    if (!upload(surface, texture)) return;
    // The surface's own rectangle in drawable pixels; each clip rectangle is cut to it so no quad
    // reaches past the texture.
    const RECT whole{origin.X, origin.Y, origin.X + surface.width, origin.Y + surface.height};
    const double across = 1.0 / surface.width;
    const double down = 1.0 / surface.height;
    // Corners on pixel edges and nearest sampling: each pixel centre takes exactly its own texel.
    glBegin(GL_QUADS);
    for (const RECT& rect : clip) {
        const RECT part = intersection(rect, whole);
        if (is_empty(part)) continue;
        // From drawable pixels back to texture coordinates: a surface 200 wide at origin.X 10 with
        // part.left 60 gives s0 = 50 / 200 = 0.25.
        const double s0 = (part.left - origin.X) * across;
        const double s1 = (part.right - origin.X) * across;
        const double t0 = (part.top - origin.Y) * down;
        const double t1 = (part.bottom - origin.Y) * down;
        glTexCoord2d(s0, t0);
        glVertex2i(part.left, part.top);
        glTexCoord2d(s0, t1);
        glVertex2i(part.left, part.bottom);
        glTexCoord2d(s1, t1);
        glVertex2i(part.right, part.bottom);
        glTexCoord2d(s1, t0);
        glVertex2i(part.right, part.top);
    }
    glEnd();
}

void release_surface_texture(SurfaceTexture& texture) {
    // Deleting the name is only valid in the context that made it, and only when that context is
    // current; the record is cleared either way, so the next upload makes a fresh texture.
    if (texture.name && texture.context && texture.context == wgl_get_current_context()) {
        glDeleteTextures(1, &texture.name);
    }
    texture = SurfaceTexture{};
}

}  // namespace platform
