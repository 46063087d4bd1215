// Fireballs for additive blending weighted by alpha: a small yellow core, an orange body and a dark,
// turbulent red rim. At the explosion's height a hundred of them overlap, so each adds little light, and
// almost no blue: overlapping sprites pass through orange to yellow instead of adding up to white.
#include <cmath>

#include "assets.h"
#include "cell.h"

namespace assets {
namespace {

constexpr uint32_t kSeed = 0xF12Eu;
constexpr PuffShape kBall{0.9f, 0.45f, 2.6f, 1.2f, 0.25f, 0.6f, 5};

// The light a texel adds (colour times alpha) by heat, 0 (rim) to 1 (core).
Rgba glow(float heat) {
    static const Rgba ramp[] = {
        {0.10f, 0.006f, 0.001f, 0}, {0.30f, 0.03f, 0.002f, 0}, {0.46f, 0.08f, 0.004f, 0},
        {0.60f, 0.15f, 0.006f, 0},  {0.76f, 0.30f, 0.010f, 0}, {0.94f, 0.62f, 0.03f, 0},
    };
    constexpr int last = sizeof(ramp) / sizeof(ramp[0]) - 1;
    const float t = clamp01(heat) * last;
    const int k = std::min(static_cast<int>(t), last - 1);
    return mix(ramp[k], ramp[k + 1], t - static_cast<float>(k));
}

}  // namespace

Image make_fire() {
    return render_sheet(8, 1, 64, [](const CellPoint& p) {
        const Noise noise(cell_seed(kSeed, p.index));
        const float density = puff_density(p, noise, kBall);
        const float flicker = noise.turbulence(p.x * 5.0f + 3.0f, p.y * 5.0f, 3);
        // Only the small heart is hot enough for yellow; the turbulence darkens the body and the rim.
        const float core = 1.0f - smoothstep(0.0f, 0.45f, p.r);
        const float heat = clamp01(density * (1.1f - p.r) - 0.45f * flicker * (1.0f - core) + 0.6f * core);
        const Rgba light = glow(heat) * (1.0f - 0.7f * flicker * (1.0f - core));
        // Alpha draws the outline (the alpha test cuts just inside it); colour carries the light it adds.
        // Where the outline fades faster than the light, the light fades with it rather than the colour
        // saturating: filtering and mipmaps average colours as stored, and must find fire hues everywhere.
        const float alpha = smoothstep(0.0f, 0.45f, density);
        const float scale = std::max(alpha, light.r);
        if (scale <= 0.0f) return Rgba{};
        Rgba c = light * (1.0f / scale);
        c.a = alpha;
        return c;
    });
}

}  // namespace assets
