#include "content/GameScenes.h"

#include "content/LegacyScene.h"
#include "content/Levels.h"
#include "content/PlainRoadScene.h"
#include "content/StartUpScene.h"

namespace content {

void registerGameScenes(engine::World& world, const RaceSceneOptions& options) {
    world.addScene(kStartUpScene, [](engine::World& w) { buildStartUpScene(w); });
    // Captures the options by copy: the caller's object, perhaps the default argument's temporary,
    // can be gone by the time the scene is built.
    world.addScene(kRaceScene, [options](engine::World& w) { buildRaceScene(w, shippedLevelTemplates(), options); });
    registerLegacyScene(world);
    world.addScene(kPlainRoadScene, [](engine::World& w) { buildPlainRoadScene(w); });
}

}  // namespace content
