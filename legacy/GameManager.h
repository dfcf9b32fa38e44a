#pragma once
// The legacy race manager: the player's rank, progress and speed, the finish
// with its coin animation, reload and next level. Not the current flow's
// NewCarController::GameManager.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "legacy/MobileControlls.h"
#include "platform/carcontroller.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui.h"
#include "race/NewCarUserControl.h"

class GameManager : public engine::Component {
public:
    static inline engine::Ref<GameManager> instance;

    std::vector<engine::Ref<carcontrol::PhysicsCar>> carControllers;  // in rank order after each frame
    engine::Ref<carcontrol::PhysicsCar> playerController;
    engine::Ref<NewCarUserControl> newCarUserControl;  // legacy cars carry none: stays empty
    engine::Ref<engine::TextLabel> rankUIText;
    engine::Ref<engine::Image> levelFill;
    engine::Ref<engine::TextLabel> CurrentSpeed;
    std::vector<std::string> TrophySprites;  // by rank
    engine::Ref<engine::Image> TrophyImage;
    int CurrentRank = 0;  // 0-based
    glm::vec3 tempPos{0.0f};
    std::vector<engine::Ref<engine::Object>> currency;  // the coins
    engine::Ref<engine::Object> CurrencyImg;
    engine::Ref<MobileControlls> mobileControls;

    void onCreate() override;
    void onFrame(float dt) override;

    void loadCarControllers();
    int caluclateRank();
    void levelFinished();
    void reloadScene();
    void NextLevel();
    engine::Routine PlayAnimation(std::vector<engine::Ref<engine::Object>> array,
                                  engine::Ref<engine::Object> targetPos);
};
