// The window's input reader notices when the window goes out of the player's
// sight, so the desktop game pauses a race as the browser page does.
#ifdef RACER_HAS_WINDOW
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/backend/sdl/sdl_input.h"
#include "platform/engine.h"
#include "platform/engine/input.h"

namespace {

SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

TEST(SdlInputFocus, LosingTheFocusOrMinimisingIsOutOfSightUntilTheFocusComesBack) {
    engine::World world;
    engine::Input& input = world.service<engine::Input>();
    engine::sdl::SdlInput reader;
    const glm::ivec2 size{800, 600};
    const auto feed = [&](SDL_WindowEventID id) { reader.handle(windowEvent(id), input, size, size); };
    EXPECT_FALSE(reader.outOfSight());

    feed(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(reader.outOfSight());
    feed(SDL_WINDOWEVENT_MOVED);
    EXPECT_TRUE(reader.outOfSight()) << "other window events change nothing";
    feed(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(reader.outOfSight());

    feed(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(reader.outOfSight());
    feed(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(reader.outOfSight()) << "a restored window waits for its focus";
    feed(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(reader.outOfSight());
}

}  // namespace
#endif
