#pragma once
// Marks where a classic race car starts; the level's prefab lists them in car order.
#include "platform/engine/component.h"

class CarSpawnPoint : public engine::Component {
public:
    bool isPlayer = false;
};
