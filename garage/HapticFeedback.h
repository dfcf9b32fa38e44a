#pragma once
// A short rumble on the player's gamepad at a hard moment of the race, while
// the player has haptics switched on (the settings panel is where they
// switch). Without a device that rumbles nothing happens.
enum class Haptic { Crash, Boost };

void playHaptic(Haptic kind);
