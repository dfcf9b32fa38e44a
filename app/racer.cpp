// The game. Until the desktop window exists it runs a short headless smoke
// scene and says so.
#include <cstdio>

#include "platform/engine.h"

namespace {
class SmokeSpinner : public engine::Component {
public:
    void onFrame(float dt) override { transform().rotate({0, 1, 0}, 90.0f * dt); }
};
}  // namespace

int main() {
    std::puts("racer: the game window is not built yet; running a headless smoke scene.");
    engine::World world;
    world.addScene(0, [](engine::World& w) { w.createObject("Spinner").addComponent<SmokeSpinner>(); });
    world.loadSceneNow(0);
    for (int i = 0; i < 120; ++i) world.frame(1.0f / 60.0f);
    const auto* spinner = world.findFirst<SmokeSpinner>();
    std::printf("racer: smoke scene ran %llu frames; spinner yaw %.1f degrees.\n",
                static_cast<unsigned long long>(world.time().frameCount),
                spinner ? spinner->transform().eulerAngles().y : -1.0f);
    return spinner ? 0 : 1;
}
