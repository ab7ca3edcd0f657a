#include "ui/menu/MenuScrollSnap.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/PagedView.h"
#include "ui/menu/BottombarButton.h"
#include "ui/menu/ContentScreen.h"

namespace Veltrasko {

void MenuScrollSnap::OnCreate() {
    if (!pagedView) pagedView = GetComponent<engine::PagedView>();
}

void MenuScrollSnap::OnStart() { BuildBottombar(); }

void MenuScrollSnap::OnEnable() {
    if (pagedView) listening.Add(pagedView->onPageChanged.AddListener([this](int page) { SelectButton(page); }));
}

void MenuScrollSnap::OnDisable() { listening.DisconnectAll(); }

int MenuScrollSnap::CurrentScreen() const { return pagedView ? pagedView->CurrentPage() : 0; }

void MenuScrollSnap::BuildBottombar() {
    if (!BottombarButtons.empty() || !paginationContainer) return;
    if (!pagedView || !pagedView->content) {
        engine::Log::Error("[MenuScrollSnap] The paged view or its content is missing");
        return;
    }
    if (!buttonTemplate.IsValid()) {
        engine::Log::Error("[MenuScrollSnap] There is no bottom-bar button template");
        return;
    }
    engine::Transform& pages = pagedView->content->GetSceneObject().GetTransform();
    for (int i = 0, n = pages.ChildCount(); i < n; ++i) {
        engine::SceneObject& page = pages.GetChild(i)->GetSceneObject();
        if (!page.ActiveSelf()) continue;  // the view counts active pages only
        engine::SceneObject* made = engine::Instantiate(buttonTemplate, paginationContainer.Get());
        BottombarButton* button = made ? made->GetComponent<BottombarButton>() : nullptr;
        if (!button) {
            engine::Log::Error("[MenuScrollSnap] The bottom-bar button template has no BottombarButton");
            BottombarButtons.emplace_back();
            continue;
        }
        const ContentScreen* screen = page.GetComponent<ContentScreen>();
        if (screen) {
            button->Setup(std::string(ScreenIDName(screen->screenID)), screen->screenIcon, screen->locked);
        } else {
            engine::Log::Warning("[MenuScrollSnap] The page " + page.name + " has no ContentScreen");
            button->Setup(page.name, "");
        }
        BottombarButtons.emplace_back(button);
        const int index = static_cast<int>(BottombarButtons.size()) - 1;
        if (auto* click = made->GetComponent<engine::Button>()) {
            buttonClicks.Add(click->onClick.AddListener([this, index] { GoToScreen(index); }));
        }
    }
    const int start = BottombarButtons.empty()
                          ? 0
                          : std::clamp(pagedView->startingScreen, 0, static_cast<int>(BottombarButtons.size()) - 1);
    SelectButton(start);
}

void MenuScrollSnap::GoToScreen(int page) {
    if (!pagedView) return;
    pagedView->GoToPage(page);
    // A page the view is on already raises no page change; the selection still follows it.
    SelectButton(pagedView->CurrentPage());
}

void MenuScrollSnap::SelectButton(int page) {
    if (!paginationContainer) return;
    for (int i = 0, n = static_cast<int>(BottombarButtons.size()); i < n; ++i) {
        if (i != page && BottombarButtons[i]) BottombarButtons[i]->SetButtonDisable();
    }
    if (page >= 0 && page < static_cast<int>(BottombarButtons.size()) && BottombarButtons[page]) {
        BottombarButtons[page]->SetButtonActive(minWidth, selectedColor);
    }
}

}  // namespace Veltrasko
