#include "engine/backend/sdl/desktop.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "engine/backend/gl/renderer.h"
#include "engine/backend/openal/audio_output.h"
#include "engine/backend/sdl/frame_stats.h"
#include "engine/backend/sdl/gamepad.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/backend/sdl/sdl_input.h"
#include "engine/core/warm_up.h"
#include "platform/engine/audio.h"
#include "platform/engine/haptics.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"

namespace engine::sdl {

namespace {

using openal::AudioOutput;
using opengl::Renderer;
using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool saveScreenshot(const Renderer& renderer, glm::ivec2 size, const std::string& file) {
    if (writePng(file, size.x, size.y, renderer.readScreen(size))) {
        log::info("screenshot written to " + file);
        return true;
    }
    log::error("cannot write the screenshot " + file);
    return false;
}

// Esc, a click, a touch or the close button ends a playback: the window's own input drives nothing in it.
bool endsPlayback(const SDL_Event& event) {
    return event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) ||
           event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN;
}

// SDL's last shutdown also lets go of the system bus connection it opened.
struct SdlSession {
    SdlSession() = default;
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    ~SdlSession() { SDL_Quit(); }
};

}  // namespace

int runDesktop(World& world, int firstScene, DesktopOptions options) {
    const Clock::time_point launched = options.launched;
    const SdlSession session;
    Window window(options.title, options.windowSize, options.context);
    Renderer renderer(window.dialect());
    renderer.setRenderScale(options.renderScale);
    if (options.prepareRenderer) options.prepareRenderer(renderer);
    log::info("window: " + window.description());
    std::unique_ptr<AudioOutput> audio = AudioOutput::open();

    Input& input = world.service<Input>();
    glm::ivec2 drawable = window.drawableSize();
    input.setScreenSize(drawable.x, drawable.y);
    replay::Replays& replays = world.service<replay::Replays>();
    const bool playback = options.replay.has_value();
    if (playback)
        replays.startPlayback(std::move(*options.replay));
    else
        world.loadSceneNow(firstScene);

    SdlInput events;
    // A script played into a playback reaches only this aside: its Esc or tap ends the playback.
    Input scriptAside(world);
    bool shownRace = false;  // a playback runs the recorded menu unseen and shows the race from its start
    double shownSince = 0.0;
    bool endedByPlayer = false;
    Gamepad gamepad;
    Haptics& haptics = world.service<Haptics>();
    haptics.setDevice(gamepad.device());
    FrameStats work, simulation, drawing, presenting;
    int exitCode = 0;
    double startupMillis = -1.0;
    // A software renderer's threads share the machine with everything else on it: the processor time a frame
    // takes, all threads summed, moves less with that load than the frame's wall time does.
    std::clock_t processorAtFirstFrame = 0;
    long framesSinceFirst = 0;
    Clock::time_point last = Clock::now();
    for (bool running = true; running;) {
        const Clock::time_point frameStart = Clock::now();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                drawable = window.drawableSize();
                input.setScreenSize(drawable.x, drawable.y);
            }
            // A playback leaves the window's own input out: the recording has the input.
            if (!playback || event.type == SDL_QUIT) events.handle(event, input, window.windowSize(), drawable);
            if (!playback) gamepad.handle(event, input);
            if (playback && endsPlayback(event)) endedByPlayer = true;
        }
        if (options.script && !playback) options.script->play(input, world.time().unscaledTime);
        // Out of focus or minimised, the game is out of the player's sight: a race pauses, as in a browser
        // tab. A script or a recording plays its own input, with or without the focus.
        world.application().inBackground = !playback && !options.script && events.outOfSight();
        if (options.script && playback && shownRace) {
            options.script->play(scriptAside, world.time().unscaledTime - shownSince);
            scriptAside.beginFrame();
            if (scriptAside.keyWentDown(Key::Escape) || scriptAside.pointerWentDown()) endedByPlayer = true;
        }
        if (endedByPlayer) {
            log::info("the replay was ended by the player");
            break;
        }

        float realSeconds = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        if (playback) {
            const std::optional<float> recorded = replays.nextFrameTime();
            if (!recorded) break;
            realSeconds = *recorded;
        }
        world.frame(realSeconds);
        if (playback && !shownRace) {
            if (!replays.raceStarted()) continue;
            shownRace = true;
            shownSince = world.time().unscaledTime;
            log::info("replay shown from the race's start, " + std::to_string(replays.raceStartFrame().value_or(0)) +
                      " recorded frames in");
        }
        if (audio) audio->update(world.service<AudioService>(), realSeconds);
        const Clock::time_point drawStart = Clock::now();
        simulation.add(std::chrono::duration<double, std::milli>(drawStart - frameStart).count());
        renderer.draw(world, drawable);

        // A playback counts the wait from the race's start, where it is first shown.
        const bool screenshotDue =
            !options.screenshotFile.empty() && world.time().unscaledTime - shownSince >= options.screenshotAfter;
        if (screenshotDue) {
            if (!saveScreenshot(renderer, drawable, options.screenshotFile)) exitCode = 1;
            running = false;
        }
        const Clock::time_point presentStart = Clock::now();
        drawing.add(std::chrono::duration<double, std::milli>(presentStart - drawStart).count());
        window.present();
        presenting.add(millisSince(presentStart));
        work.add(millisSince(frameStart));
        ++framesSinceFirst;
        if (startupMillis < 0.0) {
            startupMillis = millisSince(launched);
            processorAtFirstFrame = std::clock();
            framesSinceFirst = 0;
            log::info("first frame drawn " + std::to_string(static_cast<int>(startupMillis)) + " ms after start");
        }

        // Pictures and sounds not made yet are made ahead of their first use, one a frame, outside the
        // frame's measured work, while the title card is up.
        warmUpNext();

        // Esc belongs to the game (it pauses a race); the window's close button or the game's own Quit ends it.
        if (events.quitRequested() || world.application().quitRequested) running = false;

        // Pace to the game's frame rate (60 when it names none); the stats above leave the wait out.
        const int rate = world.application().targetFrameRate > 0 ? world.application().targetFrameRate : 60;
        const auto due =
            frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        if (running && Clock::now() < due) std::this_thread::sleep_until(due);
    }
    if (playback && !shownRace && !endedByPlayer)
        log::warning("the replay ended before its race started: the player never left the menu");
    haptics.setDevice({});  // the gamepad goes with this function
    if (options.stats) {
        std::printf("start-up to the first drawn frame: %.0f ms\n", startupMillis);
        std::printf("%s\n", work.summary("frame time (work, without the wait for the next frame)").c_str());
        std::printf("  %s\n", simulation.summary("input, game and audio").c_str());
        std::printf("  %s\n", drawing.summary("drawing commands").c_str());
        std::printf("  %s\n", presenting.summary("presenting (a software renderer rasterises here)").c_str());
        if (framesSinceFirst > 0)
            std::printf("processor time a frame, all threads: %.2f ms over %ld frames\n",
                        1000.0 * static_cast<double>(std::clock() - processorAtFirstFrame) / CLOCKS_PER_SEC /
                            static_cast<double>(framesSinceFirst),
                        framesSinceFirst);
        std::fflush(stdout);
    }
    return exitCode;
}

}  // namespace engine::sdl
