#pragma once
// The level's obstacles, all brought back when the player respawns.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

class ObstacleList : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> OBList;
    // The last list to wake up in the scene.
    static inline engine::Ref<ObstacleList> Agent;

    void onCreate() override;
};
