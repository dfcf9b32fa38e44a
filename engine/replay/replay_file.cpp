// The replay file: a fixed header (magic, version, payload length, FNV-1a
// checksum of the payload) and the payload in little-endian binary, floats
// by their bits so that a replay restores them exactly.
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/replay/replay_bytes.h"
#include "engine/savefile/atomic_write.h"
#include "platform/engine/log.h"
#include "platform/replay.h"

namespace engine::replay {

namespace {

// put and get copy a value's bytes as they lie in memory, so the host's order is the file's order.
static_assert(std::endian::native == std::endian::little, "replay files are written in the host's byte order");

constexpr char kMagic[8] = {'R', 'A', 'C', 'E', 'R', 'P', 'L', 'Y'};
// 8 + 4 + 8 + 8 = 28 bytes: magic, version, payload length and checksum. decode cuts the payload
// off at this offset, so it has to match what encode writes in front.
constexpr std::size_t kHeaderSize = sizeof(kMagic) + 4 + 8 + 8;

std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    // Read as unsigned: a signed char above 127 would be sign-extended and flip the upper bits of
    // the hash too.
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Appends fields to one string without names, types or padding. A number takes the width of the
// argument's type, so callers cast enums, flags and ints to a fixed width first. Reader has to ask
// for the same types in the same order.
class Writer {
public:
    template <class T>
    requires std::is_arithmetic_v<T>
    void put(T value) {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        out.append(bytes, sizeof(T));
    }
    // A 32-bit length and then the bytes, with no terminator: "abc" takes 7 bytes.
    void put(const std::string& text) {
        put(static_cast<std::uint32_t>(text.size()));
        out += text;
    }
    void put(glm::vec2 v) { put(v.x), put(v.y); }
    void put(glm::ivec2 v) { put(v.x), put(v.y); }
    void put(const glm::vec3& v) { put(v.x), put(v.y), put(v.z); }
    void put(const glm::quat& q) { put(q.w), put(q.x), put(q.y), put(q.z); }
    void count(std::size_t n) { put(static_cast<std::uint32_t>(n)); }

    std::string out;
};

class Reader {
public:
    Reader(std::string_view bytes, const std::string& source) : bytes_(bytes), source_(source) {}

    // Floating-point values are refused when not finite: nothing the game
    // records is, and NaN slips past every range check further on.
    template <class T>
    requires std::is_arithmetic_v<T> T get() {
        need(sizeof(T));
        T value;
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        if constexpr (std::is_floating_point_v<T>)
            if (!std::isfinite(value)) fail("a number that is not finite");
        return value;
    }
    // A time or a duration: finite and not negative.
    template <class T>
    T time() {
        const T value = get<T>();
        if (value < 0) fail("a negative time");
        return value;
    }
    bool flag() {
        const auto byte = get<std::uint8_t>();
        if (byte > 1) fail("a flag that is neither 0 nor 1");
        return byte == 1;
    }
    std::string text() {
        const auto size = count(1);
        need(size);
        std::string value(bytes_.substr(at_, size));
        at_ += size;
        return value;
    }
    glm::vec2 vec2() { return {get<float>(), get<float>()}; }
    glm::ivec2 ivec2() { return {get<std::int32_t>(), get<std::int32_t>()}; }
    glm::vec3 vec3() { return {get<float>(), get<float>(), get<float>()}; }
    glm::quat quat() {
        const float w = get<float>(), x = get<float>(), y = get<float>(), z = get<float>();
        return {w, x, y, z};
    }
    // A count of items of at least `itemSize` bytes each, checked against what is
    // left.
    std::size_t count(std::size_t itemSize) {
        const auto n = get<std::uint32_t>();
        if (itemSize > 0 && n > (bytes_.size() - at_) / itemSize) fail("a count past the end of the file");
        return n;
    }
    template <class E>
    E enumeration(std::uint8_t limit) {
        const auto value = get<std::uint8_t>();
        if (value >= limit) fail("an unknown kind " + std::to_string(value));
        return static_cast<E>(value);
    }
    bool done() const { return at_ == bytes_.size(); }
    [[noreturn]] void fail(const std::string& what) const {
        throw ReplayError(source_ + ": not a readable replay (" + what + ")");
    }

private:
    void need(std::size_t n) const {
        // at_ never passes the end, so the subtraction cannot wrap; at_ + n could for a huge n.
        if (n > bytes_.size() - at_) fail("it ends early");
    }
    std::string_view bytes_;
    const std::string& source_;
    std::size_t at_ = 0;
};

// Field order and types here are the file format, and getClock mirrors them. The widths come from
// the members of Time themselves, so changing a member's type there changes the file too. A change
// needs both functions and a new Replay::kVersion, or older files would be misread.
void putClock(Writer& w, const World::Clock& clock) {
    const Time& t = clock.time;
    w.put(t.timeScale), w.put(t.deltaTime), w.put(t.unscaledDeltaTime), w.put(t.measuredDeltaTime);
    w.put(t.time), w.put(t.unscaledTime), w.put(t.frameCount);
    w.put(static_cast<std::uint8_t>(t.inPhysicsStep));
    w.put(clock.physicsAccumulator);
}

World::Clock getClock(Reader& r) {
    World::Clock clock;
    Time& t = clock.time;
    t.timeScale = r.time<float>(), t.deltaTime = r.time<float>();
    t.unscaledDeltaTime = r.time<float>(), t.measuredDeltaTime = r.time<float>();
    t.time = r.time<double>(), t.unscaledTime = r.time<double>(), t.frameCount = r.get<std::uint64_t>();
    t.inPhysicsStep = r.flag();
    clock.physicsAccumulator = r.time<float>();
    return clock;
}

// Bounds for Reader::enumeration, which rest on Count being the last enumerator and fitting in a
// byte.
constexpr auto kKeyCount = static_cast<std::uint8_t>(Key::Count);
constexpr auto kPadButtonCount = static_cast<std::uint8_t>(GamepadButton::Count);
constexpr auto kRawKindCount = static_cast<std::uint8_t>(Input::RawKind::Count);

// Writes the whole input state at the start of the recording, so that playback begins with the
// same fingers, keys and buttons held. getInput reads it back field by field in this order.
void putInput(Writer& w, const Input::State& s) {
    w.count(s.fingers.size());
    for (const Input::Finger& f : s.fingers) {
        w.put(static_cast<std::int32_t>(f.touch.fingerId)), w.put(f.touch.position), w.put(f.touch.deltaPosition);
        w.put(static_cast<std::uint8_t>(f.touch.phase));
        w.put(static_cast<std::uint8_t>(f.moved)), w.put(static_cast<std::uint8_t>(f.endPending));
        w.put(static_cast<std::uint8_t>(f.cancelPending)), w.put(f.startOfFrame);
    }
    // Two lists of the same form, held keys first; getInput goes through them in the same order,
    // and likewise for the pad buttons below.
    for (const auto* keys : {&s.heldKeys, &s.releaseNextFrame}) {
        w.count(keys->size());
        for (Key k : *keys) w.put(static_cast<std::uint8_t>(k));
    }
    w.put(static_cast<std::int32_t>(s.primaryFinger)), w.put(s.pointerPosition);
    w.put(static_cast<std::uint8_t>(s.multiTouch)), w.put(s.screenSize);
    w.put(static_cast<std::uint8_t>(s.gamepadConnected));
    for (const auto* buttons : {&s.heldPadButtons, &s.padReleaseNextFrame}) {
        w.count(buttons->size());
        for (GamepadButton b : *buttons) w.put(static_cast<std::uint8_t>(b));
    }
    w.count(s.padAxes.size());
    for (float axis : s.padAxes) w.put(axis);
}

Input::State getInput(Reader& r) {
    Input::State s;
    // A finger takes 32 bytes in the file. The 24 is only a lower bound, which is enough to limit
    // what a bad count can allocate.
    s.fingers.resize(r.count(24));
    for (Input::Finger& f : s.fingers) {
        f.touch.fingerId = r.get<std::int32_t>(), f.touch.position = r.vec2(), f.touch.deltaPosition = r.vec2();
        f.touch.phase = r.enumeration<TouchPhase>(5);
        f.moved = r.flag(), f.endPending = r.flag(), f.cancelPending = r.flag(), f.startOfFrame = r.vec2();
    }
    for (auto* keys : {&s.heldKeys, &s.releaseNextFrame}) {
        keys->resize(r.count(1));
        for (Key& k : *keys) k = r.enumeration<Key>(kKeyCount);
    }
    s.primaryFinger = r.get<std::int32_t>(), s.pointerPosition = r.vec2();
    s.multiTouch = r.flag(), s.screenSize = r.ivec2();
    s.gamepadConnected = r.flag();
    for (auto* buttons : {&s.heldPadButtons, &s.padReleaseNextFrame}) {
        buttons->resize(r.count(1));
        for (GamepadButton& b : *buttons) b = r.enumeration<GamepadButton>(kPadButtonCount);
    }
    // Four bytes for each axis, a float.
    s.padAxes.resize(r.count(4));
    for (float& axis : s.padAxes) axis = r.get<float>();
    return s;
}

void putFrame(Writer& w, const Frame& frame) {
    w.put(frame.realDelta), w.put(frame.screenSize);
    w.count(frame.events.size());
    for (const Input::RawEvent& e : frame.events) {
        w.put(static_cast<std::uint8_t>(e.kind)), w.put(static_cast<std::int32_t>(e.fingerId)), w.put(e.position);
        w.put(static_cast<std::uint8_t>(e.hasPosition)), w.put(static_cast<std::uint8_t>(e.key));
        w.put(e.padControl), w.put(e.value);
    }
    w.put(frame.typed);
}

Frame getFrame(Reader& r) {
    Frame frame;
    frame.realDelta = r.time<float>(), frame.screenSize = r.ivec2();
    frame.events.resize(r.count(20));
    for (Input::RawEvent& e : frame.events) {
        e.kind = r.enumeration<Input::RawKind>(kRawKindCount), e.fingerId = r.get<std::int32_t>();
        e.position = r.vec2(), e.hasPosition = r.flag(), e.key = r.enumeration<Key>(kKeyCount);
        e.padControl = r.get<std::uint8_t>(), e.value = r.get<float>();
    }
    frame.typed = r.text();
    return frame;
}

}  // namespace

// Writes the payload first, because the header in front of it needs its length and checksum. The
// order runs from scene and seed through saved values, clock and input to the frames, the player's
// path and the finish time, and decode reads it back in step.
std::string encode(const Replay& replay) {
    Writer w;
    w.put(static_cast<std::int32_t>(replay.scene)), w.put(static_cast<std::int32_t>(replay.levelIndex));
    w.put(replay.seed);
    w.count(replay.saved.size());
    for (const KeyValueStore::Entry& entry : replay.saved) {
        w.put(entry.key);
        // A byte tells the kinds apart, 0 for a number and 1 for a text; decode reads it as a
        // flag, where true means text.
        if (const int* number = std::get_if<int>(&entry.value)) {
            w.put(std::uint8_t{0}), w.put(static_cast<std::int32_t>(*number));
        } else {
            w.put(std::uint8_t{1}), w.put(std::get<std::string>(entry.value));
        }
    }
    putClock(w, replay.clockBefore);
    w.put(static_cast<std::uint8_t>(replay.loadedInFrame)), w.put(replay.loadFrameDelta);
    putInput(w, replay.inputAtStart);
    w.count(replay.frames.size());
    for (const Frame& frame : replay.frames) putFrame(w, frame);
    w.count(replay.playerPath.size());
    for (const PathSample& s : replay.playerPath) w.put(s.raceTime), w.put(s.position), w.put(s.rotation);
    w.put(replay.finishTime);

    Writer file;
    file.out.append(kMagic, sizeof(kMagic));
    file.put(Replay::kVersion);
    file.put(static_cast<std::uint64_t>(w.out.size()));
    file.put(fnv1a(w.out));
    return file.out + w.out;
}

Replay decode(std::string_view bytes, const std::string& source) {
    Reader header(bytes.substr(0, kHeaderSize), source);
    if (bytes.size() < kHeaderSize) header.fail("it ends inside its header");
    if (std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) header.fail("no replay header");
    for (std::size_t i = 0; i < sizeof(kMagic); ++i) header.get<char>();
    const auto version = header.get<std::uint32_t>();
    if (version != Replay::kVersion)
        header.fail("version " + std::to_string(version) + ", this game reads version " +
                    std::to_string(Replay::kVersion));
    const auto length = header.get<std::uint64_t>();
    const auto checksum = header.get<std::uint64_t>();
    const std::string_view payload = bytes.substr(kHeaderSize);
    if (payload.size() < length) header.fail("it ends early: truncated");
    if (payload.size() > length) header.fail("bytes past its end");
    if (fnv1a(payload) != checksum) header.fail("the checksum does not match: damaged");

    Reader r(payload, source);
    Replay replay;
    replay.scene = r.get<std::int32_t>(), replay.levelIndex = r.get<std::int32_t>();
    replay.seed = r.get<std::uint64_t>();
    replay.saved.resize(r.count(9));
    for (KeyValueStore::Entry& entry : replay.saved) {
        entry.key = r.text();
        if (r.flag())
            entry.value = r.text();
        else
            entry.value = static_cast<int>(r.get<std::int32_t>());
    }
    replay.clockBefore = getClock(r);
    replay.loadedInFrame = r.flag(), replay.loadFrameDelta = r.time<float>();
    replay.inputAtStart = getInput(r);
    replay.frames.resize(r.count(16));
    for (Frame& frame : replay.frames) frame = getFrame(r);
    replay.playerPath.resize(r.count(36));
    for (PathSample& s : replay.playerPath) s.raceTime = r.time<double>(), s.position = r.vec3(), s.rotation = r.quat();
    replay.finishTime = r.get<double>();
    if (!r.done()) r.fail("bytes past its last field");
    replay.source = source;
    return replay;
}

bool save(const Replay& replay, const std::filesystem::path& file) {
    const std::string bytes = encode(replay);
    if (bytes.size() > kLargestFile) {
        log::error("the replay " + file.string() + " is not kept: it would be larger than a replay may be");
        return false;
    }
    const std::string failure = savefile_detail::writeFileAtomically(file, bytes);
    if (!failure.empty()) {
        log::error("cannot write the replay " + file.string() + ": " + failure);
        return false;
    }
    return true;
}

Replay load(const std::filesystem::path& file) { return decode(readReplayBytes(file), file.string()); }

}  // namespace engine::replay
