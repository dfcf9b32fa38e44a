#pragma once
// Builds the race when the race scene starts: spawns the level for the saved
// level index, one car on each of its lanes (the player's on the lane marked
// for it), makes every car measure its progress on the player's lane, shows
// the level number and hands the player's car to the chase camera. Keeps the
// two dressed cars of the scene, the race car and the showroom car.
#include <cstdint>
#include <vector>

#include "garage/CarUpgradeType.h"
#include "platform/engine.h"

class CameraSplineMover;
class CarSkinObject;

namespace NewCarController {

class LevelManager : public engine::Component {
public:
    static inline engine::Ref<LevelManager> instance;

    std::vector<engine::Template> PlayerCars;
    std::vector<engine::Template> AICars;
    std::vector<engine::Template> levels;  // entry i is the level with index i
    std::int32_t currentLevel = 0;         // the saved level index in play
    engine::Ref<CameraSplineMover> CSM;
    engine::Ref<CarSkinObject> currentMainCarSkinObject;  // the spawned player car's
    engine::Ref<CarSkinObject> UICarSkinObject;           // the showroom car of the menu

    // Spawns levels[currentLevel]'s template and its cars; the argument is not used.
    void loadLevel(int index);
    // Dresses the race car, then the showroom car, with a part chosen in the garage.
    void UpdateCar(CarUpgradeType carUpgradeType, int id);

    // Before the race manager's and the HUD's starts, which look for the spawned cars.
    int order() const override { return -100; }
    void onCreate() override;
    void onStart() override;
};

// The template that plays a saved level index. Past the last template the
// index steps back by five until it fits, so boss levels stay on boss
// templates and the last five cycle; with fewer than six templates it wraps.
std::size_t levelTemplateFor(std::int64_t levelIndex, std::size_t templateCount);

// The level index this scene races: the saved one, or 0 when the save holds a
// negative number (which stays in the save as it is).
int levelInPlay();

}  // namespace NewCarController
