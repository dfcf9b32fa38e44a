#include "content/LegacyLevels.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/LevelTemplate.h"
#include "content/Levels.h"
#include "content/Meshes.h"
#include "content/generated/LevelDressing.h"
#include "legacy/LegacyRules.h"
#include "legacy/LevelPrefab.h"
#include "platform/engine/physics.h"
#include "platform/engine/render.h"
#include "platform/splines.h"
#include "race/CheckPoint.h"
#include "race/RigidbodyActivation.h"

namespace content {

namespace {

using namespace legacy_level;
constexpr float kGateHeight = 4.0f;

engine::Object& child(engine::World& world, const std::string& name, engine::Object& parent) {
    return world.createObject(name, &parent.transform());
}

// Moves a point sideways across the road: a positive offset goes to the right of the direction of
// travel, a negative one to the left.
glm::vec3 beside(const TrackSample& s, float offset) { return s.position + s.right() * offset; }

// A trigger box across the full road, used for both the crate activators and the finish. It
// reports cars without stopping them.
engine::Object& gate(engine::World& world, const std::string& name, engine::Object& parent, const TrackSample& at,
                     float roadWidth) {
    engine::Object& object = child(world, name, parent);
    object.transform().setPositionAndRotation(at.position, at.rotation());
    auto& box = object.addComponent<engine::BoxCollider>();
    box.setSize({roadWidth, kGateHeight, 1.0f});
    // The box is centred on its object by default, so it is raised by half its height to reach
    // from 0 to 4 above the road.
    box.setCenter({0.0f, kGateHeight * 0.5f, 0.0f});
    box.setTrigger(true);
    return object;
}

class LegacyBuilder {
public:
    LegacyBuilder(engine::World& world, const LevelData& level, int number)
        : world_(world), level_(level), number_(number) {}

    // The order matters: centre_ is null until buildRoad has run and lane_ until buildLane has,
    // and the later steps use them unchecked. The prefab component must also exist before the lane
    // and start steps write to it.
    engine::Object& build() {
        engine::Object& root = world_.createObject("Level " + std::to_string(number_) + " " + level_.name);
        prefab_ = &root.addComponent<LevelPrefab>();
        buildRoad(root);
        generated::dressLevel(world_, root, *centre_, level_);
        buildLane(root);
        buildStart(root);
        buildCheckpoints(root);
        buildCrates(root);
        buildFinish(root);
        return root;
    }

private:
    void buildRoad(engine::Object& root) { centre_ = &buildRoadStrip(world_, root, level_); }

    // The player's lane, sampled off the centre line: the spline every car is steered and measured on.
    void buildLane(engine::Object& root) {
        const float offset = level_.lanes.at(level_.playerLane()).offset;
        // Rounding up keeps each section no longer than the sample step: a 202 m road with a step
        // of 5 would get 41 sections. The minimum of 1 avoids a division by zero below.
        const int sections = std::max(1, static_cast<int>(std::ceil(centre_->length() / kLaneSampleStep)));
        std::vector<SplinePoint> points;
        // A closed lane leaves out the last sample, which would repeat the first. With 4 sections
        // a loop gets 0, 0.25, 0.5 and 0.75, and an open road also gets 1.
        for (int i = 0; i < (level_.closed ? sections : sections + 1); ++i) {
            const TrackSample s = centre_->evaluate(static_cast<double>(i) / sections);
            points.push_back({beside(s, offset), s.up});
        }
        lane_ = &child(world_, "Race Lane", root).addComponent<TrackSpline>();
        lane_->setPoints(std::move(points), level_.closed);
        prefab_->spline = *lane_;
        // The room from the lane to the nearer road edge, less half a car. A 10 m road with the
        // lane 2 m off centre leaves 5 - 2 - 1.2 = 1.8 m; a lane close to the edge still gets 1 m.
        prefab_->roadHalfWidth = std::max(1.0f, level_.roadWidth * 0.5f - std::abs(offset) - kCarHalfWidth);
    }

    // Side by side at the start of the first two lanes, wheels just above the road.
    void buildStart(engine::Object& root) {
        const TrackSample start = centre_->evaluate(kStartAhead / centre_->length());
        for (std::size_t i = 0; i < 2; ++i) {
            // A one-lane road puts the second car a little to the right of the first.
            const float offset = i < level_.lanes.size() ? level_.lanes[i].offset : level_.lanes.at(0).offset + 4.0f;
            engine::Object& spot = child(world_, "Car Spawn " + std::to_string(i), root);
            spot.transform().setPositionAndRotation(beside(start, offset) + start.up * 0.6f, start.rotation());
            auto& marker = spot.addComponent<CarSpawnPoint>();
            marker.isPlayer = i == 0;  // the level manager places the player's car first
            prefab_->carSpawnPoints.emplace_back(marker);
        }
    }

    void buildCheckpoints(engine::Object& root) {
        engine::Object& group = child(world_, "CheckPoints", root);
        for (std::size_t i = 0; i < level_.checkpoints.size(); ++i) {
            engine::Object& object = child(world_, "CheckPoint " + std::to_string(i), group);
            // Placed on the player's lane and not on the centre line, so the fraction is measured
            // along the lane.
            object.transform().setPosition(lane_->evaluate(level_.checkpoints[i]).position);
            auto& projector = object.addComponent<TrackProjector>();
            projector.spline = *lane_;
            object.addComponent<CheckPoint>().splineProjector = projector;
        }
    }

    // Each obstacle of the file is a pair of crates, held still until a car nears it.
    void buildCrates(engine::Object& root) {
        engine::Object& group = child(world_, "Obstacles", root);
        const double length = centre_->length();
        const glm::vec3 size(kCrateSize);
        // A pair side by side: every woken crate is simulated from then on, so there are few of them.
        const glm::vec3 stack[] = {{-0.55f, 0.0f, 0.0f}, {0.55f, 0.0f, 0.0f}};
        for (std::size_t i = 0; i < level_.obstacles.size(); ++i) {
            const ObstacleData& data = level_.obstacles[i];
            const TrackSample at = centre_->evaluate(data.at);
            // The wake-up distance becomes a fraction too: on a 600 m road 30 m is 0.05, so crates
            // at 0.5 wake at 0.45. Crates nearer the start than that have their activator held at
            // 0, and on a loop it does not wrap back past the start.
            engine::Object& activator =
                gate(world_, "Obstacle Activator " + std::to_string(i), group,
                     centre_->evaluate(std::max(0.0, data.at - kActivatorAhead / length)), level_.roadWidth);
            activator.setLayer(engine::layers::ObstacleActivator);
            auto& activation = activator.addComponent<RigidbodyActivation>();
            for (std::size_t k = 0; k < std::size(stack); ++k) {
                engine::Object& crate = child(world_, "Crate " + std::to_string(i) + "." + std::to_string(k), group);
                // Stack positions are in crate sizes: 0.55 * 1.2 puts each crate 0.66 m from the
                // middle, leaving a gap of 0.12 m. Half a crate is added in height so the base
                // rests on the road.
                const glm::vec3 local = stack[k] * kCrateSize + glm::vec3(0.0f, kCrateSize * 0.5f, 0.0f);
                // The local offset is turned with the road first, so the pair stands square across
                // it in bends and on slopes.
                crate.transform().setPositionAndRotation(beside(at, data.offset) + at.rotation() * local,
                                                         at.rotation());
                crate.setTag(legacy_rules::kObstacleTag);
                crate.setLayer(engine::layers::Obstacle);
                crate.addComponent<engine::BoxCollider>().setSize(size);
                auto& body = crate.addComponent<engine::RigidBody>();
                body.setMass(kCrateMass);
                body.setKinematic(true);
                auto& renderer = crate.addComponent<engine::MeshRenderer>();
                // Asked for with the same size as the collider, so what is seen and what is hit
                // agree.
                const generated::ObstacleLook look = generated::obstacleLook(ObstacleKind::Block, 0, size);
                renderer.mesh = look.mesh;
                renderer.setMaterials({look.material});
                // Each activator lists only its own two crates, so passing it leaves the other
                // pairs asleep.
                activation.toActivateRigidbodies.emplace_back(body);
            }
        }
    }

    void buildFinish(engine::Object& root) {
        // A level with no finish of its own gets one at 0.97 of the road, 485 m into a 500 m loop.
        // That lies behind the start places, so a car meets it at the end of the lap and not as it
        // sets off.
        const double at = level_.finish.value_or(kLoopFinish);
        engine::Object& finish = gate(world_, "Finish", root, centre_->evaluate(at), level_.roadWidth);
        finish.setTag(legacy_rules::kFinishTag);
    }

    engine::World& world_;
    // A reference, not a copy; the template's shared data keeps it alive during the build.
    const LevelData& level_;
    int number_;
    LevelPrefab* prefab_ = nullptr;
    TrackSpline* centre_ = nullptr;
    TrackSpline* lane_ = nullptr;
};

}  // namespace

engine::Template legacyLevelTemplate(LevelData level, int number) {
    // The template can be copied and called many times, so its copies share one unchanging set of
    // level data instead of each holding the whole level.
    auto data = std::make_shared<const LevelData>(std::move(level));
    return {legacy_rules::kLevelResourcePrefix + std::to_string(number),
            [data, number](engine::World& world) -> engine::Object& {
                return LegacyBuilder(world, *data, number).build();
            }};
}

void registerLegacyLevels(engine::World& world) {
    const std::vector<std::string>& files = levelFileNames();
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Numbers follow the order of the file list, so moving a file in that list changes the
        // name under which its level is found.
        engine::Template level =
            legacyLevelTemplate(loadLevelFile(levelsDirectory() / files[i]), static_cast<int>(i) + 1);
        world.addResource(level.name, level);
    }
}

}  // namespace content
