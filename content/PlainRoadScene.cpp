/*
 * Loads one level and builds only its road strip and road dressing, then adds a camera. The spline
 * that buildRoadStrip returns ties the steps together: the dressing follows it and so does the
 * fly-through.
 */
#include "content/PlainRoadScene.h"

#include "content/LevelTemplate.h"
#include "content/Levels.h"
#include "content/generated/LevelDressing.h"
#include "flow/LevelManager.h"
#include "garage/GameData.h"
#include "garage/GraphicsQuality.h"
#include "platform/engine/render.h"
#include "presentation/RoadFlyThrough.h"

namespace content {

void buildPlainRoadScene(engine::World& world) {
    graphics_quality::apply(GameData::GetQualitySettings());
    // The list's size goes in because the result is used as a position in levelFileNames().
    const std::size_t index =
        NewCarController::levelTemplateFor(GameData::GetCurrentLevelIndex(), levelFileNames().size());
    const LevelData level = loadLevelFile(levelsDirectory() / levelFileNames()[index]);

    engine::Object& root = world.createObject("Plain Road");
    TrackSpline& centre = buildRoadStrip(world, root, level);
    generated::dressRoadOnly(world, root, centre, level);

    engine::Object& view = world.createObject("Main Camera");
    view.addComponent<engine::Camera>();
    view.addComponent<RoadFlyThrough>().road = centre;
}

}  // namespace content
