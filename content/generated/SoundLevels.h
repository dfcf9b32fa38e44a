#pragma once
// How loud each synthesised clip is at its peak (1 is full scale). A race plays
// many at once: four engines with their state sounds (started together, so
// they add up in step), the music, and an effect now and then (the player's
// crash plays the crash clip twice, on the car and on the effects source).
// These peaks keep the loudest of those moments below full scale; the output's
// limiter is only a backstop.
namespace content::generated::levels {

constexpr float kEngine = 0.42f;  // the running note and the three state sounds
constexpr float kMusic = 0.6f;
constexpr float kBoostStart = 0.6f;
constexpr float kBoostLoop = 0.5f;
constexpr float kBoostEnd = 0.6f;
constexpr float kCrash = 0.35f;
constexpr float kCoin = 0.6f;
constexpr float kWin = 0.6f;
constexpr float kLose = 0.6f;
constexpr float kButtonClick = 0.5f;

}  // namespace content::generated::levels
