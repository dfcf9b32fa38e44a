/*
 * Turns the JSON text of a level into a LevelData, or throws a LevelFileError at the first field
 * that breaks a rule. A small reader wraps each JSON object together with its path, so that checks
 * deep inside a list can still name the exact field. The sections are read in a fixed order, since
 * later checks use earlier results: the road needs to know whether it is closed, and lanes and
 * obstacles are measured against the road's width. The builder of the level relies on these checks
 * instead of repeating them.
 */
#include "content/LevelFile.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace content {

using nlohmann::json;

LevelFileError::LevelFileError(const std::string& file, const std::string& field, const std::string& problem)
    : engine::ContentError(file + ": " + field + ": " + problem), file_(file), field_(field) {}

namespace {

// Reads fields off one JSON value and names them in errors by their full path.
class Reader {
public:
    // Keeps references to the file name and the JSON value and owns only the path, so both must
    // outlive the reader. In parseLevel they do: the document lives until the function returns.
    Reader(const std::string& file, const json& value, std::string path)
        : file_(file), value_(value), path_(std::move(path)) {}

    [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
        throw LevelFileError(file_, field, problem);
    }
    // The reader for "road" turns the key "width" into "road.width"; the top reader has an empty
    // path and gives the bare key.
    std::string fieldPath(std::string_view key) const {
        return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    }
    std::string indexPath(std::size_t index) const { return path_ + "[" + std::to_string(index) + "]"; }

    // Returns a reference into the document, not a copy. A key whose value is null counts as
    // present here and fails later, at the type check.
    const json& require(std::string_view key) const {
        auto it = value_.find(key);
        if (it == value_.end()) fail(fieldPath(key), "is missing");
        return *it;
    }
    bool has(std::string_view key) const { return value_.contains(key); }

    double number(std::string_view key) const { return numberAt(require(key), fieldPath(key)); }
    // The fallback covers only an absent key. A key that is there with the wrong type still fails.
    double numberOr(std::string_view key, double fallback) const { return has(key) ? number(key) : fallback; }
    double numberAt(const json& v, const std::string& field) const {
        if (!v.is_number()) fail(field, "expected a number");
        const double number = v.get<double>();
        // A NaN would slip through the range tests in lengthAt and percentAt, because every
        // comparison with it is false, so it has to be stopped here.
        if (!std::isfinite(number)) fail(field, "expected a finite number");
        return number;
    }
    // A number that becomes a float: within ±limit, so that it fits and stays
    // usable.
    float lengthAt(const json& v, const std::string& field, double limit) const {
        const double number = numberAt(v, field);
        // The limit is tested on the double, before the narrowing, so a value too large for a
        // float never reaches the cast.
        if (std::fabs(number) > limit) fail(field, "expected a number from -" + metres(limit) + " to " + metres(limit));
        return static_cast<float>(number);
    }
    float length(std::string_view key, double limit) const { return lengthAt(require(key), fieldPath(key), limit); }
    // Drops the fraction for use in messages: 12345.9 becomes "12345".
    static std::string metres(double value) { return std::to_string(static_cast<long long>(value)); }
    double percent(std::string_view key) const { return percentAt(require(key), fieldPath(key)); }
    double percentAt(const json& v, const std::string& field) const {
        const double p = numberAt(v, field);
        if (p < 0.0 || p > 1.0) fail(field, "expected a percent from 0 to 1");
        return p;
    }
    bool flagOr(std::string_view key, bool fallback) const {
        if (!has(key)) return fallback;
        const json& v = require(key);
        if (!v.is_boolean()) fail(fieldPath(key), "expected true or false");
        return v.get<bool>();
    }
    std::string text(std::string_view key) const {
        const json& v = require(key);
        if (!v.is_string()) fail(fieldPath(key), "expected a string");
        return v.get<std::string>();
    }
    const json& array(std::string_view key) const {
        const json& v = require(key);
        if (!v.is_array()) fail(fieldPath(key), "expected a list");
        return v;
    }
    Reader object(std::string_view key) const { return objectAt(require(key), fieldPath(key)); }
    // The new reader points into the same document and file name and takes over the longer path,
    // so nested errors read like "lanes[2].offset".
    Reader objectAt(const json& v, std::string field) const {
        if (!v.is_object()) fail(field, "expected an object");
        return Reader(file_, v, std::move(field));
    }
    // Takes exactly three numbers, each within the coordinate limit. A bad coordinate is reported
    // under the path of the whole point, such as "road.points[4]", not under its own index.
    glm::vec3 pointAt(const json& v, const std::string& field) const {
        if (!v.is_array() || v.size() != 3) fail(field, "expected a point [x, y, z]");
        glm::vec3 p;
        for (int i = 0; i < 3; ++i) p[i] = lengthAt(v[i], field, LevelLimits::maxCoordinate);
        return p;
    }

private:
    const std::string& file_;
    const json& value_;
    std::string path_;
};

// Names must match exactly, including case. No return follows the last line because fail always
// throws and is marked noreturn.
ObstacleKind kindNamed(const Reader& reader, const std::string& name, const std::string& field) {
    if (name == "block") return ObstacleKind::Block;
    if (name == "swing") return ObstacleKind::Swing;
    if (name == "spin") return ObstacleKind::Spin;
    reader.fail(field, "unknown kind \"" + name + "\" (block, swing or spin)");
}

// Needs data.closed to be set already, and sets the roadWidth that readLanes and readObstacles
// test offsets against.
void readRoad(const Reader& level, LevelData& data) {
    const Reader road = level.object("road");
    data.roadWidth = road.length("width", LevelLimits::maxRoadWidth);
    // length also accepts zero and negative values, so the sign is checked here. The test is on
    // the float, so 1e-60, which becomes 0 in the conversion, is refused as well.
    if (!(data.roadWidth > 0.0f)) road.fail(road.fieldPath("width"), "expected a width above 0");
    const json& points = road.array("points");
    const std::string pointsField = road.fieldPath("points");
    // Counted before any point is converted, so an overlong list is refused without filling
    // roadPoints.
    if (points.size() > LevelLimits::maxRoadPoints)
        road.fail(pointsField, "has " + std::to_string(points.size()) + " points; at most " +
                                   std::to_string(LevelLimits::maxRoadPoints) + " are allowed");
    for (std::size_t i = 0; i < points.size(); ++i)
        data.roadPoints.push_back(road.pointAt(points[i], pointsField + "[" + std::to_string(i) + "]"));
    // Two points make an open road, but a loop needs a third, because two can only lead out and
    // back.
    const std::size_t needed = data.closed ? 3 : 2;
    if (data.roadPoints.size() < needed) road.fail(pointsField, "needs at least " + std::to_string(needed) + " points");
    double roadLength = 0.0;
    for (std::size_t i = 1; i < data.roadPoints.size(); ++i) {
        // Measured after the conversion to float: that is what the road is built
        // from.
        const double spacing = glm::distance(glm::dvec3(data.roadPoints[i]), glm::dvec3(data.roadPoints[i - 1]));
        // Equal points also have a spacing of 0, so this test must come before the next one to
        // give the more exact message.
        if (data.roadPoints[i] == data.roadPoints[i - 1])
            road.fail(pointsField + "[" + std::to_string(i) + "]", "repeats the point before it");
        if (spacing < LevelLimits::minPointSpacing)
            road.fail(pointsField + "[" + std::to_string(i) + "]", "lies less than 1 cm from the point before it");
        // Adds up the straight distances between neighbouring points: (0,0,0), (0,0,120) and
        // (0,0,200) give 120 + 80 = 200 m.
        roadLength += spacing;
    }
    if (roadLength > LevelLimits::maxRoadLength)
        road.fail(pointsField, "make a road " + Reader::metres(roadLength) + " m long; at most " +
                                   Reader::metres(LevelLimits::maxRoadLength) + " m is allowed");
}

void readLanes(const Reader& level, LevelData& data) {
    const json& lanes = level.array("lanes");
    const std::string field = level.fieldPath("lanes");
    int players = 0;
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        const Reader lane = level.objectAt(lanes[i], field + "[" + std::to_string(i) + "]");
        LaneData entry;
        entry.offset = lane.length("offset", LevelLimits::maxRoadWidth);
        // Half the width lies on each side of the centre line: a road 22 m wide takes offsets from
        // -11 to 11, both edges included.
        if (std::fabs(entry.offset) > data.roadWidth * 0.5f) lane.fail(lane.fieldPath("offset"), "lies off the road");
        entry.player = lane.flagOr("player", false);
        players += entry.player ? 1 : 0;
        data.lanes.push_back(entry);
    }
    // An empty list counts 0 players and fails here too, so a parsed level has at least one lane
    // and exactly one for the player. The checkpoints are placed on that lane.
    if (players != 1)
        level.fail(field, "expected exactly one lane with \"player\": true, found " + std::to_string(players));
}

void readObstacles(const Reader& level, LevelData& data) {
    if (!level.has("obstacles")) return;
    const json& obstacles = level.array("obstacles");
    const std::string field = level.fieldPath("obstacles");
    for (std::size_t i = 0; i < obstacles.size(); ++i) {
        const Reader obstacle = level.objectAt(obstacles[i], field + "[" + std::to_string(i) + "]");
        ObstacleData entry;
        entry.at = obstacle.percent("at");
        entry.offset = obstacle.has("offset") ? obstacle.length("offset", LevelLimits::maxRoadWidth) : 0.0f;
        if (std::fabs(entry.offset) > data.roadWidth * 0.5f)
            obstacle.fail(obstacle.fieldPath("offset"), "lies off the road");
        // Without a kind the entry keeps its default, Block.
        if (obstacle.has("kind")) entry.kind = kindNamed(obstacle, obstacle.text("kind"), obstacle.fieldPath("kind"));
        // Without a trigger the optional stays empty, which tells the level builder to put no gate
        // before this obstacle.
        if (obstacle.has("trigger")) {
            const double distance = obstacle.number("trigger");
            if (!(distance > 0.0) || distance > LevelLimits::maxTriggerDistance)
                obstacle.fail(obstacle.fieldPath("trigger"), "expected a distance above 0 and at most " +
                                                                 Reader::metres(LevelLimits::maxTriggerDistance) +
                                                                 " m");
            entry.triggerDistance = static_cast<float>(distance);
        }
        data.obstacles.push_back(entry);
    }
}

}  // namespace

// Gives the index of the first lane marked as the player's. After parseLevel there is exactly one;
// the throw is for LevelData filled in some other way.
std::size_t LevelData::playerLane() const {
    for (std::size_t i = 0; i < lanes.size(); ++i)
        if (lanes[i].player) return i;
    throw engine::ContentError("level " + name + " has no player lane");
}

LevelData parseLevel(std::string_view text, const std::string& file) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& error) {
        // Syntax errors and numbers past a double's range (1e400) alike.
        throw LevelFileError(file, "(file)", std::string("not valid JSON: ") + error.what());
    }
    const Reader level(file, document, "");
    // Must come before the first field is read, or a file holding a list, say, would be reported
    // as lacking a name.
    if (!document.is_object()) level.fail("(file)", "expected an object at the top");

    LevelData data;
    data.name = level.text("name");
    data.closed = level.flagOr("closed", false);
    const double laps = level.numberOr("laps", 1);
    // Compared as a double, before the cast to int: 1.5 is refused instead of being cut to 1,
    // while 2.0 passes.
    if (laps != 1 && laps != 2) level.fail("laps", "expected 1 or 2");
    data.laps = static_cast<int>(laps);
    if (data.laps == 2 && !data.closed) level.fail("laps", "two laps need a closed road");
    readRoad(level, data);
    readLanes(level, data);

    if (level.has("checkpoints")) {
        const json& checkpoints = level.array("checkpoints");
        // Checkpoints keep the order of the file; they are neither sorted nor tested for
        // duplicates.
        for (std::size_t i = 0; i < checkpoints.size(); ++i)
            data.checkpoints.push_back(level.percentAt(checkpoints[i], "checkpoints[" + std::to_string(i) + "]"));
    }
    readObstacles(level, data);

    // After this block finish is set exactly when the road is open. buildFinish depends on that to
    // decide whether the line gets a trigger.
    if (level.has("finish")) {
        if (data.closed) level.fail("finish", "a loop ends at its last lap, not at a finish line");
        data.finish = level.percent("finish");
    } else if (!data.closed) {
        level.fail("finish", "is missing (an open road needs a finish line)");
    }
    return data;
}

// Reads the bytes unchanged, in binary mode, and parses them under the path as the name for
// errors. An empty file gives empty text, which parseLevel reports as not valid JSON.
LevelData loadLevelFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LevelFileError(path.string(), "(file)", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return parseLevel(text.str(), path.string());
}

std::filesystem::path levelsDirectory() {
    // A variable that is set but empty counts as unset. The fallback comes from the path this
    // source was compiled under, so it needs the source tree to be in place at run time.
    if (const char* dir = std::getenv("RACER_LEVELS_DIR"); dir && *dir) return dir;
    return std::filesystem::path(__FILE__).parent_path() / "levels";
}

}  // namespace content
