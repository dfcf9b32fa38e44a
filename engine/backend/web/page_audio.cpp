/*
 * Steers the Web Audio context behind Emscripten's OpenAL from page script. Each script looks the
 * context up when it runs and does nothing while there is none, so the calls may come before the
 * sound opens.
 */
#include "engine/backend/web/page_audio.h"

#include <emscripten/emscripten.h>

namespace engine::web {

namespace {

EM_JS(void, racer_audio_on_first_gesture, (), {
    var resume = function() {
        // The listeners stay on, so a later gesture also resumes a context suspended again.
        if (typeof AL != "undefined" && AL.currentCtx && AL.currentCtx.audioCtx.state == "suspended" &&
            !document.hidden)
            AL.currentCtx.audioCtx.resume();
    };
    [ "touchend", "mouseup", "keydown" ].forEach(function(name) { window.addEventListener(name, resume, true); });
});

EM_JS(void, racer_audio_suspend, (int suspend), {
    if (typeof AL == "undefined" || !AL.currentCtx) return;
    var context = AL.currentCtx.audioCtx;
    if (suspend)
        context.suspend();
    else
        context.resume();
});

}  // namespace

void startAudioOnFirstGesture() { racer_audio_on_first_gesture(); }
void suspendAudio() { racer_audio_suspend(1); }
void resumeAudio() { racer_audio_suspend(0); }

}  // namespace engine::web
