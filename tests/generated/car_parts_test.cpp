/*
 * Registers the generated car parts in a world and loads each body and tire by its resource path,
 * the way a name built from an id would reach them. Each body is spawned and painted to show that
 * paint changes the shell but not the details.
 */
#include <gtest/gtest.h>

#include "content/generated/CarParts.h"
#include "content/generated/Paints.h"
#include "platform/engine.h"
#include "platform/engine/render.h"
#include "race/CarBody.h"

namespace {

using namespace content::generated;

TEST(GeneratedCarParts, EveryReachableBodyAndTireLoadsByItsPath) {
    engine::World world;
    registerCarParts(world);
    engine::Object& mount = world.createObject("mount");
    const auto paints = carPaints();
    ASSERT_EQ(paints.size(), 10u);
    for (int id = 0; id < 10; ++id) {
        SCOPED_TRACE(id);
        // Ids count from 0, names from 1.
        const engine::Template* body = world.resource("Cars/Car_" + std::to_string(id + 1));
        const engine::Template* tire = world.resource("Tires/Tire_" + std::to_string(id + 1));
        ASSERT_TRUE(body && tire);
        engine::Object& made = world.spawn(*body, &mount.transform());
        auto* paint = made.getComponent<CarBody>();
        ASSERT_NE(paint, nullptr);
        // The paint goes on the shell; the details keep their own colours.
        paint->setMaterial(paints[static_cast<std::size_t>(id)]);
        EXPECT_EQ(made.getComponent<engine::MeshRenderer>()->material(), paints[static_cast<std::size_t>(id)]);
        // The single child carries the details and has a renderer of its own, so setting the
        // shell's material must not reach it.
        ASSERT_EQ(made.transform().childCount(), 1u);
        EXPECT_NE(made.transform().child(0).object().getComponent<engine::MeshRenderer>()->material(),
                  paints[static_cast<std::size_t>(id)]);
        EXPECT_NE(world.spawn(*tire).getComponent<engine::MeshRenderer>()->mesh, nullptr);
    }
    // The names end at 1 and 10, and a path just outside gives null, which callers have to check.
    EXPECT_EQ(world.resource("Cars/Car_11"), nullptr);
    EXPECT_EQ(world.resource("Cars/Car_0"), nullptr);
    EXPECT_EQ(world.resource("Tires/Tire_11"), nullptr);
}

}  // namespace
