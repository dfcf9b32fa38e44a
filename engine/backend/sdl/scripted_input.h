#pragma once
// The window plays the same scripts as the simulator; they live beside the input service.
#include "engine/input/scripted_input.h"

namespace engine::sdl {
using engine::keyNamed;
using engine::ScriptedInput;
using engine::ScriptError;
}  // namespace engine::sdl
