#pragma once
// Tells the garage where a car's bodies, tyre places and painted meshes are.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/render.h"

class RenderCarScript : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> CarBodyType;  // one per body level, one active at a time
    std::vector<engine::Ref<engine::Object>> CarTyrePlacements;
    std::vector<engine::Ref<engine::MeshRenderer>> CarBodyMeshs;  // first material is the paint
};
