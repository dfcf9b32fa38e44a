#pragma once
// What each graphics quality index gives up, from 0 (the full picture) to 3
// (the lightest, for weak devices). Every step halves the textures (the
// mipmap limit), shades fewer pixels and emits fewer particles; the lowest
// also drops the speed smear, a full-screen pass.
namespace graphics_quality {

constexpr int kHighest = 0;
constexpr int kLowest = 3;

struct Level {
    int textureMipLimit;
    float renderScale;
    float particleDensity;
    bool chromaticAberration;
};

// Indexes outside 0..3 take the nearest level.
int clamped(int index);
Level level(int index);
// Hands the level to the engine's rendering and particles.
void apply(int index);

}  // namespace graphics_quality
