#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <random>

#include "platform/engine/log.h"
#include "platform/replay.h"

namespace engine::replay {

namespace {

// Sortable by name, the oldest first; the count parts races of one millisecond.
std::string raceFileName() {
    static int count = 0;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char name[80];
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets. The zero-padded widths make
    // order by name equal order by time, which pruneOldRaces relies on.
    std::snprintf(name, sizeof(name), "race-%04d%02d%02d-%02d%02d%02d-%03d-%04d.replay", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis),
                  ++count % 10000);
    return name;
}

std::uint64_t freshSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

bool isWithin(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const auto [stop, unused] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return stop == folder.end();
}

// Compared without a tolerance: a playback either repeats the recorded pose exactly or has
// drifted.
bool samePose(const PathSample& a, const PathSample& b) {
    return a.raceTime == b.raceTime && a.position == b.position && a.rotation == b.rotation;
}

}  // namespace

// The observer captures this, so the object must stay at its address while the input service can
// call it. clockAtFrameEnd_ gets a value here for a scene unloaded before the first frame has
// ended.
Replays::Replays(World& world) : world_(world), clockAtFrameEnd_(world.clock()) {
    world_.service<Input>().setObserver(
        [this](const std::vector<Input::RawEvent>& events, const std::string& typed) { observe(events, typed); });
}

// The input service was made first, so it goes first: nothing calls the
// observer after this.
Replays::~Replays() = default;

void Replays::recordInto(std::filesystem::path directory) {
    directory_ = std::move(directory);
    recording_ = true;
}

// ---- recording -------------------------------------------------------------

void Replays::observe(const std::vector<Input::RawEvent>& events, const std::string& typed) {
    // Set before the early return, because the scene callbacks need to know that a frame is open
    // even when nothing is being recorded.
    frameOpen_ = true;
    if (!racing_ || !recordFrames_) return;
    Frame frame;
    frame.realDelta = world_.time().measuredDeltaTime;
    frame.screenSize = world_.service<Input>().screenSize();
    frame.events = events;
    frame.typed = typed;
    current_.frames.push_back(std::move(frame));
}

void Replays::onEndOfFrame(float) {
    // Both modes start at this boundary: playback puts the recorded input state back, recording
    // stores the present one. recordFrames_ then opens observe and feedFrame together, so frame 0
    // means the same frame in both.
    if (inputDue_) {
        inputDue_ = false;
        Input& input = world_.service<Input>();
        if (playing_)
            input.restore(playback_->inputAtStart);
        else
            current_.inputAtStart = input.state();
        recordFrames_ = true;
    }
    clockAtFrameEnd_ = world_.clock();
    frameOpen_ = false;
}

void Replays::onSceneUnloaded() {
    endRace();
    // What the next scene starts from, should it be a race.
    unloadedInFrame_ = frameOpen_;
    // An unload inside a frame takes the clock from the last frame end, since playback restores
    // that clock and then runs the loading frame again with the recorded delta.
    clockAtUnload_ = frameOpen_ ? clockAtFrameEnd_ : world_.clock();
    unloadFrameDelta_ = world_.time().measuredDeltaTime;
    savedAtUnload_ = store().entries();
}

void Replays::raceBegins(int levelIndex) {
    announced_ = true;
    announcedLevel_ = levelIndex;
}

void Replays::onSceneLoaded() {
    if (!std::exchange(announced_, false)) return;
    current_ = Replay{};
    current_.scene = world_.activeScene();
    current_.levelIndex = announcedLevel_;
    current_.saved = std::move(savedAtUnload_);
    current_.clockBefore = clockAtUnload_;
    current_.loadedInFrame = unloadedInFrame_;
    current_.loadFrameDelta = unloadFrameDelta_;
    racing_ = true;
    raced_ = true;
    recordFrames_ = false;
    raceStartFrame_.reset();

    std::optional<std::uint64_t> seed = fixedSeed_;
    if (playing_) seed = playback_->seed;
    if (!seed && recording_) seed = freshSeed();
    if (seed) {
        current_.seed = *seed;
        world_.random().setSeed(*seed);
    }
    // Loaded inside a frame, the input state is taken at that frame's end, where
    // the first recorded frame starts.
    inputDue_ = true;
    if (!frameOpen_) onEndOfFrame(0.0f);
}

void Replays::raceStarts() {
    if (!racing_ || raceStartFrame_) return;
    // The frame under way is the last one observed.
    raceStartFrame_ = current_.frames.empty() ? 0 : current_.frames.size() - 1;
}

void Replays::playerPose(double raceTime, const glm::vec3& position, const glm::quat& rotation) {
    if (racing_) current_.playerPath.push_back({raceTime, position, rotation});
}

void Replays::raceFinished(double raceTime) {
    if (!racing_ || current_.finished()) return;
    current_.finishTime = raceTime;
    if (!recording_ || playing_) return;
    const std::optional<Replay> best = bestRun(current_.levelIndex);
    if (best && best->finishTime <= raceTime) return;
    if (folderStaysInDataDirectory() && save(current_, bestRunFile(current_.levelIndex)))
        log::info("a new best time on level " + std::to_string(std::int64_t{current_.levelIndex} + 1));
}

void Replays::endRace() {
    if (!racing_) return;
    racing_ = false;
    recordFrames_ = false;
    inputDue_ = false;
    if (recording_ && !playing_) writeRace();
    // Playback is over only once the last recorded frame has been fed; a race that ends sooner
    // leaves playing_ set. The driven path is copied because the next race replaces current_.
    if (playing_ && playbackFrame_ >= playback_->frames.size()) {
        playing_ = false;
        drivenPath_ = current_.playerPath;
    }
}

// The replays folder may be a link only to a place inside the data directory:
// elsewhere, recording would write, and pruning delete, files that are not the
// game's.
bool Replays::folderStaysInDataDirectory() const {
    std::error_code error;
    if (!std::filesystem::is_symlink(directory_, error)) return true;
    const std::filesystem::path target = std::filesystem::canonical(directory_, error);
    std::error_code parentError;
    const std::filesystem::path data = std::filesystem::canonical(directory_.parent_path(), parentError);
    if (!error && !parentError && isWithin(target, data)) return true;
    if (!std::exchange(warnedFolderOutside_, true))
        log::warning("the replays folder " + directory_.string() +
                     " links outside the data directory; races are not recorded");
    return false;
}

void Replays::writeRace() {
    if (!folderStaysInDataDirectory()) return;
    const std::filesystem::path file = directory_ / raceFileName();
    if (!save(current_, file)) return;
    lastWritten_ = file;
    pruneOldRaces();
}

void Replays::pruneOldRaces() {
    std::error_code error;
    std::vector<std::filesystem::path> races;
    for (const auto& entry : std::filesystem::directory_iterator(directory_, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("race-") && name.ends_with(".replay")) races.push_back(entry.path());
    }
    std::sort(races.begin(), races.end());
    // Adding on the left avoids an unsigned wrap when there are fewer files than the limit. If the
    // limit were 3, five files would lose indices 0 and 1, the two oldest.
    for (std::size_t i = 0; i + kKeptRaces < races.size(); ++i) std::filesystem::remove(races[i], error);
}

std::filesystem::path Replays::bestRunFile(int levelIndex) const {
    // Level index 0 becomes "best-level-1.replay". Widening before the addition keeps the largest
    // int from overflowing.
    return directory_ / ("best-level-" + std::to_string(std::int64_t{levelIndex} + 1) + ".replay");
}

// A file that fails to load, belongs to another level or holds no finished run counts as no best
// run, so raceFinished may then replace it.
std::optional<Replay> Replays::bestRun(int levelIndex) const {
    if (directory_.empty()) return std::nullopt;
    const std::filesystem::path file = bestRunFile(levelIndex);
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return std::nullopt;
    try {
        Replay best = load(file);
        if (best.levelIndex == levelIndex && best.finished()) return best;
        log::warning(file.string() + " holds no finished run on level " + std::to_string(std::int64_t{levelIndex} + 1) +
                     "; it is skipped");
    } catch (const ReplayError& failure) {
        log::warning(std::string(failure.what()) + "; the best run is skipped");
    }
    return std::nullopt;
}

// ---- playback --------------------------------------------------------------

void Replays::startPlayback(Replay replay) {
    KeyValueStore& saved = openStoreInMemory();
    for (const KeyValueStore::Entry& entry : replay.saved) saved.set(entry);
    playback_ = std::move(replay);
    playing_ = true;
    playbackFrame_ = 0;
    drivenPath_.clear();
    world_.service<Input>().setFeed([this](Input& input) { feedFrame(input); });

    world_.restoreClock(playback_->clockBefore);
    if (playback_->loadedInFrame) {
        world_.loadScene(playback_->scene);
        world_.frame(playback_->loadFrameDelta);
    } else {
        world_.loadSceneNow(playback_->scene);
    }
    if (!racing_)
        throw ReplayError((playback_->source.empty() ? "the replay" : playback_->source) + ": its scene " +
                          std::to_string(playback_->scene) + " is not a race");
}

void Replays::feedFrame(Input& input) {
    if (!playing_ || !recordFrames_ || playbackFrame_ >= playback_->frames.size()) return;
    const Frame& frame = playback_->frames[playbackFrame_++];
    input.setScreenSize(frame.screenSize.x, frame.screenSize.y);
    for (const Input::RawEvent& event : frame.events) input.feedRaw(event);
    if (!frame.typed.empty()) input.typeText(frame.typed);
}

// Looks at the frame feedFrame will take next without using it up, so the caller has to ask before
// running that frame.
std::optional<float> Replays::nextFrameTime() const {
    if (!playing_ || playbackFrame_ >= playback_->frames.size()) return std::nullopt;
    return playback_->frames[playbackFrame_].realDelta;
}

std::optional<std::size_t> Replays::firstDrift() const {
    if (!playback_) return std::nullopt;
    const auto& recorded = playback_->playerPath;
    const auto& driven = playing_ ? current_.playerPath : drivenPath_;
    const std::size_t common = std::min(recorded.size(), driven.size());
    for (std::size_t i = 0; i < common; ++i)
        if (!samePose(recorded[i], driven[i])) return i;
    // While playing, a shorter driven path is just not complete yet. Afterwards a difference in
    // length is drift too: 100 recorded and 98 equal driven samples give index 98.
    if (!playing_ && recorded.size() != driven.size()) return common;
    return std::nullopt;
}

}  // namespace engine::replay
