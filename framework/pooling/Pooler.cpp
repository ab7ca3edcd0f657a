#include "framework/pooling/Pooler.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "framework/Logger.h"

namespace Veltrasko {

// With several Poolers, the one created last is the one Instance() returns.
void Pooler::OnCreate() { instance = this; }

void Pooler::OnStart() {
    for (const Item& item : items) {
        // Items sharing a type add to the same queue. The entry exists even at size 0, so such a
        // type later gives null without the unknown-type warning.
        auto& queue = itemDictionary[item.type];
        for (int i = 0; i < item.size; ++i) {
            engine::SceneObject* object = engine::Instantiate(item.objectTemplate, &GetTransform());
            if (!object) {
                Logger::LogError("Pooler", "OnStart: the template of '" + item.type + "' made no object.");
                break;
            }
            object->SetActive(false);
            queue.emplace_back(object);
        }
    }
}

engine::SceneObject* Pooler::GetItemFromPool(const std::string& type) {
    auto found = itemDictionary.find(type);
    if (found == itemDictionary.end()) {
        Logger::LogWarning("Pooler", "GetItemFromPool: no pool of type " + type + ".");
        return nullptr;
    }
    auto& queue = found->second;
    DropDestroyed(queue);
    if (queue.empty()) return nullptr;
    // Copied, not referenced, since pop_front destroys the front element. From A, B, C this call
    // gives A and leaves B, C, A; the fourth call gives A again.
    engine::Handle<engine::SceneObject> head = queue.front();
    queue.pop_front();
    head->SetActive(true);
    queue.push_back(head);
    poolItem = head;
    return head.Get();
}

int Pooler::GetItemSizeFromPool(const std::string& type) {
    auto found = itemDictionary.find(type);
    if (found == itemDictionary.end()) return 0;
    DropDestroyed(found->second);
    return static_cast<int>(found->second.size());
}

void Pooler::ReAttach() {
    for (auto& [type, queue] : itemDictionary) {
        DropDestroyed(queue);
        for (const auto& copy : queue) {
            copy->SetActive(false);
            engine::Transform& transform = copy->GetTransform();
            transform.SetParent(&GetTransform(), false);
            transform.SetLocalScale(glm::vec3(1.0f));
            transform.SetLocalPosition(glm::vec3(0.0f));
            // The quaternion takes w first, so this is no rotation.
            transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
    }
}

void Pooler::DropDestroyed(std::deque<engine::Handle<engine::SceneObject>>& queue) {
    std::erase_if(queue,
                  [](const engine::Handle<engine::SceneObject>& copy) { return !copy || copy->IsDestroyRequested(); });
}

}  // namespace Veltrasko
