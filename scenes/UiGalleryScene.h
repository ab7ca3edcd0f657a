#pragma once

namespace engine {
class SceneObject;
}

namespace Veltrasko {

// A screen that shows every widget of the user-interface toolkit on three
// swipeable pages (controls, lists, effects) with a bottom bar, plus a popup
// and a highlight overlay, for looking at the toolkit and for its screenshot.
class UiGalleryScene {
public:
    static constexpr const char* kExplanationPopup = "explanation";

    // Builds the gallery into the current scene with the managers it needs;
    // returns the gallery's canvas object.
    static engine::SceneObject* Build();
};

}  // namespace Veltrasko
