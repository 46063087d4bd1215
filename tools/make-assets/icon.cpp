// The demo's desktop icon: a fireball with a white-hot heart and ragged flames, on a transparent ground.
#include <cmath>

#include "assets.h"
#include "noise.h"

namespace assets {
namespace {

constexpr uint32_t kSeed = 0x1C0Eu;
constexpr int kSize = 128;
constexpr float kTwoPi = 6.28318530718f;
constexpr int kFlamePeriod = 7;  // lattice cells once round the ball: about that many tongues of flame

// Colour by heat, 0 (the dark red fringe) to 1 (the core).
Rgba glow(float heat) {
    static const Rgba ramp[] = {
        {0.35f, 0.02f, 0.00f, 0}, {0.80f, 0.12f, 0.02f, 0}, {1.00f, 0.42f, 0.05f, 0},
        {1.00f, 0.72f, 0.18f, 0}, {1.00f, 0.93f, 0.55f, 0}, {1.00f, 1.00f, 0.95f, 0},
    };
    constexpr int last = sizeof(ramp) / sizeof(ramp[0]) - 1;
    const float t = clamp01(heat) * last;
    const int k = std::min(static_cast<int>(t), last - 1);
    return mix(ramp[k], ramp[k + 1], t - static_cast<float>(k));
}

Rgba shade(float x, float y, const Noise& flames, const Noise& churn) {
    const float r = std::hypot(x, y);
    // Periodic in the angle, so the flames close up without a seam; hot air carries the upper ones higher.
    const float turn = (std::atan2(y, x) / kTwoPi + 0.5f) * kFlamePeriod;
    const float tongue = flames.fbm(turn, 1.7f * r, 4);
    const float edge = 0.74f + 0.22f * tongue + 0.06f * std::max(y, 0.0f);
    const float inside = 1.0f - smoothstep(edge - 0.08f, edge, r);
    // Billows of cooler fire roll over the ball; the heart stays white-hot.
    const float billows = churn.turbulence(1.9f * x + 5.0f, 1.9f * y - 3.0f, 4);
    const float heart = std::exp(-(r * r) / 0.04f);
    const float heat = clamp01(0.95f * (1.0f - r / edge) + 0.30f - 0.85f * billows + 0.45f * heart);
    // A thin glow beyond the flames keeps the outline soft on light and dark panels alike.
    const float halo = 0.25f * std::exp(-std::max(r - edge, 0.0f) / 0.03f) * (1.0f - smoothstep(0.92f, 1.0f, r));
    Rgba c = mix(glow(0.2f), glow(heat), inside);
    c.a = std::max(inside, halo);
    return c;
}

}  // namespace

Image make_icon() {
    const Noise flames(kSeed, kFlamePeriod);
    const Noise churn(hash32(kSeed, 1, 1));
    Image icon(kSize, kSize);
    const float half = 0.5f * kSize;
    for (int py = 0; py < kSize; ++py) {
        for (int px = 0; px < kSize; ++px) {
            const float x = (static_cast<float>(px) + 0.5f - half) / half;
            const float y = (half - static_cast<float>(py) - 0.5f) / half;
            icon.at(px, py) = shade(x, y, flames, churn);
        }
    }
    return icon;
}

}  // namespace assets
