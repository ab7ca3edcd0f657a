#include "scenes/UiBuilder.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/Sounds.h"
#include "framework/animation/UIAnimationManager.h"

namespace Veltrasko {

engine::SceneObject* UiBuilder::Element(const std::string& name, engine::Transform* parent, glm::vec2 anchor,
                                        glm::vec2 position, glm::vec2 size) {
    engine::SceneObject* element = engine::SceneObject::CreateUI(name, parent);
    engine::UiTransform* rect = element->GetUiTransform();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return element;
}

engine::SceneObject* UiBuilder::Fill(const std::string& name, engine::Transform* parent, float inset) {
    return Fill(name, parent, inset, inset, inset, inset);
}

engine::SceneObject* UiBuilder::Fill(const std::string& name, engine::Transform* parent, float left, float bottom,
                                     float right, float top) {
    engine::SceneObject* element = engine::SceneObject::CreateUI(name, parent);
    engine::UiTransform* rect = element->GetUiTransform();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
    rect->SetSizeDelta({-(left + right), -(bottom + top)});
    return element;
}

engine::Text& UiBuilder::Label(engine::SceneObject& element, const std::string& text, int size,
                               engine::TextAlignment alignment, bool bold) {
    auto& label = element.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = alignment;
    label.bold = bold;
    return label;
}

engine::Image& UiBuilder::Icon(engine::SceneObject& parent, const std::string& name, const std::string& sprite,
                               float size, const engine::Color& color, glm::vec2 anchor, glm::vec2 offset) {
    engine::SceneObject* icon = Element(name, &parent.GetTransform(), anchor, offset, {size, size});
    auto& image = icon->AddComponent<engine::Image>();
    image.sprite = sprite;
    image.preserveAspect = true;
    image.SetColor(color);
    image.hitTarget = false;
    return image;
}

engine::Image& UiBuilder::Panel(engine::SceneObject& element, const engine::Color& color, float cornerRadius) {
    auto& image = element.AddComponent<engine::Image>();
    image.shape = cornerRadius > 0.0f ? engine::ImageShape::RoundedRect : engine::ImageShape::Solid;
    image.cornerRadius = cornerRadius;
    image.SetColor(color);
    image.hitTarget = false;
    return image;
}

engine::Button& UiBuilder::Button(engine::SceneObject& element, const std::string& caption,
                                  std::function<void()> onClick, const engine::Color& color) {
    // The press pulse scales about the pivot: centred, the button shrinks in place instead of
    // toward the corner it is anchored at. The rectangle stays where the element put it.
    if (engine::UiTransform* rect = element.GetUiTransform()) {
        const glm::vec2 centre{0.5f};
        rect->SetAnchoredPosition(rect->AnchoredPosition() + (centre - rect->Pivot()) * rect->SizeDelta());
        rect->SetPivot(centre);
    }
    engine::Image& plate = Panel(element, color, 36.0f);
    plate.hitTarget = true;
    auto& button = element.AddComponent<engine::Button>();
    if (!caption.empty()) {
        Label(*Fill("Caption", &element.GetTransform()), caption, 44).SetColor(engine::Color::White());
    }
    engine::Transform* pulsed = &element.GetTransform();
    button.onClick.AddPermanentListener([callback = std::move(onClick), pulsed] {
        if (UIAnimationManager* animations = UIAnimationManager::Instance()) {
            animations->AnimationScale(*pulsed, 0.9f, 0.16f, engine::Ease::OutQuad);
        }
        Sounds::Play("click");
        if (callback) callback();
    });
    return button;
}

}  // namespace Veltrasko
