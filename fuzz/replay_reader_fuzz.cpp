// Whatever a replay file holds, reading it gives a replay or a ReplayError,
// and a replay that reads plays its first frames without fault.
//
// A whole file is taken as it is. Anything else is taken as the part after the
// header, and given a header that matches it, so that the fuzzer reaches the
// fields rather than stopping at the checksum.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/sim/simulation.h"
#include "content/GameScenes.h"
#include "platform/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/store.h"
#include "platform/replay.h"

namespace {

constexpr std::string_view kMagic = "RACERPLY";
constexpr std::size_t kHeaderSize = kMagic.size() + 4 + 8 + 8;
constexpr int kPlayedFrames = 30;

std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

template <class T>
void append(std::string& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

std::string withHeader(std::string_view payload) {
    std::string file(kMagic);
    append(file, engine::replay::Replay::kVersion);
    append(file, static_cast<std::uint64_t>(payload.size()));
    append(file, fnv1a(payload));
    return file.append(payload);
}

void playFirstFrames(engine::replay::Replay replay) {
    {
        engine::World world;
        world.service<engine::Input>().setScreenSize(1280, 720);
        auto& replays = world.service<engine::replay::Replays>();
        content::registerGameScenes(world);
        try {
            replays.startPlayback(std::move(replay));
            for (int frame = 0; frame < kPlayedFrames; ++frame) {
                const std::optional<float> frameTime = replays.nextFrameTime();
                if (!frameTime) break;
                world.frame(*frameTime);
            }
        } catch (const engine::replay::ReplayError&) {
            // a replay of a scene that is not a race
        }
    }
    engine::closeStore();
}

}  // namespace

// With RACER_FUZZ_WRITE_SEED=DIR, writes the payload of a short recorded race
// into DIR for the seed corpus and exits.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setEcho(false);
    if (const char* seedDirectory = std::getenv("RACER_FUZZ_WRITE_SEED")) {
        sim::Race race;
        race.frames = 200;
        const sim::Result result = sim::simulate(std::move(race));
        if (!result.recorded) std::abort();
        const std::string file = engine::replay::encode(*result.recorded);
        std::ofstream(std::filesystem::path(seedDirectory) / "race.payload", std::ios::binary)
            << file.substr(kHeaderSize);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string bytes = input.starts_with(kMagic) ? std::string(input) : withHeader(input);
    try {
        playFirstFrames(engine::replay::decode(bytes, "fuzz.replay"));
    } catch (const engine::replay::ReplayError&) {
        // refused, as it should be
    }
    engine::log::clear();
    return 0;
}
