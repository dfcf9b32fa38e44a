#pragma once
// The game's rumbles as the phone's vibration (navigator.vibrate, where the
// browser has it: Android's do, iPhones' do not). A vibrator has one motor:
// a rumble vibrates for its length when either of its motors is asked for.
#include "platform/engine/haptics.h"

namespace engine::web {

Haptics::Device vibrationDevice();

}  // namespace engine::web
