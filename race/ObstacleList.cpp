/*
 * Registers the list as Agent, where a player's respawn looks for it.
 */
#include "race/ObstacleList.h"

void ObstacleList::onCreate() { Agent = this; }
