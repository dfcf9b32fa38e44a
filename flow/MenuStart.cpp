#include "flow/MenuStart.h"

#include "flow/UIManager.h"
#include "presentation/AudioManager.h"

namespace NewCarController {

void startRaceFromMenu(UIManager& ui) {
    ui.StartGame();
    if (auto* music = engine::findFirst<AudioManager>()) music->StartGameplayMusic();
}

}  // namespace NewCarController
