#pragma once
// The race manager: ranks every car each frame, feeds the HUD, and holds the
// flags the race core reads (race started, race ended).
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/engine/render.h"

class CarSplineMover;
class NewCarUserControl;

namespace NewCarController {

class GameManager : public engine::Component {
public:
    static inline engine::Ref<GameManager> instance;

    std::vector<engine::Ref<CarSplineMover>> carSplineMovers;
    engine::Ref<CarSplineMover> playerSplineMover;
    engine::Ref<NewCarUserControl> myPlayerCarControl;
    bool gameEnded = false;
    bool isBossLevel = false;
    bool gameStarted = false;
    engine::PostProcessProfilePtr ppProfile;
    // The profile's chromatic-aberration effect, shared with the profile itself.
    std::shared_ptr<engine::ChromaticAberration> chromaticAbbrevation;
    engine::Ref<engine::Object> adIconForNitro;
    engine::Ref<engine::Object> adIconForShield;
    engine::Ref<engine::Object> BlackScreen;

    // Shows the consumable's advert badge while its stock is used up.
    void CheckToActivateAdIcon(int currentBoosts, bool isNitro);
    // Orders carSplineMovers by progress, writes every myRank, returns the player's.
    int calculateRank();
    void loadAllCars();
    void DisableBlackScreen();
    // Spend one pack and fire the player's nitro or shield.
    void activateBoost();
    void activateShield();

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onFrame(float dt) override;
};

}  // namespace NewCarController
