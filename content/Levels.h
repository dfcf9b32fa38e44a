#pragma once
// The shipped levels, in play order, loaded from their files.
#include <string>
#include <vector>

#include "content/LevelFile.h"
#include "platform/engine/world.h"

namespace content {

// File names in content/levels, entry i being the level with index i.
const std::vector<std::string>& levelFileNames();

// Loads every shipped level and registers its template as "Levels/<name>".
std::vector<engine::Template> loadShippedLevels(engine::World& world);

// The shipped levels' templates in play order, read from their files once per process.
const std::vector<engine::Template>& shippedLevelTemplates();

}  // namespace content
