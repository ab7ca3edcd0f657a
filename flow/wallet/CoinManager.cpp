#include "flow/wallet/CoinManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/UiTransform.h"
#include "engine/runtime/Engine.h"
#include "engine/services/IRandom.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticleEffect.h"
#include "engine/ui/UiTweens.h"
#include "flow/wallet/GameManager.h"
#include "flow/wallet/WalletEvents.h"
#include "framework/Logger.h"
#include "framework/Sounds.h"

namespace Veltrasko {

namespace {
constexpr const char* kLogTag = "CoinManager";
constexpr float kPlainCoinSize = 72.0f;
}  // namespace

// ---- Balance ----------------------------------------------------------------------------------

void CoinManager::AddCoin(int amount) {
    const std::int64_t wanted = static_cast<std::int64_t>(coinCounter) + amount;
    if (wanted < 0) {
        Logger::LogWarning(kLogTag, "Cannot spend " + std::to_string(-static_cast<std::int64_t>(amount)) +
                                        " coins of " + std::to_string(coinCounter) + "; the balance stays at 0.");
    }
    coinCounter = static_cast<int>(std::clamp<std::int64_t>(wanted, 0, INT_MAX));
    if (GameManager::Exists()) GameManager::Instance()->SetNumCoins2(coinCounter);
}

void CoinManager::SetCoinCounter(int amount) { SetCoinText(fakeCoinCounter + amount); }

void CoinManager::SetCoinText(int amount) {
    PublishSetTextCoin(amount);
    if (engine::Text* text = coinCountTxt.Get())
        text->text = GameManager::AbbreviateNumber2(static_cast<float>(amount));
    fakeCoinCounter = amount;
}

// ---- Catch-up flight ------------------------------------------------------------------------

int CoinManager::CoinsFlying() const { return static_cast<int>(std::count(flying.begin(), flying.end(), true)); }

void CoinManager::PlayAddCoinAnimation() {
    int pending = coinCounter - fakeCoinCounter - coinsInFlight;
    if (pending <= 0) return;
    const int most = std::max(coinCount, 0);
    if (pending > most) {
        SetCoinText(fakeCoinCounter + pending - most);
        pending = most;
    }
    std::vector<int> images;
    for (int i = 0; i < static_cast<int>(coins.size()) && static_cast<int>(images.size()) < pending; ++i) {
        if (!flying[static_cast<std::size_t>(i)] && coins[static_cast<std::size_t>(i)]) images.push_back(i);
    }
    if (images.empty() || !IsActiveAndEnabled()) {
        SetCoinText(fakeCoinCounter + pending);
        return;
    }
    // pending over the coins: the first ones carry one more when it does not divide evenly.
    const int count = static_cast<int>(images.size());
    std::vector<int> shares(images.size(), pending / count);
    for (int k = 0; k < pending % count; ++k) ++shares[static_cast<std::size_t>(k)];
    for (int image : images) flying[static_cast<std::size_t>(image)] = true;
    coinsInFlight += pending;

    glm::vec3 destination(0.0f);
    if (engine::Transform* target = coinImg.Get()) destination = target->Position();
    StartRoutine(Fly(std::move(images), std::move(shares), destination));
}

engine::Routine CoinManager::Fly(std::vector<int> images, std::vector<int> shares, glm::vec3 destination) {
    engine::IRandom& random = engine::Engine::Current().EffectsRandom();
    Sounds::Play(kRewardSound);
    for (std::size_t k = 0; k < images.size(); ++k) {
        engine::Image* coin = coins[static_cast<std::size_t>(images[k])].Get();
        if (coin) {
            startPos.x += random.Range(-startPosRadius, startPosRadius);
            startPos.y = -startPosY + random.Range(-startPosRadius, startPosRadius);
            if (engine::UiTransform* rect = coin->GetUiTransform()) rect->SetAnchoredPosition({startPos.x, startPos.y});
            engine::UiTweens::Color(*coin, engine::Color::White(), kFadeIn)->SetEase(engine::Ease::Linear);
        }
        co_await engine::Wait(kBetweenCoins);
        StartRoutine(Land(images[k], shares[k]));
        if (coin)
            engine::Tweens::Move(coin->GetTransform(), destination, kMove)
                ->SetDelay(kMoveDelay)
                ->SetEase(engine::Ease::Linear);
    }
}

engine::Routine CoinManager::Land(int image, int share) {
    co_await engine::Wait(kUntilLanded);
    if (engine::Image* coin = coins[static_cast<std::size_t>(image)].Get()) {
        // On the icon, whatever frame the move would end in.
        engine::Tweens::Kill(coin, true);
        engine::Tweens::Kill(&coin->GetTransform(), true);
        coin->SetColor(alphaZeroWhite);
    }
    engine::Transform* pulsed = coinContainer.Get();
    if (pulsed) {
        engine::Tweens::Kill(pulsed);
        engine::Tweens::Scale(*pulsed, kPulseScale, kPulseHalf);
    }
    co_await engine::Wait(kPulseHalf);
    if (engine::UiParticleEffect* effect = coinContainerEffect.Get()) effect->Play();
    if ((pulsed = coinContainer.Get())) engine::Tweens::Scale(*pulsed, 1.0f, kPulseHalf);
    flying[static_cast<std::size_t>(image)] = false;
    coinsInFlight -= share;
    // Never past the balance, should someone have shown more meanwhile.
    SetCoinText(std::min(fakeCoinCounter + share, std::max(coinCounter, fakeCoinCounter)));
    Sounds::Play(kCoinSound);
}

// ---- Lifecycle ------------------------------------------------------------------------------

engine::Image* CoinManager::MakeCoin(int index) {
    engine::Transform* parent = topbarContainer.Get();
    if (!parent) parent = &GetTransform();
    engine::SceneObject* object = nullptr;
    if (coinTemplate.IsValid()) {
        object = engine::Instantiate(coinTemplate, parent);
    } else {
        object = engine::SceneObject::CreateUI("Coin " + std::to_string(index), parent);
        auto& image = object->AddComponent<engine::Image>();
        image.shape = engine::ImageShape::RoundedRect;
        image.cornerRadius = kPlainCoinSize / 2.0f;
        object->GetUiTransform()->SetSizeDelta({kPlainCoinSize, kPlainCoinSize});
    }
    if (!object) return nullptr;
    engine::Image* image = object->GetComponent<engine::Image>();
    if (!image) {
        Logger::LogWarning(kLogTag, "The coin template has no image at its root.");
        return nullptr;
    }
    if (engine::UiTransform* rect = object->GetUiTransform()) rect->SetAnchoredPosition({0.0f, 0.0f});
    object->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    image->hitTarget = false;
    image->SetColor(alphaZeroWhite);
    return image;
}

void CoinManager::OnStart() {
    alphaZeroWhite = alphaZeroWhite.WithAlpha(0.0f);
    startPos = glm::vec3(0.0f);
    coins.clear();
    for (int i = 0; i < coinCount; ++i) coins.emplace_back(MakeCoin(i));
    flying.assign(coins.size(), false);
}

void CoinManager::OnDisable() {
    if (coinsInFlight == 0) return;
    for (std::size_t i = 0; i < coins.size(); ++i) {
        if (!flying[i]) continue;
        flying[i] = false;
        if (engine::Image* coin = coins[i].Get()) coin->SetColor(alphaZeroWhite);
    }
    const int landing = coinsInFlight;
    coinsInFlight = 0;
    SetCoinText(std::min(fakeCoinCounter + landing, std::max(coinCounter, fakeCoinCounter)));
}

}  // namespace Veltrasko
