/*
 * Tests the timed boost and shield, the shield that counts hits, and what they do to obstacles,
 * whose colliders are triggers while the car is protected. A test places the car and obstacles,
 * runs one frame, starts an effect and then steps game time past its end. Boost and timed shield
 * are started through the car's control, while hits are delivered by calling the trigger handler
 * directly, so no driving is needed. A time scale of 0 must freeze the effects together with their
 * countdown images.
 */
#include <vector>

#include "platform/engine/render.h"
#include "race/ObstacleDeactivator.h"
#include "tests/race/car_fixture.h"

namespace {

using carfixture::Car;
using carfixture::kFrame;
using carfixture::timesPlayed;

class CarBoost : public carfixture::CarScene {
protected:
    // A trigger reports an overlap but does not block, so this flag decides whether an obstacle
    // can stop the car. It is also read from inactive obstacles.
    bool harmless(const engine::Object& obstacle) { return obstacle.getComponent<engine::Collider>()->isTrigger(); }

    // An obstacle that shatters: the deactivator hides it and spawns shards.
    engine::Object& addShatteringObstacle(float z) {
        engine::Object& obstacle = addObstacle(z);
        world.build([&] {
            auto& deactivator = obstacle.addComponent<ObstacleDeactivator>();
            // The obstacle is its own parent object here, so hiding the parent hides the obstacle
            // that was hit.
            deactivator.parentObject = &obstacle;
            deactivator.obstacleRenderer = &obstacle.addComponent<engine::MeshRenderer>();
            // The effect is a name with a function that builds it. The object is created under the
            // name Shards, which a test can search for to see that the effect was spawned.
            deactivator.particleEffect = {"Shards", [](engine::World& w) -> engine::Object& {
                                              auto& shards = w.createObject("Shards");
                                              shards.addComponent<engine::ParticleSystem>();
                                              return shards;
                                          }};
        });
        return obstacle;
    }
};

TEST_F(CarBoost, BoostRaisesSpeedAndAccelerationThenRestoresTheValuesItFound) {
    Car car = addCar(true);
    auto& flame = world.createObject("Flame", &car.root->transform()).addComponent<engine::ParticleSystem>();
    // The flame starts hidden, so the checks show that the boost switches its object on as well as
    // playing it, and switches it off again at the end.
    flame.object().setActive(false);
    car.control->boostParticleEffects = {&flame};
    world.frame(kFrame);
    car.control->gameStarted = true;
    // Gives the boost a known speed limit to find. This is the value it must put back.
    car.mover->maxSpeedKmH = 150.0f;

    car.control->activateBoost();
    EXPECT_EQ(car.mover->maxSpeedKmH, 270.0f);
    EXPECT_EQ(car.mover->acceleration, 60.0f);
    EXPECT_TRUE(car.control->isInBoost);
    EXPECT_TRUE(car.physic->isOnBoost);
    EXPECT_TRUE(flame.isPlaying());
    EXPECT_EQ(timesPlayed("boostStart"), 1);
    EXPECT_EQ(timesPlayed("boostLoop"), 1);

    world.run(0.5f);  // no finger on the screen
    EXPECT_TRUE(car.mover->accelerate);
    EXPECT_NEAR(car.mover->currentSpeed, 15.0f, 0.6f) << "30 per second at the boosted acceleration";
    // The end of the boost must return to the 150 found at its start. Keeping this 200, or
    // subtracting the 120 the boost added (200 - 120 = 80), would fail the check below.
    car.mover->maxSpeedKmH = 200.0f;  // changed meanwhile (an AI brake would do this)

    // Together with the 0.5 s before, this makes 1.1 s, just past the 1 s boost.
    world.run(0.6f);
    EXPECT_FALSE(car.control->isInBoost);
    EXPECT_FALSE(car.physic->isOnBoost);
    EXPECT_EQ(car.mover->maxSpeedKmH, 150.0f);
    EXPECT_EQ(car.mover->acceleration, 20.0f);
    EXPECT_EQ(timesPlayed("boostEnd"), 1);
    EXPECT_FALSE(flame.isPlaying());
    EXPECT_FALSE(flame.object().activeSelf());

    world.run(0.1f);
    EXPECT_FALSE(car.mover->accelerate) << "without a finger the throttle is released once the boost is over";
}

TEST_F(CarBoost, CountdownStartsFullFreezesWhilePausedAndEndsAtZero) {
    Car car = addCar(true);
    world.frame(kFrame);
    engine::Image& timer = *hud->nitroTimerUI;

    car.control->activateBoost();
    EXPECT_TRUE(timer.object().activeSelf());
    EXPECT_GT(timer.fillAmount(), 0.97f);
    // Half of the 1 s boost has passed, so the image should be about half full.
    world.run(0.5f);
    const float halfway = timer.fillAmount();
    EXPECT_NEAR(halfway, 0.5f, 0.03f);

    // The pause lasts three times as long as the whole boost. A countdown on real time would have
    // run out, so the exact comparison with the halfway value proves that it stands still.
    world.time().timeScale = 0.0f;
    world.run(3.0f);
    EXPECT_EQ(timer.fillAmount(), halfway);
    EXPECT_TRUE(car.control->isInBoost);

    // Game time must run again before the loop below, which ends only when the boost does.
    world.time().timeScale = 1.0f;
    float last = halfway;
    while (car.control->isInBoost) {
        // The fill is read before each frame, so after the loop it holds the last value shown
        // while the boost was on. That value must be nearly 0: a countdown that jumped to 0 from
        // higher up would fail.
        last = timer.fillAmount();
        world.frame(kFrame);
    }
    EXPECT_LT(last, 0.02f);
    EXPECT_EQ(timer.fillAmount(), 0.0f);
    EXPECT_FALSE(timer.object().activeSelf());
}

TEST_F(CarBoost, ShieldShowsItsVisualAndCountdownAndPausesToo) {
    Car car = addCar(true);
    world.frame(kFrame);
    car.control->activateShield(false);
    EXPECT_TRUE(car.control->isInShield);
    EXPECT_TRUE(car.control->shiedObject->activeSelf());
    EXPECT_TRUE(hud->shieldTimerUI->object().activeSelf());

    // The 2 s pause is twice the shield's length and must not use any of it up. The 1.1 s of game
    // time afterwards then outlasts it.
    world.time().timeScale = 0.0f;
    world.run(2.0f);
    EXPECT_TRUE(car.control->isInShield);
    world.time().timeScale = 1.0f;
    world.run(1.1f);
    EXPECT_FALSE(car.control->isInShield);
    EXPECT_FALSE(car.control->shiedObject->activeSelf());
    EXPECT_FALSE(hud->shieldTimerUI->object().activeSelf());
}

// When boost and shield start, and whether obstacles are harmless at given times.
struct SwitchCase {
    const char* name;
    float boostAt;   // < 0: no boost
    float shieldAt;  // < 0: no shield
    // Pairs of a time in seconds and the expected state. The times must ascend, because the test's
    // clock only moves forward.
    std::vector<std::pair<float, bool>> harmlessAt;
};

// GoogleTest finds this overload through the type's namespace and prints the case name in place of
// raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class ObstacleSwitching : public CarBoost, public ::testing::WithParamInterface<SwitchCase> {};

// Boost and shield both last 1 s here.
TEST_P(ObstacleSwitching, ObstaclesAreHarmlessExactlyWhileABoostOrAShieldRuns) {
    const SwitchCase& c = GetParam();
    Car car = addCar(true);
    engine::Object& standing = addObstacle(60.0f);
    engine::Object& hidden = addObstacle(80.0f);
    world.frame(kFrame);
    hidden.setActive(false);  // shattered or hidden by a trigger, brought back by a respawn later

    // The clock starts after the set-up frame and advances by one frame per step. The two flags
    // let each effect start only once, although its start time stays in the past from then on.
    float now = 0.0f;
    bool boostStarted = false, shieldStarted = false;
    for (auto [at, expected] : c.harmlessAt) {
        while (now < at) {
            // An effect starts before the first frame at or after its time. The comma operator
            // keeps the call and its flag under the same condition, and a negative time never
            // passes.
            if (!boostStarted && c.boostAt >= 0 && now >= c.boostAt) car.control->activateBoost(), boostStarted = true;
            if (!shieldStarted && c.shieldAt >= 0 && now >= c.shieldAt)
                car.control->activateShield(false), shieldStarted = true;
            world.frame(kFrame);
            now += kFrame;
        }
        SCOPED_TRACE(testing::Message() << c.name << " at " << at << " s");
        EXPECT_EQ(harmless(standing), expected);
        EXPECT_EQ(harmless(hidden), expected) << "inactive obstacles follow too";
    }
}

// The overlapping cases matter most. With a boost from 0 to 1 s and a shield from 0.5 to 1.5 s,
// the boost's end must not make obstacles solid: at 1.2 s they are still harmless, at 1.7 s no
// longer. The last case swaps the two.
INSTANTIATE_TEST_SUITE_P(
    BoostAndShield, ObstacleSwitching,
    ::testing::Values(SwitchCase{"boost alone", 0.0f, -1.0f, {{0.5f, true}, {1.2f, false}}},
                      SwitchCase{"shield alone", -1.0f, 0.0f, {{0.5f, true}, {1.2f, false}}},
                      SwitchCase{"boost ends while the shield runs", 0.0f, 0.5f, {{1.2f, true}, {1.7f, false}}},
                      SwitchCase{"shield ends while the boost runs", 0.5f, 0.0f, {{1.2f, true}, {1.7f, false}}}),
    [](const auto& info) {
        // Test names may not contain spaces, so "boost alone" becomes "boost_alone". The cast is
        // needed because isalnum is undefined for negative char values.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// The obstacle is inactive when the boost ends, so a reset that visited only active obstacles
// would miss it, and it would come back as a trigger the car drives through.
TEST_F(CarBoost, AnObstacleShatteredDuringABoostComesBackSolid) {
    Car car = addCar(true);
    engine::Object& obstacle = addShatteringObstacle(60.0f);
    engine::Object& plain = addObstacle(70.0f);
    world.frame(kFrame);
    car.control->activateBoost();
    world.frame(kFrame);

    car.physic->onTriggerEnter(*obstacle.getComponent<engine::Collider>());
    car.physic->onTriggerEnter(*plain.getComponent<engine::Collider>());
    EXPECT_FALSE(obstacle.activeSelf()) << "shattered";
    EXPECT_TRUE(plain.activeSelf()) << "without a deactivator it stays";
    EXPECT_NE(world.findByName("Shards"), nullptr);

    // Outlasts the 1 s boost, so the switch back to solid happens while the obstacle is hidden.
    world.run(1.1f);
    obstacle.setActive(true);  // a respawn brings the obstacles back
    EXPECT_FALSE(harmless(obstacle));
}

TEST_F(CarBoost, NormalizeCollidersMakesObstaclesSolidAndLeavesTheShieldFlagAlone) {
    Car car = addCar(true);
    engine::Object& obstacle = addObstacle(60.0f);
    world.frame(kFrame);
    // Sets up by hand what an interrupted effect would leave behind: an obstacle that is both a
    // trigger and inactive. The reset has to reach it all the same.
    obstacle.getComponent<engine::Collider>()->setTrigger(true);
    obstacle.setActive(false);

    car.control->normalizeColliders();
    EXPECT_FALSE(car.control->isInShield) << "a later shield must still be accepted";
    obstacle.setActive(true);
    EXPECT_FALSE(harmless(obstacle));
}

TEST_F(CarBoost, TheHitCountingShieldAbsorbsTwoHitsThenObstaclesTurnSolid) {
    Car car = addCar(true);
    engine::Object& first = addShatteringObstacle(60.0f);
    engine::Object& second = addShatteringObstacle(70.0f);
    engine::Object& third = addObstacle(80.0f);
    world.frame(kFrame);
    // The test never starts the timed shield, so it makes the obstacles harmless itself. The third
    // one is never hit: it shows that obstacles stay harmless after the first hit and turn solid
    // with the second.
    for (engine::Object* o : {&first, &second, &third}) o->getComponent<engine::Collider>()->setTrigger(true);

    car.physic->activateShieldVariables();
    EXPECT_EQ(GameData::GetCurrentActivatedShields(), 2);
    car.physic->onTriggerEnter(*first.getComponent<engine::Collider>());
    EXPECT_EQ(GameData::GetCurrentActivatedShields(), 1);
    EXPECT_TRUE(car.physic->isOnShield);
    EXPECT_TRUE(harmless(third));
    EXPECT_FALSE(first.activeSelf());

    car.physic->onTriggerEnter(*second.getComponent<engine::Collider>());
    EXPECT_EQ(GameData::GetCurrentActivatedShields(), 0);
    EXPECT_FALSE(car.physic->isOnShield);
    EXPECT_FALSE(harmless(third));

    car.physic->regainShields();
    EXPECT_EQ(car.physic->numberOfShieldsLeft, 0);
    EXPECT_TRUE(car.physic->isOnShield);
}

}  // namespace
