#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

namespace engine {
class PagedView;
class Transform;
}  // namespace engine

namespace Veltrasko {

class BottombarButton;

// The bottom bar of the home menu's paged view: one BottombarButton per page, in page order,
// made at start under the pagination container. Whenever the view is sent to a page (a tap on the
// bar, a swipe, code) that page's button is the one selected, and only that one.
class MenuScrollSnap : public engine::Component {
public:
    // ---- Set in the scene -----------------------------------------------------------------
    engine::Handle<engine::PagedView> pagedView;  // the one on this object when not set
    engine::Handle<engine::Transform> paginationContainer;
    engine::Template buttonTemplate;  // with a BottombarButton (and a Button) on its root
    float minWidth = 0.0f;            // width of the selected button
    engine::Color selectedColor = engine::Color::White();

    // ---- Built --------------------------------------------------------------------------------
    std::vector<engine::Handle<BottombarButton>> BottombarButtons;

    // Sends the view to the page (clamped) and selects its button.
    void GoToScreen(int page);
    // The page shown, or the one the view is moving to.
    int CurrentScreen() const;
    // Makes the bar's buttons; nothing when they are made already or there is no container.
    void BuildBottombar();

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SelectButton(int page);

    engine::Connections listening;
    engine::Connections buttonClicks;
};

}  // namespace Veltrasko
