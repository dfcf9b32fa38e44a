#include "platform/engine/sprites.h"

#include <map>
#include <memory>
#include <mutex>

#include "engine/core/warm_up.h"

namespace engine {

namespace {

// A picture and how to paint it; painted once, by whichever lookup comes first.
class Picture {
public:
    explicit Picture(std::function<TexturePtr()> paint) : paint_(std::move(paint)) {}
    explicit Picture(TexturePtr painted) : picture_(std::move(painted)) {
        std::call_once(painted_, [] {});
    }

    TexturePtr get() {
        paint();
        return picture_;
    }
    // False when it was painted before.
    bool paint() {
        bool paintedNow = false;
        std::call_once(painted_, [&] {
            picture_ = paint_();
            paint_ = nullptr;
            paintedNow = true;
        });
        return paintedNow;
    }

private:
    std::once_flag painted_;
    std::function<TexturePtr()> paint_;
    TexturePtr picture_;
};

// Process-wide, like the generated meshes and sounds: scene loads share them.
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Picture>, std::less<>> pictures;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

void store(std::string name, std::shared_ptr<Picture> picture) {
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    r.pictures[std::move(name)] = std::move(picture);
}

}  // namespace

void registerSprite(std::string name, TexturePtr picture) {
    store(std::move(name), std::make_shared<Picture>(std::move(picture)));
}

void registerSprite(std::string name, std::function<TexturePtr()> paint) {
    auto picture = std::make_shared<Picture>(std::move(paint));
    // A picture replaced before the warm-up reaches it is not painted at all.
    queueWarmUp([weak = std::weak_ptr<Picture>(picture)] {
        const std::shared_ptr<Picture> p = weak.lock();
        return p && p->paint();
    });
    store(std::move(name), std::move(picture));
}

TexturePtr findSprite(std::string_view name) {
    std::shared_ptr<Picture> picture;
    {
        Registry& r = registry();
        const std::lock_guard lock(r.mutex);
        const auto it = r.pictures.find(name);
        if (it == r.pictures.end()) return nullptr;
        picture = it->second;
    }
    // Painted outside the lock: other names stay free to look up meanwhile.
    return picture->get();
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
