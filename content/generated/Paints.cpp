/*
 * Builds engine materials in code: a set of car paints told apart by name and colour, and a plain
 * material given just a name.
 */
#include "content/generated/Paints.h"

#include <string>

namespace content::generated {

std::vector<engine::MaterialPtr> carPaints() {
    // The index into this table is the paint id; a row beyond kPaintCount would not compile.
    static constexpr glm::vec4 kColours[kPaintCount] = {
        {0.86f, 0.1f, 0.08f, 1.0f},  {0.1f, 0.35f, 0.9f, 1.0f},   {0.98f, 0.8f, 0.1f, 1.0f},
        {0.12f, 0.62f, 0.22f, 1.0f}, {0.98f, 0.45f, 0.05f, 1.0f}, {0.94f, 0.94f, 0.92f, 1.0f},
        {0.16f, 0.16f, 0.18f, 1.0f}, {0.5f, 0.18f, 0.75f, 1.0f},  {0.05f, 0.68f, 0.7f, 1.0f},
        {0.95f, 0.4f, 0.62f, 1.0f},
    };
    std::vector<engine::MaterialPtr> paints;
    for (int i = 0; i < kPaintCount; ++i) {
        auto m = std::make_shared<engine::Material>();
        // Names count from one, so id 0 is Paint_1.
        m->name = "Paint_" + std::to_string(i + 1);
        m->color = kColours[i];
        paints.push_back(m);
    }
    return paints;
}

engine::MaterialPtr vertexColourMaterial(const char* name) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    return m;
}

}  // namespace content::generated
