#include "presentation/GhostCar.h"

#include "garage/GameData.h"
#include "platform/engine/render.h"
#include "race/CarSplineMover.h"
#include "race/NewCarUserControl.h"

// Without a live ghost only the saved setting changes.
void GhostCar::SetGhostShown(bool shown) {
    GameData::SetGhostShown(shown);
    if (auto* ghost = instance.ptr()) ghost->show(shown);
}

engine::replay::PathSample GhostCar::poseAt(const std::vector<engine::replay::PathSample>& path, double raceTime,
                                            std::size_t& cursor) {
    if (path.empty()) return {};
    // The cursor makes forward playback cheap, since the search resumes where it stopped. A race
    // time earlier than the cursor's sample restarts the search from the first one.
    if (cursor >= path.size() || path[cursor].raceTime > raceTime) cursor = 0;
    while (cursor + 1 < path.size() && path[cursor + 1].raceTime <= raceTime) ++cursor;
    const engine::replay::PathSample& from = path[cursor];
    // Before the first sample its pose is held, and after the last sample that one is.
    if (from.raceTime >= raceTime || cursor + 1 == path.size()) return from;
    const engine::replay::PathSample& to = path[cursor + 1];
    // The divisor is above zero, because here the race time lies strictly between the two samples.
    // With samples at 1.0 and 1.5, a race time of 1.2 gives t = 0.4.
    const float t = static_cast<float>((raceTime - from.raceTime) / (to.raceTime - from.raceTime));
    return {raceTime, glm::mix(from.position, to.position, t), glm::slerp(from.rotation, to.rotation, t)};
}

void GhostCar::onCreate() { instance = this; }

void GhostCar::onDestroy() {
    // Another ghost may have registered since, and its entry must survive.
    if (instance.ptr() == this) instance.reset();
}

void GhostCar::show(bool shown) {
    shown_ = shown;
    // The wish is stored even before there is a body; onLateFrame applies it once one is built.
    if (auto* b = body_.ptr()) b->setActive(shown && hasRun());
}

// A copy of the player's car body, its meshes in see-through materials.
bool GhostCar::buildBody() {
    const NewCarUserControl* player = NewCarUserControl::instance.ptr();
    const CarSplineMover* mover = player ? player->myCarSplineMover.ptr() : nullptr;
    const engine::RigidBody* source = mover ? mover->carPhysicalBody.ptr() : nullptr;
    if (!source) return false;
    const engine::Transform& from = source->transform();
    engine::Object& root = world().createObject("Ghost Body", &transform());
    for (const engine::MeshRenderer* renderer : from.object().getComponentsInChildren<engine::MeshRenderer>()) {
        const engine::Transform& part = renderer->transform();
        engine::Object& copy = world().createObject("Ghost " + part.object().name(), &root.transform());
        // The copies lie flat under one root, whatever the depth of the originals, so each pose is
        // taken relative to the car body instead of the part's own parent.
        copy.transform().setLocalPosition(from.inverseTransformPoint(part.position()));
        copy.transform().setLocalRotation(glm::inverse(from.rotation()) * part.rotation());
        copy.transform().setLocalScale(part.lossyScale() / from.lossyScale());
        auto& drawn = copy.addComponent<engine::MeshRenderer>();
        drawn.mesh = renderer->mesh;
        std::vector<engine::MaterialPtr> materials;
        for (const engine::MaterialPtr& material : renderer->materials()) {
            // A material of its own keeps the tint off the player's car. An empty slot gets a
            // default material.
            auto seeThrough = std::make_shared<engine::Material>(material ? *material : engine::Material{});
            seeThrough->name += " (ghost)";
            // Halfway to pale blue: white becomes (0.8, 0.925, 1.0).
            seeThrough->color =
                glm::vec4(glm::mix(glm::vec3(seeThrough->color), glm::vec3(0.6f, 0.85f, 1.0f), 0.5f), kOpacity);
            materials.push_back(std::move(seeThrough));
        }
        drawn.setMaterials(std::move(materials));
    }
    body_ = root;
    return true;
}

void GhostCar::onLateFrame() {
    const RaceTimeline* race = raceTimeline.ptr();
    if (!race) return;
    if (path_.empty() && !body_) {
        // Once, when the scene has its cars: the best run, unless switched off or
        // replaying.
        const bool wanted = GameData::GetGhostShown() && !world().service<engine::replay::Replays>().playing();
        if (wanted && race->bestRun()) path_ = race->bestRun()->playerPath;
        if (path_.empty() || !buildBody()) {
            path_.clear();
            setEnabled(false);
            return;
        }
        show(shown_);
    }
    const engine::replay::PathSample pose = poseAt(path_, race->raceTime(), cursor_);
    transform().setPositionAndRotation(pose.position, pose.rotation);
}
