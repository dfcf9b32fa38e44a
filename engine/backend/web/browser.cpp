#include "engine/backend/web/browser.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "engine/backend/gl/renderer.h"
#include "engine/backend/openal/audio_output.h"
#include "engine/backend/web/page_audio.h"
#include "engine/backend/web/page_input.h"
#include "engine/backend/web/page_vibration.h"
#include "engine/backend/web/saved_progress.h"
#include "engine/backend/web/web_canvas.h"
#include "engine/core/system_memory.h"
#include "engine/core/warm_up.h"
#include "platform/engine/audio.h"
#include "platform/engine/haptics.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/store.h"
#include "platform/engine/ui.h"

namespace engine::web {

namespace {

// The page reads racerFrames: the scene shown, when the first frame was
// drawn and each frame's work (game, audio and drawing commands) for its figures.
EM_JS(void, racer_note_frame, (int scene, double workMillis), {
    var frames = Module.racerFrames || (Module.racerFrames = {first : performance.now(), work : [], at : []});
    frames.scene = scene;
    if (frames.work.length >= 100000) return;
    frames.work.push(workMillis);
    frames.at.push(performance.now());
});

// navigator.deviceMemory (gigabytes, rounded) where the browser tells it, else 0.
EM_JS(int, racer_device_memory_mb, (), {
    var gigabytes = navigator.deviceMemory;
    return gigabytes > 0 ? Math.round(gigabytes * 1024) : 0;
});

class BrowserGame {
public:
    BrowserGame(World& world, int firstScene, const BrowserOptions& options)
        : world_(world),
          canvas_(options.canvas),
          renderer_(opengl::GlslDialect::Es300),
          audio_(openal::AudioOutput::open()),
          input_(world.service<Input>(), canvas_) {
        renderer_.setRenderScale(options.renderScale);
        log::info("page: " + canvas_.description());
        startAudioOnFirstGesture();
        world_.service<Haptics>().setDevice(vibrationDevice());
        world_.service<Input>().setScreenSize(canvas_.drawableSize().x, canvas_.drawableSize().y);
        world_.loadSceneNow(firstScene);
        lastFrame_ = emscripten_get_now();
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onResize);
        emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
        emscripten_set_beforeunload_callback(this, onLeave);
        running_ = this;
    }

    // The game's one page, for the calls the page's script makes.
    static BrowserGame* running() { return running_; }

    // The name of the control a press at this point of the page would reach, or "".
    std::string controlAt(long cssX, long cssY) {
        const Selectable* control = world_.service<EventSystem>().controlAt(input_.pixelPoint(cssX, cssY));
        return control ? control->object().name() : std::string();
    }

    void frame() {
        const double start = emscripten_get_now();
        const float realSeconds = static_cast<float>((start - lastFrame_) / 1000.0);
        lastFrame_ = start;
        step(realSeconds);
        const glm::ivec2 size = canvas_.drawableSize();
        renderer_.draw(world_, size);
        racer_note_frame(world_.activeScene(), emscripten_get_now() - start);
        // Pictures and sounds not made yet are made ahead of their first use, one a frame, outside the
        // frame's measured work, while the title card is up.
        warmUpNext();
    }

private:
    void step(float realSeconds) {
        world_.frame(realSeconds);
        if (audio_) audio_->update(world_.service<AudioService>(), realSeconds);
    }

    void fit() {
        const glm::ivec2 size = canvas_.fitToPage();
        world_.service<Input>().setScreenSize(size.x, size.y);
    }

    void hide() {
        if (hidden_) return;
        hidden_ = true;
        input_.releaseAll();
        // One frame in the background: the game pauses a race and the sound stops with it.
        world_.application().inBackground = true;
        step(static_cast<float>((emscripten_get_now() - lastFrame_) / 1000.0));
        lastFrame_ = emscripten_get_now();
        suspendAudio();
        copySavesToBrowser();
        emscripten_pause_main_loop();
    }

    void show() {
        if (!hidden_) return;
        hidden_ = false;
        world_.application().inBackground = false;
        resumeAudio();
        fit();
        // The time spent hidden is no frame of the game's.
        lastFrame_ = emscripten_get_now();
        emscripten_resume_main_loop();
    }

    static EM_BOOL onResize(int, const EmscriptenUiEvent*, void* game) {
        static_cast<BrowserGame*>(game)->fit();
        return EM_FALSE;
    }

    static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* game) {
        auto* self = static_cast<BrowserGame*>(game);
        if (event->hidden)
            self->hide();
        else
            self->show();
        return EM_FALSE;
    }

    static const char* onLeave(int, const void*, void*) {
        copySavesToBrowser();
        return nullptr;  // no question to the player
    }

    World& world_;
    WebCanvas canvas_;
    opengl::Renderer renderer_;
    std::unique_ptr<openal::AudioOutput> audio_;
    PageInput input_;
    double lastFrame_ = 0.0;
    bool hidden_ = false;
    static inline BrowserGame* running_ = nullptr;
};

void runFrame(void* game) {
    try {
        static_cast<BrowserGame*>(game)->frame();
    } catch (const std::exception& failure) {
        // The world catches what a component throws; this is the backend failing.
        log::error(std::string("frame failed: ") + failure.what());
        emscripten_cancel_main_loop();
    }
}

}  // namespace

// The page test taps a button once it is there to take the press, rather than
// after a wait guessed long enough for a slow machine.
extern "C" EMSCRIPTEN_KEEPALIVE const char* racer_control_at(int cssX, int cssY) {
    static std::string name;
    BrowserGame* game = BrowserGame::running();
    name = game ? game->controlAt(cssX, cssY) : std::string();
    return name.c_str();
}

void describeDevice() {
    // The quality check goes by the device's memory, not the page's heap.
    reportSystemMemoryMB(racer_device_memory_mb());
}

void runInBrowser(World& world, int firstScene, BrowserOptions options) {
    // Lives as long as the page, as the world does.
    auto* game = new BrowserGame(world, firstScene, options);
    emscripten_set_main_loop_arg(runFrame, game, 0, EM_FALSE);
}

}  // namespace engine::web
