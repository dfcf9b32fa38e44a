#include "content/Levels.h"

#include "content/LevelTemplate.h"

namespace content {

const std::vector<std::string>& levelFileNames() {
    // Index 5 and 10 are the two-lap boss loops; past the end the game steps back by five,
    // so the last five (7 to 11) cycle with the boss keeping its place at 10.
    static const std::vector<std::string> names = {
        "harbour_sprint.json",     "canyon_run.json",      "pine_ridge.json",          "vineyard_hills.json",
        "canyon_switchbacks.json", "lake_loop.json",       "coastal_highway.json",     "mesa_canyon.json",
        "forest_hairpins.json",    "ridge_line_dash.json", "crater_lake_circuit.json", "summit_run.json"};
    return names;
}

std::vector<engine::Template> loadShippedLevels(engine::World& world) {
    std::vector<engine::Template> levels;
    for (const std::string& file : levelFileNames()) {
        engine::Template level = levelTemplate(loadLevelFile(levelsDirectory() / file));
        world.addResource(level.name, level);
        levels.push_back(std::move(level));
    }
    return levels;
}

const std::vector<engine::Template>& shippedLevelTemplates() {
    static const std::vector<engine::Template> levels = [] {
        std::vector<engine::Template> loaded;
        for (const std::string& file : levelFileNames())
            loaded.push_back(levelTemplate(loadLevelFile(levelsDirectory() / file)));
        return loaded;
    }();
    return levels;
}

}  // namespace content
