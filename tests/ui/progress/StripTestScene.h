#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/ColumnLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutSize.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "support/UiTestScene.h"
#include "ui/progress/LevelProgressController.h"
#include "ui/progress/LevelProgressItem.h"
#include "ui/progress/LevelProgressLine.h"

namespace strip_test {

// A level strip as a menu page holds it: a scroll view 1000 high with a column of 150-high
// markers (lines in a column of their own behind them), on a canvas of the reference size.
class StripTest : public ui_test::UiTest {
protected:
    static constexpr float kMarker = 150.0f;
    static constexpr float kViewHeight = 1000.0f;

    static engine::Template MarkerTemplate() {
        return engine::Template(
            "Marker",
            [](engine::SceneObject& root) {
                auto& size = root.AddComponent<engine::LayoutSize>();
                size.minHeight = size.preferredHeight = kMarker;
                auto& item = root.AddComponent<Veltrasko::LevelProgressItem>();
                auto image = [&](const char* name) {
                    engine::SceneObject* object = Place(name, root, {0, 0}, {kMarker, kMarker});
                    object->SetActive(false);
                    return &object->AddComponent<engine::Image>();
                };
                item.imageCompleted = image("Completed");
                item.imageCurr = image("Current");
                item.imageLock = image("Lock");
                item.textLevelNum = &Place("Number", root, {0, 0}, {kMarker, kMarker})->AddComponent<engine::Text>();
            },
            true);
    }

    static engine::Template LineTemplate() {
        return engine::Template(
            "Line",
            [](engine::SceneObject& root) {
                auto& size = root.AddComponent<engine::LayoutSize>();
                size.minHeight = size.preferredHeight = kMarker;
                auto& image = root.AddComponent<engine::Image>();
                image.imageType = engine::ImageType::Filled;
                image.fillMethod = engine::FillMethod::Vertical;
                image.SetFillAmount(0.0f);
                root.AddComponent<Veltrasko::LevelProgressLine>().imageProgress = &image;
            },
            true);
    }

    // The strip under `parent` (a canvas made here when null).
    Veltrasko::LevelProgressController& MakeStrip(engine::SceneObject* parent = nullptr) {
        if (!parent) parent = &MakeCanvas("Menu").GetSceneObject();
        engine::SceneObject* view = Place("Strip", *parent, {40, 400}, {1000, kViewHeight});
        view->AddComponent<engine::Image>();
        engine::SceneObject* viewport = Place("Viewport", *view, {0, 0}, {1000, kViewHeight});
        engine::SceneObject* content = engine::SceneObject::CreateUI("Content", &viewport->GetTransform());
        engine::UiTransform* rect = content->GetUiTransform();
        rect->SetAnchors({0, 1}, {1, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({0, 0});
        auto& column = content->AddComponent<engine::ColumnLayout>();
        column.childForceExpandHeight = false;
        column.fitContentHeight = true;
        engine::SceneObject* lines = engine::SceneObject::CreateUI("Lines", &content->GetTransform());
        lines->AddComponent<engine::LayoutSize>().ignoreLayout = true;
        auto& scroll = view->AddComponent<engine::ScrollView>();
        scroll.content = rect;
        scroll.viewport = viewport->GetUiTransform();
        scroll.horizontal = false;
        auto& strip = view->AddComponent<Veltrasko::LevelProgressController>();
        strip.scrollRect = &scroll;
        strip.contentItem = &content->GetTransform();
        strip.contentLine = &lines->GetTransform();
        strip.itemTemplate = MarkerTemplate();
        strip.lineTemplate = LineTemplate();
        strip.yPosOffset = kViewHeight / 2;
        stripObject = view;
        return strip;
    }

    static Veltrasko::LevelProgressItem& Marker(Veltrasko::LevelProgressController& strip, int position) {
        return *strip.progressItems.at(static_cast<size_t>(position));
    }
    static bool Shown(const engine::Handle<engine::Image>& image) {
        return image && image->GetSceneObject().ActiveSelf();
    }

    engine::SceneObject* stripObject = nullptr;
};

}  // namespace strip_test
