#include "content/StartUpScene.h"

#include "content/Levels.h"
#include "content/Sounds.h"
#include "content/Widgets.h"
#include "content/generated/GarageIcons.h"
#include "content/generated/SoundClips.h"
#include "content/generated/Sprites.h"
#include "platform/engine/layers.h"
#include "presentation/LoadingProgress.h"
#include "presentation/LoadingScene.h"

namespace content {

using namespace widgets;

void buildStartUpScene(engine::World& world) {
    // Named now, made when first drawn or played. A window makes them ahead of their use while this card
    // is up, in this order: what the menu shows and plays first, the garage's icons last.
    generated::registerSprites();
    menuMusicClip();
    generated::soundClips();
    generated::registerGarageIcons();
    world.build([&] {
        engine::Object& canvas = world.createObject("Canvas");
        canvas.setLayer(engine::layers::UI);
        canvas.addComponent<engine::Canvas>().matchShortSide = true;
        engine::Object& card = page(world, "Title Card", canvas);
        image(world, "Backdrop", card, {0.5f, 0.5f}, {4000.0f, 4000.0f}, "").color = {0.07f, 0.1f, 0.2f, 1.0f};
        styled(label(world, "Title", card, {0.5f, 0.6f}, "RACER"), 170.0f, kGold);
        styled(label(world, "Loading", card, {0.5f, 0.42f}, "LOADING"), 54.0f);
        image(world, "Progress Track", card, {0.5f, 0.35f}, {800.0f, 30.0f}, "progress track");
        engine::Image& bar = image(world, "Progress", card, {0.5f, 0.35f}, {800.0f, 30.0f}, "progress");
        bar.fillMethod = engine::FillMethod::Horizontal;
        bar.setFillAmount(0.0f);

        engine::Object& loader = world.createObject("Loader");
        loader.addComponent<LoadingScene>();
        auto& progress = loader.addComponent<LoadingProgress>();
        progress.bar = bar;
        progress.duration = LoadingScene::kWaitSeconds;
        // The levels are read once per process, during the wait.
        progress.tasks = {
            [] { shippedLevelTemplates(); },
        };
    });
}

}  // namespace content
