#pragma once
// The classic race's pause: scaled time and sound stop and its pause panel
// shows until the player resumes, or goes home to the classic menu.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

class ClassicPause : public engine::Component {
public:
    engine::Ref<engine::Object> pausePanel;

    bool paused() const;
    void Pause();
    void Resume();
    // Back to the classic menu: a fresh scene, running again.
    void Home();
};
