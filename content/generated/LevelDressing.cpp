#include "content/generated/LevelDressing.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "content/generated/ObstacleMeshes.h"
#include "content/generated/Paints.h"
#include "content/generated/RoadMeshes.h"
#include "content/generated/RoadPath.h"
#include "content/generated/Scenery.h"
#include "content/generated/Textures.h"

namespace content::generated {

namespace {

constexpr float kRoadStep = 4.0f;         // metres between cross-sections of the visible road
constexpr float kSceneryStretch = 80.0f;  // metres of road per merged scenery mesh
constexpr float kRunOffBehind = 60.0f;    // road shown before the start of an open track, and after its end
constexpr float kRunOffAhead = 120.0f;

// The feel of a level, picked from its name.
struct Theme {
    glm::vec4 ground{0.42f, 0.66f, 0.3f, 1.0f};
    glm::vec4 hills{1.0f, 1.0f, 1.0f, 1.0f};
    float treeShare = 0.8f;
    // Only a request: an open track, or a loop with too little room inside, still gets no water.
    bool lake = false;  // a loop with water inside it
};

// Matches part of the name, case included, and the first hit wins: a name holding both words gets
// the canyon look and no lake. A name with neither keeps the defaults.
Theme themeFor(const std::string& name) {
    Theme theme;
    if (name.find("Canyon") != std::string::npos) {
        theme.ground = {0.86f, 0.66f, 0.44f, 1.0f};
        theme.hills = {1.9f, 1.1f, 0.8f, 1.0f};
        theme.treeShare = 0.3f;
    } else if (name.find("Lake") != std::string::npos) {
        theme.ground = {0.36f, 0.64f, 0.28f, 1.0f};
        theme.treeShare = 0.9f;
        theme.lake = true;
    }
    return theme;
}

engine::MaterialPtr material(const char* name, glm::vec4 colour, engine::TexturePtr texture = nullptr) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->color = colour;
    m->texture = std::move(texture);
    return m;
}

void show(engine::World& world, engine::Object& parent, const std::string& name, engine::MeshPtr mesh,
          engine::MaterialPtr look) {
    engine::Object& object = world.createObject(name, &parent.transform());
    auto& renderer = object.addComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.setMaterials({std::move(look)});
}

std::string numbered(const char* base, std::size_t i) {
    std::string name = base;
    name += ' ';
    name += std::to_string(i);
    return name;
}

// Equal names give equal seeds within one build, but std::hash promises no particular values, so
// another standard library may scatter the scenery differently.
unsigned seedOf(const std::string& name) { return static_cast<unsigned>(std::hash<std::string>{}(name)); }

// The road as the cars see it, its lowest point and its extent.
struct SampledRoad {
    RoadPath path;
    float groundHeight = 0.0f;
    glm::vec3 middle{0.0f};
    float reach = 0.0f;
    std::vector<RoadStretch> stretches;
};

SampledRoad sampleLevelRoad(const TrackSpline& centre, const LevelData& level) {
    SampledRoad road;
    road.path = sampleRoad(centre, level.roadWidth * 0.5f, kRoadStep);
    // Extended before the bounds are measured, so the ground and hills also allow for the run-off
    // of an open track.
    extendEnds(road.path, kRunOffBehind, kRunOffAhead);
    // Starting from the opposite extremes lets the first sample set both bounds.
    glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const TrackSample& s : road.path.samples) {
        low = glm::min(low, s.position);
        high = glm::max(high, s.position);
    }
    // Flat ground has to pass under the whole road, so its height comes from the lowest sample,
    // with a small gap beneath it.
    road.groundHeight = low.y - 0.3f;
    road.middle = {(low.x + high.x) * 0.5f, road.groundHeight, (low.z + high.z) * 0.5f};
    // Half the diagonal of the flat bounding box: an extent of 300 by 400 gives 250, so a circle
    // of this radius around the middle holds every sample.
    road.reach = glm::length(glm::vec2(high.x - low.x, high.z - low.z)) * 0.5f;
    std::vector<float> lanes;
    for (const LaneData& lane : level.lanes) lanes.push_back(lane.offset);
    road.stretches = roadMeshes(road.path, lanes, road.groundHeight, kSceneryStretch);
    return road;
}

void showRoad(engine::World& world, engine::Object& scenery, const SampledRoad& road,
              const engine::MaterialPtr& verges) {
    const auto painted = vertexColourMaterial("scenery");
    const auto asphalt = material("asphalt", {0.36f, 0.36f, 0.39f, 1.0f});
    for (std::size_t i = 0; i < road.stretches.size(); ++i) {
        show(world, scenery, numbered("Road Surface", i), road.stretches[i].surface, asphalt);
        show(world, scenery, numbered("Road Paint", i), road.stretches[i].paint, painted);
        // A null material leaves the verges out, which is how dressRoadOnly gets the bare road.
        if (verges) show(world, scenery, numbered("Verges", i), road.stretches[i].verges, verges);
    }
}

// Light from the sky on the sides the sun does not reach.
void lightLevel() { engine::render().ambientColor = {0.42f, 0.45f, 0.52f, 1.0f}; }

}  // namespace

void dressRoadOnly(engine::World& world, engine::Object& root, const TrackSpline& centre, const LevelData& level) {
    lightLevel();
    engine::Object& scenery = world.createObject("Scenery", &root.transform());
    showRoad(world, scenery, sampleLevelRoad(centre, level), nullptr);
}

void dressLevel(engine::World& world, engine::Object& root, const TrackSpline& centre, const LevelData& level) {
    const Theme theme = themeFor(level.name);
    lightLevel();
    const SampledRoad road = sampleLevelRoad(centre, level);
    const RoadPath& path = road.path;
    const float groundHeight = road.groundHeight;
    const glm::vec3 middle = road.middle;
    const float reach = road.reach;

    engine::Object& scenery = world.createObject("Scenery", &root.transform());
    const engine::TexturePtr grassPicture = grassTexture();
    const auto grass = material("grass", theme.ground, grassPicture);
    // The ground beyond the verges is seen from afar: their grass's average
    // colour, without the texture read.
    const auto ground = material("ground", theme.ground * glm::vec4(averageColour(*grassPicture), 1.0f));
    const auto painted = vertexColourMaterial("scenery");
    showRoad(world, scenery, road, grass);
    show(world, scenery, "Ground", groundMesh(middle, 2.0f * (reach + 600.0f)), ground);
    show(world, scenery, "Hills", hillsMesh(middle, reach + 320.0f, groundHeight, seedOf(level.name)),
         material("hills", theme.hills));

    show(world, scenery, "Finish Line", finishLineMesh(centre.evaluate(level.finish.value_or(0.0)), path.halfWidth),
         painted);

    // The lake fills the middle of a loop, clear of the verges.
    glm::vec3 clearing(0.0f);
    if (theme.lake && path.closed) {
        glm::vec3 mean(0.0f);
        for (const TrackSample& s : path.samples) mean += s.position;
        mean /= static_cast<float>(path.samples.size());
        const float radius = path.flatDistance(mean) - (path.halfWidth + kKerbWidth + kVergeWidth) - 6.0f;
        if (radius > 8.0f) {
            clearing = {mean.x, mean.z, radius};
            show(world, scenery, "Lake", lakeMesh({mean.x, groundHeight + 0.06f, mean.z}, radius), painted);
        }
    }

    const float clearance = path.halfWidth + kKerbWidth + 1.5f;
    const auto stretches = sceneryStretches(path, clearance, groundHeight, kSceneryStretch, seedOf(level.name) + 1,
                                            theme.treeShare, clearing);
    for (std::size_t i = 0; i < stretches.size(); ++i)
        show(world, scenery, numbered("Props", i), stretches[i], painted);
}

ObstacleLook obstacleLook(ObstacleKind kind, std::size_t index, glm::vec3 size) {
    static const engine::MaterialPtr painted = vertexColourMaterial("obstacle");
    static const engine::MaterialPtr wood = material("crate", {0.8f, 0.58f, 0.34f, 1.0f}, crateTexture());
    if (kind != ObstacleKind::Block) return {beamMesh(size), painted};
    switch (index % 3) {
        case 0:
            return {crateMesh(size), wood};
        case 1:
            return {barrierMesh(size), painted};
        default:
            return {conesMesh(size), painted};
    }
}

}  // namespace content::generated
