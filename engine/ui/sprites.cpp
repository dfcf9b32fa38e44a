/*
 * Keeps one table of pictures by name for the whole process, guarded by a mutex that each function
 * holds for its entire body. Lookups and listings return values rather than references into the
 * map, so a later registration cannot invalidate what a caller holds.
 */
#include "platform/engine/sprites.h"

#include <functional>
#include <map>
#include <mutex>

namespace engine {

namespace {

// Process-wide, like the generated meshes and sounds: scene loads share them.
struct Registry {
    std::mutex mutex;
    std::map<std::string, TexturePtr, std::less<>> pictures;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

void registerSprite(std::string name, TexturePtr picture) {
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    // Registering a name again replaces its picture.
    r.pictures[std::move(name)] = std::move(picture);
}

TexturePtr findSprite(std::string_view name) {
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    // The map's transparent std::less<> lets a string_view be looked up without building a
    // std::string.
    const auto it = r.pictures.find(name);
    return it == r.pictures.end() ? nullptr : it->second;
}

std::vector<std::string> spriteNames() {
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    std::vector<std::string> names;
    names.reserve(r.pictures.size());
    for (const auto& [name, picture] : r.pictures) names.push_back(name);
    return names;
}

}  // namespace engine
