#pragma once
// The start-up loaders: wait a fixed real time, then open the race scene.
// The start-up scene carries LoadingScene; NewLoadScene is the slower one.
#include "platform/engine.h"

class LoadingScene : public engine::Component {
public:
    static constexpr float kWaitSeconds = 2.0f;

    engine::Routine LoadScene();
    void onStart() override;
};

class NewLoadScene : public engine::Component {
public:
    static constexpr float kWaitSeconds = 7.0f;

    engine::Routine LoadNextLevel();
    void onStart() override;
};
