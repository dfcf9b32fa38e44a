#pragma once
// Races that replay exactly. A replay holds what a race starts from (its
// seed, the saved game, the clock and the input state) and every frame's
// measured real time and raw input; physics runs at the fixed step, so the
// same start and the same frames give the same race, bit for bit. Beside
// them it keeps the player's path (the ghost car drives it, and a replay
// checks itself against it) and the finish time.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/input.h"
#include "platform/engine/store.h"
#include "platform/engine/world.h"

namespace engine::replay {

// A replay file that cannot be read: missing, damaged, truncated or of another
// version.
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// No race's replay comes near this (an hour of frames is a few megabytes); a
// larger file is refused unread.
constexpr std::uint64_t kLargestFile = std::uint64_t{64} << 20;

struct Frame {
    float realDelta = 0.0f;  // the frame's measured real time, before the hitch cut
    glm::ivec2 screenSize{0};
    std::vector<Input::RawEvent> events;
    std::string typed;
};

struct PathSample {
    double raceTime = 0.0;  // scaled seconds since the player's start
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct Replay {
    static constexpr std::uint32_t kVersion = 1;

    int scene = 1;
    int levelIndex = 0;
    std::uint64_t seed = 0;
    std::vector<KeyValueStore::Entry> saved;  // the whole saved game at the start
    World::Clock clockBefore;                 // before the frame that loaded the race
    bool loadedInFrame = false;               // else loaded between frames (at start-up)
    float loadFrameDelta = 0.0f;
    Input::State inputAtStart;  // as the first recorded frame found it
    std::vector<Frame> frames;
    std::vector<PathSample> playerPath;
    double finishTime = -1.0;  // the player's race time at the finish; below 0 when unfinished
    std::string source;        // where it was read from, for messages; not kept in the file

    bool finished() const { return finishTime >= 0.0; }
};

std::string encode(const Replay& replay);
// Throws ReplayError naming `source` when the bytes are not a whole, intact
// replay.
Replay decode(std::string_view bytes, const std::string& source);
// Written to a temporary file and renamed over the target, readable by its
// owner only; false (logged) when it cannot be, or when it would be larger than
// kLargestFile.
bool save(const Replay& replay, const std::filesystem::path& file);
// Reads only a regular file of at most kLargestFile bytes; throws ReplayError
// naming the file for whatever keeps it from being read.
Replay load(const std::filesystem::path& file);

// Records every race the game announces, plays one back, and keeps the best
// run on each level. The game tells it about the race; the app decides
// whether files are written.
class Replays : public Service {
public:
    static constexpr int kKeptRaces = 20;

    explicit Replays(World& world);
    ~Replays() override;

    // Keeps each race's replay in `directory` (the newest kKeptRaces) and the
    // best finish on each level beside them; every race gets a fresh seed.
    void recordInto(std::filesystem::path directory);
    const std::filesystem::path& directory() const { return directory_; }
    // Where best runs are read from without recording (the simulator, the ghost
    // in tests).
    void readBestRunsFrom(std::filesystem::path directory) { directory_ = std::move(directory); }
    // Every following race starts from this seed.
    void useSeed(std::uint64_t seed) { fixedSeed_ = seed; }

    // Loads the replay's saved game into an in-memory store, its clock and its
    // scene; then step the world with nextFrameTime() until it runs out.
    void startPlayback(Replay replay);
    bool playing() const { return playing_; }
    std::optional<float> nextFrameTime() const;
    // The recorded path against the one driven in the playback (under way or
    // ended): the first sample that differs (or is missing), nullopt while they
    // agree.
    std::optional<std::size_t> firstDrift() const;
    const Replay* playedBack() const { return playback_ ? &*playback_ : nullptr; }

    // --- what the race scene tells ---
    void raceBegins(int levelIndex);  // while the scene builds
    void raceStarts();                // the player left the menu: the race proper is under way
    void playerPose(double raceTime, const glm::vec3& position, const glm::quat& rotation);
    void raceFinished(double raceTime);

    // The race under way (or the last one), nullptr before any.
    const Replay* current() const { return raced_ ? &current_ : nullptr; }
    // The race scene of the race under way (or the last one) has left its menu; a
    // playback shows the race from here and runs the menu frames before it unseen.
    bool raceStarted() const { return raced_ && raceStartFrame_.has_value(); }
    // The recorded frame that started the race proper.
    std::optional<std::size_t> raceStartFrame() const { return raceStartFrame_; }
    // The best finish kept for the level; nullopt when none (a damaged file is
    // logged and skipped).
    std::optional<Replay> bestRun(int levelIndex) const;
    std::filesystem::path bestRunFile(int levelIndex) const;
    // The last race's replay file, empty before one was written.
    const std::filesystem::path& lastWritten() const { return lastWritten_; }

    void onSceneUnloaded() override;
    void onSceneLoaded() override;
    void onEndOfFrame(float) override;

private:
    void observe(const std::vector<Input::RawEvent>& events, const std::string& typed);
    void endRace();
    bool folderStaysInDataDirectory() const;
    void writeRace();
    void pruneOldRaces();
    void feedFrame(Input& input);

    World& world_;
    std::filesystem::path directory_;
    bool recording_ = false;
    std::optional<std::uint64_t> fixedSeed_;

    // Taken at every scene unload, used when the new scene turns out to be a
    // race.
    std::vector<KeyValueStore::Entry> savedAtUnload_;
    World::Clock clockAtFrameEnd_;
    World::Clock clockAtUnload_;
    bool frameOpen_ = false, unloadedInFrame_ = false;
    float unloadFrameDelta_ = 0.0f;
    bool announced_ = false;
    int announcedLevel_ = 0;
    bool inputDue_ = false;  // take (or, playing, restore) the input state at this frame's end

    Replay current_;
    bool racing_ = false;  // current_ is a race under way
    bool raced_ = false;
    bool recordFrames_ = false;
    std::optional<std::size_t> raceStartFrame_;

    std::optional<Replay> playback_;
    bool playing_ = false;
    std::size_t playbackFrame_ = 0;
    std::vector<PathSample> drivenPath_;  // the playback's path, once it ended
    std::filesystem::path lastWritten_;
    mutable bool warnedFolderOutside_ = false;
};

}  // namespace engine::replay
