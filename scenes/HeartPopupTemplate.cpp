#include "scenes/HeartPopupTemplate.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/wallet/HeartPopup.h"
#include "flow/wallet/IRewardedAds.h"
#include "framework/popups/PopupCloseButton.h"
#include "scenes/ResultPopupTemplates.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiTheme.h"

namespace Veltrasko {

namespace {}  // namespace

HeartPopup& HeartPopupTemplate::Make(engine::Transform& canvas, std::shared_ptr<IRewardedAds> rewardedAds) {
    ResultPopupTemplates::Frame frame =
        ResultPopupTemplates::MakeFrame(canvas, "HeartPopup", 960, "MORE LIVES", UiTheme::Heart());
    engine::SceneObject& card = *frame.card;

    engine::SceneObject* heart =
        UiBuilder::Element("Heart", &card.GetTransform(), UiBuilder::kTop, {0, -150}, {240, 240});
    auto& heartImage = heart->AddComponent<engine::Image>();
    heartImage.sprite = "topbar_heart";
    heartImage.preserveAspect = true;
    heartImage.SetColor(UiTheme::Heart());
    heartImage.hitTarget = false;
    engine::Text& info =
        UiBuilder::Label(*UiBuilder::Fill("Info", &heart->GetTransform(), 20), "+1", UiTheme::kHeadingSize);
    info.SetColor(UiTheme::OnAccent());

    // At the maximum a plate says so, under the heart.
    engine::SceneObject* full =
        UiBuilder::Element("ContainerMax", &card.GetTransform(), UiBuilder::kTop, {0, -410}, {420, 90});
    UiBuilder::Panel(*full, UiTheme::Locked(), 45);
    UiBuilder::Label(*UiBuilder::Fill("Caption", &full->GetTransform()), "FULL", UiTheme::kBodySize)
        .SetColor(UiTheme::OnAccent());
    full->SetActive(false);

    engine::Button& get = ResultPopupTemplates::CardButton(card, "ButtonGet", "", 230, UiTheme::Gold());
    engine::SceneObject& getObject = get.GetSceneObject();
    engine::SceneObject* ads =
        UiBuilder::Element("Ads", &getObject.GetTransform(), UiBuilder::kLeft, {50, 0}, {90, 90});
    auto& adsImage = ads->AddComponent<engine::Image>();
    adsImage.sprite = "menu_play";
    adsImage.preserveAspect = true;
    adsImage.SetColor(UiTheme::OnAccent());
    adsImage.hitTarget = false;
    engine::Text& caption = UiBuilder::Label(*UiBuilder::Fill("GetCaption", &getObject.GetTransform(), 160, 0, 30, 0),
                                             "GET A LIFE", UiTheme::kButtonSize);
    caption.SetColor(UiTheme::OnAccent());
    engine::Button& close = ResultPopupTemplates::CardButton(card, "Close", "CLOSE", 50, UiTheme::AccentDark());
    close.GetSceneObject().AddComponent<PopupCloseButton>();

    auto& popup = frame.popup->AddComponent<HeartPopup>();
    ResultPopupTemplates::PopIn(popup, card);
    popup.textHeartInfo = &info;
    popup.containerMax = full;
    popup.buttonGet = &get;
    popup.buttonAds = &adsImage;
    popup.buttonText = &caption;
    popup.rewardedAds = std::move(rewardedAds);
    return popup;
}

}  // namespace Veltrasko
