// Level files come from disk and can hold anything: parse them, build the
// level and run a few frames; only a LevelFileError may come out.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/LevelFile.h"
#include "content/LevelTemplate.h"
#include "platform/engine.h"
#include "platform/engine/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::log::setEcho(false), true);
    (void)quiet;
    content::LevelData level;
    try {
        level = content::parseLevel(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const content::LevelFileError&) {
        return 0;
    }
    engine::World world;
    world.spawn(content::levelTemplate(level));
    for (int frame = 0; frame < 3; ++frame) world.frame(1.0f / 60.0f);
    engine::log::clear();
    return 0;
}
