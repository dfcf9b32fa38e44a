#include "content/Levels.h"

#include "content/LevelTemplate.h"

namespace content {

const std::vector<std::string>& levelFileNames() {
    static const std::vector<std::string> names = {"harbour_sprint.json", "canyon_run.json", "lake_loop.json"};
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
