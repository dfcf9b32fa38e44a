#include "content/LevelTemplate.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/Meshes.h"
#include "content/generated/LevelDressing.h"
#include "flow/SplineIdentifier.h"
#include "platform/engine/particles.h"
#include "platform/engine/physics.h"
#include "platform/engine/render.h"
#include "platform/engine/tags.h"
#include "platform/splines.h"
#include "race/CheckPoint.h"
#include "race/ObstacleDeactivator.h"
#include "race/ObstacleList.h"
#include "race/ObstacleTrigger.h"
#include "race/StopAnim.h"

namespace content {

namespace {

constexpr glm::vec3 kBlockSize{2.0f, 2.0f, 2.0f};
// The first number runs across the road, because placeAt turns an object to face along it; a bar
// thus blocks 5 m of the width while it points that way.
constexpr glm::vec3 kBarSize{5.0f, 1.2f, 0.8f};
constexpr float kFinishDepth = 2.0f;
constexpr float kGateHeight = 4.0f;
constexpr float kGateDepth = 1.0f;

// Shards of a shattered obstacle: one burst, then the object goes.
engine::Template shardsTemplate() {
    return {"Shards", [](engine::World& world) -> engine::Object& {
                engine::Object& shards = world.createObject("Shards");
                auto& particles = shards.addComponent<engine::ParticleSystem>();
                particles.looping = false;
                particles.duration = 0.5f;
                // With no steady rate, particles come from the burst alone: 24 at time 0, which
                // fits the capacity of 32 set below.
                particles.setRateOverTime(0.0f);
                particles.bursts = {{0.0f, 24}};
                particles.startLifetime = {0.6f, 1.2f};
                particles.startSpeed = {4.0f, 9.0f};
                particles.startSize = {0.2f, 0.5f};
                particles.gravity = 1.0f;
                particles.coneAngle = 80.0f;
                particles.setCapacity(32);
                particles.stopAction = engine::StopAction::Destroy;
                return shards;
            }};
}

// Lane control points: the centre line sampled evenly and shifted sideways.
std::vector<SplinePoint> lanePoints(const TrackSpline& centre, float offset) {
    // Rounds up, so that sections are at most kLaneSampleStep long: 10 m at a step of 4 m gives 3
    // sections of about 3.3 m. The minimum of 1 keeps the division below from being by zero.
    const int sections = std::max(1, static_cast<int>(std::ceil(centre.length() / kLaneSampleStep)));
    // An open lane needs a point at both ends, so 3 sections take 4 points. A loop takes 3,
    // because its end is its first point again.
    const int rows = centre.closed() ? sections : sections + 1;
    std::vector<SplinePoint> points;
    points.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        const TrackSample s = centre.evaluate(static_cast<double>(i) / sections);
        // Shifted along each sample's own right vector, so the lane keeps its distance from the
        // centre line through bends.
        points.push_back({s.position + s.right() * offset, s.up});
    }
    return points;
}

engine::Object& child(engine::World& world, const std::string& name, engine::Object& parent) {
    return world.createObject(name, &parent.transform());
}

// The rotation comes from the sample too, so an object's local x axis runs across the road and an
// offset of 0 puts it on the centre line.
void placeAt(engine::Object& object, const TrackSample& s, float offset) {
    object.transform().setPositionAndRotation(s.position + s.right() * offset, s.rotation());
}

// A trigger box standing across the whole road.
engine::BoxCollider& gateAcross(engine::Object& gate, float roadWidth, float depth) {
    auto& box = gate.addComponent<engine::BoxCollider>();
    box.setSize({roadWidth, kGateHeight, depth});
    // Raised by half its height, so the box reaches from the road surface to kGateHeight above it
    // instead of sinking half below.
    box.setCenter({0.0f, kGateHeight * 0.5f, 0.0f});
    box.setTrigger(true);
    return box;
}

// Builds one level in one pass, with the two spline pointers filled in as it goes. It borrows the
// world and the level data, so both must outlive the call to build.
class Builder {
public:
    Builder(engine::World& world, const LevelData& level) : world_(world), level_(level) {}

    engine::Object& build() {
        engine::Object& root = world_.createObject("Level " + level_.name);
        buildRoad(root);
        // Dereferences centre_, which is null until buildRoad has run.
        generated::dressLevel(world_, root, *centre_, level_);
        buildLanes(root);
        buildCheckpoints(root);
        buildObstacles(root);
        buildFinish(root);
        return root;
    }

private:
    void buildRoad(engine::Object& root) {
        centre_ = &buildRoadStrip(world_, root, level_);

        // The ground detector's surface: the strip as a trigger on its own layer. Overlaps
        // need no fine detail, so its sections are longer: fewer triangles for every car to test.
        engine::Object& ground = child(world_, "Ground", root);
        ground.setLayer(engine::layers::Ground);
        auto& surface = ground.addComponent<engine::MeshCollider>();
        // The ribbon takes the half width, so a 22 m road passes 11. At 8 m a section, 400 m of
        // road needs 50 sections and 100 triangles, half of what the driving strip uses.
        surface.setMesh(roadRibbon(*centre_, level_.roadWidth * 0.5f, kGroundSection).collider);
        surface.setTrigger(true);
    }

    void buildLanes(engine::Object& root) {
        for (std::size_t i = 0; i < level_.lanes.size(); ++i) {
            const LaneData& lane = level_.lanes[i];
            engine::Object& object = child(world_, "Lane " + std::to_string(i), root);
            auto& spline = object.addComponent<TrackSpline>();
            spline.setPoints(lanePoints(*centre_, lane.offset), level_.closed);
            auto& id = object.addComponent<SplineIdentifier>();
            id.isPlayer = lane.player;
            // The index is the lane's place in the level file, the same number that
            // LevelData::playerLane returns for the player's lane.
            id.splineIndex = static_cast<std::int32_t>(i);
            // Remembered for buildCheckpoints, which would otherwise dereference a null pointer.
            if (lane.player) playerLane_ = &spline;
        }
    }

    void buildCheckpoints(engine::Object& root) {
        engine::Object& group = child(world_, "CheckPoints", root);
        for (std::size_t i = 0; i < level_.checkpoints.size(); ++i) {
            engine::Object& object = child(world_, "CheckPoint " + std::to_string(i), group);
            // The fraction is measured along the player's lane, not the centre line, so the marker
            // lies on the path the player follows. The projector below gets the same spline.
            object.transform().setPosition(playerLane_->evaluate(level_.checkpoints[i]).position);
            auto& projector = object.addComponent<TrackProjector>();
            projector.spline = playerLane_;
            auto& checkpoint = object.addComponent<CheckPoint>();
            checkpoint.splineProjector = projector;
            checkpoint.sphearRef = child(world_, "Marker", object);
        }
    }

    void buildObstacles(engine::Object& root) {
        engine::Object& group = child(world_, "Obstacles", root);
        // The list sits on the level's root, while the obstacles themselves hang under the group.
        auto& list = root.addComponent<ObstacleList>();
        // One template serves all obstacles. Nothing is created from it here; each deactivator
        // just holds it.
        const engine::Template shards = shardsTemplate();
        const double length = centre_->length();
        for (std::size_t i = 0; i < level_.obstacles.size(); ++i) {
            const ObstacleData& data = level_.obstacles[i];
            engine::Object& obstacle = child(world_, "Obstacle " + std::to_string(i), group);
            // Sets the position outright, so it must come before the lift further down, which adds
            // to it.
            placeAt(obstacle, centre_->evaluate(data.at), data.offset);
            obstacle.setTag(std::string(engine::tags::Obstacle));
            obstacle.setLayer(engine::layers::Obstacle);

            // Swing and Spin share the long bar and get an animator; Block is a cube and stays
            // still.
            const bool bar = data.kind != ObstacleKind::Block;
            const glm::vec3 size = bar ? kBarSize : kBlockSize;
            auto& box = obstacle.addComponent<engine::BoxCollider>();
            box.setSize(size);
            auto& renderer = obstacle.addComponent<engine::MeshRenderer>();
            const generated::ObstacleLook look = generated::obstacleLook(data.kind, i, size);
            renderer.mesh = look.mesh;
            renderer.setMaterials({look.material});
            // The box stands on the road: its mesh and collider are centred, so lift the object.
            obstacle.transform().translate({0.0f, size.y * 0.5f, 0.0f});

            auto& deactivator = obstacle.addComponent<ObstacleDeactivator>();
            deactivator.parentObject = obstacle;
            deactivator.particleEffect = shards;
            deactivator.obstacleRenderer = renderer;

            if (bar) animate(obstacle, data.kind);
            if (data.triggerDistance) guard(obstacle, data, group, length);
            // Entries follow the order of the level file, so entry i is "Obstacle i".
            list.OBList.emplace_back(obstacle);
        }
    }

    // Both motions turn the bar about its vertical axis: a swing goes to and fro, a spin keeps
    // going round.
    void animate(engine::Object& obstacle, ObstacleKind kind) {
        auto& animator = obstacle.addComponent<engine::Animator>();
        animator.axis = {0.0f, 1.0f, 0.0f};
        if (kind == ObstacleKind::Swing) {
            animator.motion = engine::AnimatorMotion::Swing;
            animator.amplitude = 40.0f;
            animator.period = 2.5f;
        } else {
            animator.motion = engine::AnimatorMotion::Rotate;
            animator.speed = 90.0f;
        }
        // StopAnim receives the animator just made. Blocks have neither component, so code that
        // looks for them must allow for their absence.
        obstacle.addComponent<StopAnim>().anim.emplace_back(animator);
    }

    // Puts a trigger gate on the road ahead of the obstacle and links it to that obstacle. The
    // gate hangs under the group, not under the obstacle, so a turning bar does not carry it
    // along.
    void guard(engine::Object& obstacle, const ObstacleData& data, engine::Object& group, double length) {
        engine::Object& gate = child(world_, obstacle.name() + " Trigger", group);
        // Converts metres to a fraction of the road: an obstacle at 0.25 on a 600 m road with a
        // trigger of 15 gives 0.25 - 15 / 600 = 0.225. Close to the start the result is held at 0,
        // on a loop as well, instead of wrapping round to the end.
        const double before = std::max(0.0, data.at - *data.triggerDistance / length);
        // Centred and as wide as the road, so that a car meets it whichever lane it is in.
        placeAt(gate, centre_->evaluate(before), 0.0f);
        gateAcross(gate, level_.roadWidth, kGateDepth);
        gate.addComponent<ObstacleTrigger>().Obstacle = obstacle;
    }

    void buildFinish(engine::Object& root) {
        engine::Object& finish = child(world_, "Finish", root);
        finish.setTag(std::string(engine::tags::Finish));
        // A loop is won by laps; its finish is only the place the camera comes to rest over.
        placeAt(finish, centre_->evaluate(level_.finish.value_or(0.0)), 0.0f);
        // Only an open road has a finish value. On a loop the object stands at the start of the
        // centre line without a trigger box.
        if (level_.finish) gateAcross(finish, level_.roadWidth, kFinishDepth);
    }

    engine::World& world_;
    const LevelData& level_;
    TrackSpline* centre_ = nullptr;
    TrackSpline* playerLane_ = nullptr;
};

}  // namespace

TrackSpline& buildRoadStrip(engine::World& world, engine::Object& root, const LevelData& level) {
    engine::Object& road = world.createObject("Road", &root.transform());
    road.setLayer(engine::layers::Road);
    auto& centre = road.addComponent<TrackSpline>();
    std::vector<SplinePoint> points;
    for (const glm::vec3& p : level.roadPoints) points.push_back({p, {0.0f, 1.0f, 0.0f}});
    centre.setPoints(std::move(points), level.closed);
    // What is seen of the road comes with the level's dressing; this strip is what the cars drive on.
    road.addComponent<engine::MeshCollider>().setMesh(
        roadRibbon(centre, level.roadWidth * 0.5f, kRoadSection).collider);
    return centre;
}

engine::Template levelTemplate(LevelData level) {
    auto data = std::make_shared<const LevelData>(std::move(level));
    return {"Levels/" + data->name,
            [data](engine::World& world) -> engine::Object& { return Builder(world, *data).build(); }};
}

}  // namespace content
