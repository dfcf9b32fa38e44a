#pragma once
// The legacy level manager: loads the level template by name and spawns the
// player's car and one AI car on it.
#include <string>
#include <vector>

#include "legacy/LegacyRules.h"
#include "legacy/LevelPrefab.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"

class LevelManager : public engine::Component {
public:
    static inline engine::Ref<LevelManager> Agent;

    std::vector<engine::Template> myCars;                // serve the player and the AI car alike
    std::vector<engine::Ref<engine::Object>> LevelCars;  // player first, then the AI car
    engine::Ref<engine::Object> CurrentCar;
    engine::Ref<engine::Object> AICar;
    engine::Ref<LevelPrefab> levelPrefabComp;

    int order() const override { return legacy_rules::order::LevelManager; }
    void onStart() override;

    void loadLevel(int levelIndex);
    void SpawnCars();

    // "Levels/Level N" for a level index, wrapped over the legacy levels that exist.
    static std::string levelResource(const engine::World& world, int levelIndex);

private:
    int playerCarIndex();
    bool warnedCarIndex_ = false;  // a bad saved car id is told once
    engine::Object& spawnCar(int index);
};
