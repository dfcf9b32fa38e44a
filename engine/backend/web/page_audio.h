#pragma once
// The browser's side of the sound: Emscripten's OpenAL plays through a Web
// Audio context, which browsers keep silent until the page is touched, and
// which should stop while the page is hidden.
namespace engine::web {

// Resumes the sound at the page's first touch, click or key.
void startAudioOnFirstGesture();
// Stops and starts the sound output as the page is hidden and shown again.
void suspendAudio();
void resumeAudio();

}  // namespace engine::web
