#pragma once
// What each graphics quality index gives up, from 0 (the full picture) to 3
// (the lightest, for weak devices). Every step halves the textures (the
// mipmap limit) and emits fewer particles; the two lowest also shade fewer
// pixels and drop the speed smear, a full-screen pass, and the lowest shows
// its half-size scene in blocks of 2 x 2 pixels rather than blended up.
namespace graphics_quality {

constexpr int kHighest = 0;
constexpr int kLowest = 3;

struct Level {
    int textureMipLimit;
    float renderScale;
    bool smoothUpscale;
    float particleDensity;
    bool chromaticAberration;
};

// Indexes outside 0..3 take the nearest level.
int clamped(int index);
Level level(int index);
// Hands the level to the engine's rendering and particles.
void apply(int index);

}  // namespace graphics_quality
