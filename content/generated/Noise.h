#pragma once
// Smooth value noise: the grain of the painted textures and the wear of the road.
namespace content::generated {

// A repeatable number in 0..1 for a lattice point and a seed.
float latticeHash(int x, int y, int seed);

// Smooth noise in 0..1 with one lattice point a unit, tiling every `period` units.
float valueNoise(float x, float y, int period, int seed);

}  // namespace content::generated
