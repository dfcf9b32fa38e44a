/*
 * Defines setPitch as a no-op, so calling it changes no sound.
 */
#include "presentation/PlayerEngineSound.h"

void PlayerEngineSound::setPitch(float) {}
