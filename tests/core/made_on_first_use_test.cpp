#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/warm_up.h"
#include "platform/engine/audio.h"
#include "platform/engine/errors.h"
#include "platform/engine/sprites.h"
#include "tests/support/test_world.h"

namespace {

// Warms the queue up until `done` holds, as a window does a frame at a time.
template <class Done>
void warmUpUntil(Done done) {
    for (int i = 0; i < 10000 && !done(); ++i)
        if (!engine::warmUpNext()) break;
}

TEST(MadeOnFirstUse, ASpriteIsPaintedOnceByItsFirstLookupOrTheWarmUpAndAReplacedOneNever) {
    int looked = 0, warmed = 0, replaced = 0;
    auto painter = [](int& count) {
        return [&count] {
            ++count;
            return std::make_shared<const engine::Texture>(
                engine::Texture{"lazy", 2, 2, std::vector<std::uint8_t>(16)});
        };
    };
    engine::registerSprite("lazy looked up", painter(looked));
    engine::registerSprite("lazy warmed up", painter(warmed));
    engine::registerSprite("lazy replaced", painter(replaced));
    const auto plain = std::make_shared<const engine::Texture>();
    engine::registerSprite("lazy replaced", plain);
    EXPECT_EQ(looked + warmed + replaced, 0) << "registering paints nothing";

    const engine::TexturePtr first = engine::findSprite("lazy looked up");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 2);
    EXPECT_EQ(engine::findSprite("lazy looked up"), first);
    EXPECT_EQ(looked, 1);

    warmUpUntil([&] { return warmed > 0; });
    EXPECT_EQ(warmed, 1);
    EXPECT_NE(engine::findSprite("lazy warmed up"), nullptr);
    while (engine::warmUpNext()) {
    }
    EXPECT_EQ(looked, 1) << "a picture already looked up is not painted again";
    EXPECT_EQ(warmed, 1);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(engine::findSprite("lazy replaced"), plain);
}

TEST(MadeOnFirstUse, AClipPlaysOutByItsPromisedLengthWithoutItsSamples) {
    testsupport::TestWorld world{0.05f};
    int made = 0;
    const engine::AudioClipPtr clip = engine::AudioClip::later("lazy crash", 100, 50, [&made] {
        ++made;
        return std::vector<float>(50, 0.25f);
    });
    EXPECT_FLOAT_EQ(clip->duration(), 0.5f);
    auto& source = world.createObject("crash").addComponent<engine::AudioSource>();
    source.setClip(clip);
    source.play();
    world.run(0.6f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NE(world.service<engine::AudioService>().lastEvent(engine::AudioEventKind::Finish, "lazy crash"), nullptr);
    EXPECT_FALSE(clip->made());
    EXPECT_EQ(made, 0);

    ASSERT_EQ(clip->samples().size(), 50u);
    EXPECT_FLOAT_EQ(clip->samples().front(), 0.25f);
    EXPECT_TRUE(clip->made());
    EXPECT_EQ(made, 1);
}

TEST(MadeOnFirstUse, AClipThatComesOutAnotherLengthThanPromisedIsRefused) {
    const engine::AudioClipPtr clip =
        engine::AudioClip::later("short", 100, 50, [] { return std::vector<float>(49, 0.0f); });
    EXPECT_THROW(clip->samples(), engine::ContentError);
    EXPECT_FALSE(clip->made());
}

}  // namespace
