#include "flow/wallet/CoinContainer.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "flow/wallet/CoinManager.h"
#include "flow/wallet/GameManager.h"
#include "flow/wallet/WalletEvents.h"
#include "puzzle/PuzzleEvents.h"

namespace Veltrasko {

void CoinContainer::Show(int amount) {
    if (engine::Text* text = textCoin.Get()) text->text = GameManager::AbbreviateNumber2(static_cast<float>(amount));
}

void CoinContainer::OnCreate() {
    // A counter made before the wallet wakes hears the balance when the wallet first shows it.
    if (CoinManager::Exists()) Show(CoinManager::Instance()->coinCounter);
}

void CoinContainer::OnEnable() {
    connections.Add(OnSetTextCoin(this, [this](int shown) { Show(shown); }));
    connections.Add(OnUpdateCoinText(this, [this] {
        if (CoinManager* coins = CoinManager::Instance()) Show(coins->coinCounter);
    }));
}

void CoinContainer::OnUpdate() {
    // Developer shortcuts, in a development run only.
    const bool add = engine::Input::DeveloperKeyReleased(kAddKey);
    const bool remove = engine::Input::DeveloperKeyReleased(kRemoveKey);
    if (!add && !remove) return;
    CoinManager* coins = CoinManager::Instance();
    if (!coins) return;
    if (add) {
        coins->AddCoin(kDeveloperCoins);
        coins->SetCoinText(coins->fakeCoinCounter + kDeveloperCoins);
    }
    if (remove) {
        const int taken = std::min(kDeveloperCoins, coins->coinCounter);
        coins->AddCoin(-taken);
        coins->SetCoinText(std::max(coins->fakeCoinCounter - taken, 0));
    }
}

void CoinContainer::OnDisable() { connections.DisconnectAll(); }

}  // namespace Veltrasko
