#pragma once
// The race's sound clips, synthesised so the game ships no audio files yet.
#include "platform/engine/audio.h"

class SettingsPanel;

namespace content {

// Fills every clip slot of the settings panel.
void loadSoundClips(SettingsPanel& panel);

}  // namespace content
