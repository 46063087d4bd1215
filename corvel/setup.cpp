// Fixed OpenGL set-ups: 3D and 2D projections, face culling, two-sided lighting, lights.
#include "corvel/setup.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>

#include "corvel/recorder.h"
#include "corvel/state.h"

namespace corvel {
namespace {

// A window reported with no width or height must not divide by zero: it is projected as one pixel.
int32_t divisor(int32_t size) {
    return size < 1 ? 1 : size;
}

void clear_colour(double A, double R, double G, double B) {
    glClearColor(static_cast<float>(R), static_cast<float>(G), static_cast<float>(B), static_cast<float>(A));
}

// Leaves the projection matrix current and set to identity, for the caller's gluPerspective or
// glOrtho to multiply into.
void viewport_and_projection() {
    glViewport(0, 0, WIDTH, HEIGHT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
}

void identity_modelview() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void depth_test_lequal() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
}

// Kept in the shared LIGHTPOSITION array; OpenGL transforms it by the model-view matrix current at
// the call, and a W of 0 makes the light directional.
void place_light(uint32_t NLIGHT, float X, float Y, float Z, float W) {
    LIGHTPOSITION[0] = X;
    LIGHTPOSITION[1] = Y;
    LIGHTPOSITION[2] = Z;
    LIGHTPOSITION[3] = W;
    glLightfv(NLIGHT, GL_POSITION, LIGHTPOSITION.data());
}

}  // namespace

void OPENGL_INIT(double DEPTH, double A, double R, double G, double B) {
    clear_colour(A, R, G, B);
    viewport_and_projection();
    // The aspect is width over height: 800 by 600 gives 1.333.
    gluPerspective(45.0, static_cast<double>(WIDTH) / divisor(HEIGHT), 0.1, DEPTH);
    identity_modelview();
    glClearDepth(DEPTH);
    depth_test_lequal();
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    // Blending is not enabled here; the half alpha and the additive function act once a caller
    // enables it.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_AUTO_NORMAL);
    glEnable(GL_NORMALIZE);
}

void OPENGL_I2D(double A, double R, double G, double B) {
    // Integer division: any window wider than tall gives q = 0 and offsets -2.05 and -1.45; 300
    // wide by 600 high gives q = 2 and offsets -0.05 and 0.55.
    const int32_t q = HEIGHT / divisor(WIDTH);
    OFFX = static_cast<float>(q - 2.05);
    OFFY = static_cast<float>(q - 1.45);
    clear_colour(A, R, G, B);
    viewport_and_projection();
    // The products are formed in 64 bits: 2 * HEIGHT passes 2^31 for a height past a thousand million.
    const double top = static_cast<double>(2 * int64_t{HEIGHT}) / divisor(WIDTH);
    const double bottom = static_cast<double>(-2 * int64_t{HEIGHT}) / divisor(WIDTH);
    // x spans -2 to 2 and y that much times height over width, so units stay square: 800 by 600
    // gives y from -1.5 to 1.5.
    glOrtho(-2.0, 2.0, bottom, top, -2.0, 2.0);
    identity_modelview();
    depth_test_lequal();
    glEnable(GL_NORMALIZE);
}

void TWOSIDEON() {
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
}

void TWOSIDEOFF() {
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
}

void SETGLREFRACTIVE() {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Counter-clockwise faces are fronts, so faces wound clockwise on screen are culled.
    glFrontFace(GL_CCW);
    glShadeModel(GL_SMOOTH);
}

// Every light gets the same shared colour arrays; NLIGHT is the light's own constant, passed both
// to glEnable and glLightfv.
void SETGLLIGHT(uint32_t NLIGHT, float L0, float L1, float L2, float L3) {
    glEnable(GL_LIGHTING);
    glLightfv(NLIGHT, GL_AMBIENT, AMBIENTLIGHT.data());
    glLightfv(NLIGHT, GL_DIFFUSE, DIFFUSELIGHT.data());
    glLightfv(NLIGHT, GL_SPECULAR, SPECULARLIGHT.data());
    glEnable(NLIGHT);
    place_light(NLIGHT, L0, L1, L2, L3);
}

void PUTGLPOINTLIGHT(uint32_t NLIGHT, float SIZE, float LX, float LY, float LZ, float LVAL) {
    place_light(NLIGHT, LX, LY, LZ, LVAL);
    // A size of exactly zero only moves the light; otherwise a point of that size marks its
    // position.
    if (SIZE == 0.0f) return;
    glPointSize(SIZE);
    GLBEGIN(GL_POINTS);
    glNormal3f(0.0f, 0.0f, 1.0f);
    GLVERTEX3F(LX, LY, LZ);
    GLEND();
}

}  // namespace corvel
