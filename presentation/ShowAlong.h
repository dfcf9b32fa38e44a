#pragma once
// Shows its target while this component is live and hides it when it stops
// being live (its object hidden, or a parent): a view shared by several
// pages follows whichever of them is open.
#include "platform/engine.h"

class ShowAlong : public engine::Component {
public:
    engine::Ref<engine::Object> target;

    void onEnable() override {
        if (target) target->setActive(true);
    }
    void onDisable() override {
        if (target) target->setActive(false);
    }
};
