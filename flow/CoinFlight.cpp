#include "flow/CoinFlight.h"

#include "garage/SoundBank.h"

namespace NewCarController {

namespace {
constexpr float kCoinStagger = 0.05f;
constexpr float kCoinFlight = 1.0f;
constexpr float kCoinSoundVolume = 0.5f;
}  // namespace

engine::Routine CoinFlight::fly(engine::World& world, std::vector<engine::Ref<engine::Object>> array,
                                engine::Ref<engine::Object> targetPos, int targetScore,
                                std::function<void(int)> count) {
    const int coins = static_cast<int>(array.size());
    const int share = coins == 0 ? 0 : targetScore / coins;

    for (const auto& coinRef : array) {
        engine::Object& coin = coinRef.get();
        auto& random = world.random();
        const float a = static_cast<float>(random.range(-50, 50));
        const float b = static_cast<float>(random.range(-50, 50));
        coin.transform().setLocalScale(glm::vec3(1.0f));
        coin.transform().setLocalPosition({a, b, 0.0f});
        coin.setActive(true);
        co_await engine::seconds(kCoinStagger);
    }

    for (const auto& coinRef : array) {
        engine::Object& coin = coinRef.get();
        engine::Ref<engine::Object> landing = coin;
        tween::move(coin, targetPos->transform().position(), kCoinFlight).setOnComplete([this, landing, share, count] {
            if (auto* landed = landing.ptr()) {
                land(*landed);
                count(share);
            }
        });
        co_await engine::seconds(kCoinStagger);
    }

    // Integer shares leave a remainder; count it at once so the total is exact.
    const int remainder = targetScore - coins * share;
    if (remainder > 0) count(remainder);
}

void CoinFlight::land(engine::Object& coin) {
    if (auto* background = currencyIndicatorBG.ptr(); background && background->onPlay.empty())
        background->restartById("coinHit");
    if (auto* source = cashAS.ptr()) source->playOneShot(sounds().cashCollectingSFX, kCoinSoundVolume);
    coin.setActive(false);
}

}  // namespace NewCarController
