// Parses the feedback buffer into primitives.
#include "tests/support/gl/feedback.h"

#include <stdexcept>

namespace gltest {

std::vector<FeedbackPrimitive> capture_feedback(const std::function<void()>& draw) {
    // The buffer holds 1<<20 floats; a draw that writes more makes glRenderMode return a negative
    // count, which is thrown on below.
    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint count = glRenderMode(GL_RENDER);
    if (count < 0) throw std::runtime_error("feedback buffer overflow");

    std::vector<FeedbackPrimitive> primitives;
    GLint at = 0;
    auto vertex = [&] {
        FeedbackVertex v{};
        float* fields = &v.x;
        // GL_3D_COLOR_TEXTURE gives 3 + 4 + 4 = 11 floats per vertex, copied in order into the
        // fields from x through q. This relies on those floats lying next to each other in
        // FeedbackVertex.
        for (int i = 0; i < 11; ++i) fields[i] = buffer[at++];
        return v;
    };
    // count is the number of floats written, not the number of primitives, so the loop walks
    // tokens until it has used them all.
    while (at < count) {
        const GLenum token = static_cast<GLenum>(buffer[at++]);
        FeedbackPrimitive primitive{token, {}};
        int vertices = 0;
        switch (token) {
            case GL_POINT_TOKEN:
            case GL_BITMAP_TOKEN:
            case GL_DRAW_PIXEL_TOKEN:
            case GL_COPY_PIXEL_TOKEN: vertices = 1; break;
            case GL_LINE_TOKEN:
            case GL_LINE_RESET_TOKEN: vertices = 2; break;
            // A polygon token is followed by its vertex count; a triangle gives 3, then 33 floats
            // of vertices.
            case GL_POLYGON_TOKEN: vertices = static_cast<int>(buffer[at++]); break;
            // A pass-through token carries one value; it is skipped and no primitive is recorded
            // for it.
            case GL_PASS_THROUGH_TOKEN: ++at; continue;
            // An unknown token throws, because reading on from it would misalign every following
            // vertex.
            default: throw std::runtime_error("unknown feedback token");
        }
        for (int i = 0; i < vertices; ++i) primitive.vertices.push_back(vertex());
        primitives.push_back(std::move(primitive));
    }
    return primitives;
}

std::vector<FeedbackVertex> all_vertices(const std::vector<FeedbackPrimitive>& primitives) {
    std::vector<FeedbackVertex> out;
    for (const auto& primitive : primitives) out.insert(out.end(), primitive.vertices.begin(), primitive.vertices.end());
    return out;
}

}  // namespace gltest
