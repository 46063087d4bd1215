// The showcase's own logic without a display: its commands reaching their handler through the GL window's
// procedure, the phase its status bar names, and status texts handed to the bar only when they change.
#include "examples/showcase/showcase.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>

#include "app/scene.h"
#include "corvel/corvel.h"
#include "corvel/random.h"
#include "examples/showcase/commands.h"
#include "examples/showcase/status.h"
#include "platform/queue.h"
#include "platform/window.h"
#include "tests/support/messages.h"

namespace {

using namespace corvel;
using namespace platform;

// The showcase's settings and a hidden GL window (never shown, so no display is needed) with its status
// bar, as CREATEOGLWINDOW would make them.
class Showcase : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = [] {
            showcase::apply_settings();
            return WINDOWREGISTER();
        }();
        ASSERT_TRUE(registered);
        HWINDOW = create_window_ex(0, "GLWindow", showcase::TITLE, WS_POPUP, 0, 0, 800, 600, 0, 0, 0, nullptr);
        ASSERT_NE(HWINDOW, 0u);
        HSTATUS = CREATESTATUSBAR(HWINDOW);
        ASSERT_NE(HSTATUS, 0u);
        MOUSEFREE = false;
        drain();
    }
    void TearDown() override {
        destroy_window(HWINDOW);
        drain();
    }
    // Dispatched, not only taken: a paint message keeps coming until its window is painted.
    static void drain() { testqueue::drain_messages(testqueue::dispatch); }
    // A command as a button posts it (identifier, no handle) or a menu sends it (notification code 0 or
    // 1 in the high word), handed to the GL window's procedure.
    static void command(int32_t id, int32_t code = 0) { GLWNDPROC(HWINDOW, WM_COMMAND, code << 16 | id, 0); }
    // Whether the bar waits to be painted anew, which every new text asks for.
    static bool bar_repaint_waits() {
        MSG msg{};
        return peek_message(&msg, HSTATUS, WM_PAINT, WM_PAINT, PM_NOREMOVE) != 0;
    }
};

TEST_F(Showcase, TheLookCommandSwitchesFreeMouseLookEachTime) {
    command(showcase::ID_MOUSELOOK);
    EXPECT_TRUE(MOUSEFREE);
    command(showcase::ID_MOUSELOOK, 1);
    EXPECT_FALSE(MOUSEFREE);
}

// As the Z key does: the counter back to 0 and every emitter back at its start with fresh random
// values, so the next explosion is a new one and not the spent one going on from where it was.
TEST_F(Showcase, TheRestartCommandStartsTheExplosionOver) {
    using CVL_Explosion::TGLEXPLOSION;
    TGLEXPLOSION& explosion = explosion_demo::EXPLO;
    CVL_Explosion::INITGLOBEEXPLOSION(explosion);
    const auto layers = {&TGLEXPLOSION::LAMPO, &TGLEXPLOSION::VAPORE, &TGLEXPLOSION::VAMPA, &TGLEXPLOSION::FUMO};
    const auto each_emitter = [&](const auto& visit) {
        for (const auto layer : layers) {
            for (int32_t i = 0; i < (explosion.*layer)[0].MAXOBJ; ++i) visit((explosion.*layer)[i]);
        }
    };
    // Played for a while: the counter on, every emitter moved out.
    explosion.NNMFASE = 77;
    each_emitter([](CVL_Explosion::TGLFX_PARTICLE& emitter) { emitter.SPEED = {12.0f, 12.0f, 12.0f}; });
    const std::mt19937 before = corvel::random_generator();
    command(showcase::ID_RESTART);
    EXPECT_EQ(explosion.NNMFASE, 0);
    int32_t moving = 0;
    each_emitter([&](const CVL_Explosion::TGLFX_PARTICLE& emitter) {
        if (emitter.SPEED.X != 0.0f || emitter.SPEED.Y != 0.0f || emitter.SPEED.Z != 0.0f) ++moving;
    });
    EXPECT_EQ(moving, 0) << "emitters go on from where they were";
    EXPECT_FALSE(corvel::random_generator() == before) << "no fresh start values were drawn";
}

TEST_F(Showcase, TheQuitCommandClosesTheWindowAsTheCloseButtonDoes) {
    command(showcase::ID_QUIT);
    MSG msg{};
    ASSERT_TRUE(peek_message(&msg, HWINDOW, WM_CLOSE, WM_CLOSE, PM_REMOVE));
    ASSERT_TRUE(ACTIVE);
    dispatch_message(&msg);
    EXPECT_FALSE(ACTIVE);
    EXPECT_FALSE(is_window(HWINDOW));
}

TEST_F(Showcase, AnUnknownCommandChangesNothing) {
    explosion_demo::EXPLO.NNMFASE = 77;
    command(999);
    EXPECT_FALSE(MOUSEFREE);
    EXPECT_EQ(explosion_demo::EXPLO.NNMFASE, 77);
    MSG msg{};
    EXPECT_FALSE(peek_message(&msg, HWINDOW, WM_CLOSE, WM_CLOSE, PM_NOREMOVE));
}

// Each name begins where a layer of the explosion switches on (frames 16, 35, 40, 46) and the last one
// where nothing of it is left to draw.
TEST(ShowcasePhase, EachPhaseBeginsWhereTheExplosionChanges) {
    const struct {
        int32_t frame;
        const char* text;
    } cases[] = {{0, "Phase: fuse"},   {15, "Phase: fuse"},   {16, "Phase: flash"},  {34, "Phase: flash"},
                 {35, "Phase: fire"},  {39, "Phase: fire"},   {40, "Phase: vapour"}, {45, "Phase: vapour"},
                 {46, "Phase: smoke"}, {118, "Phase: smoke"}, {119, "Phase: spent"}, {INT_MAX, "Phase: spent"}};
    for (const auto& c : cases) EXPECT_STREQ(showcase::phase_text(c.frame), c.text) << "frame " << c.frame;
}

TEST_F(Showcase, TheBarHasThreePartsAndIsToldOnlyOfChangedTexts) {
    int32_t edges[4] = {};
    ASSERT_EQ(status_get_parts(HSTATUS, 4, edges), 3);
    EXPECT_EQ(edges[0], 200);
    EXPECT_EQ(edges[1], 400);
    EXPECT_EQ(edges[2], -1);

    explosion_demo::EXPLO.NNMFASE = 0;
    update_window(HSTATUS);
    ASSERT_FALSE(bar_repaint_waits());
    showcase::update_status();
    EXPECT_TRUE(bar_repaint_waits()) << "a new bar is told its texts";
    update_window(HSTATUS);
    showcase::update_status();
    EXPECT_FALSE(bar_repaint_waits()) << "the same texts again";
    MOUSEFREE = true;
    showcase::update_status();
    EXPECT_TRUE(bar_repaint_waits()) << "mouse-look switched on";
    update_window(HSTATUS);
    explosion_demo::EXPLO.NNMFASE = 40;
    showcase::update_status();
    EXPECT_TRUE(bar_repaint_waits()) << "a new phase";
}

}  // namespace
