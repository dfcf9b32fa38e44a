#pragma once
// Runs an obstacle's animations only while its renderer is seen by a camera.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/render.h"
#include "platform/tween.h"

class StopAnim : public engine::Component {
public:
    std::vector<engine::Ref<tween::TweenAnimation>> Doanim;
    std::vector<engine::Ref<engine::Animator>> anim;
    engine::Ref<engine::MeshRenderer> mrenderer;  // taken at start from this object

    void onStart() override;
    void onFrame(float dt) override;
};
