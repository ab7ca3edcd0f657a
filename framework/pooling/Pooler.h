#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace Veltrasko {

// A fixed ring of copies per type: handing one out activates the oldest and puts it last, so
// copies are reused in turn even while still in use. Copies destroyed elsewhere are skipped.
class Pooler : public engine::Component {
public:
    struct Item {
        std::string type;
        engine::Template objectTemplate;
        int size = 0;
    };

    // ---- Settings ----------------------------------------------------------
    // Read in OnStart: `size` copies of each template, queued under its type.
    std::vector<Item> items;

    // ---- State -------------------------------------------------------------
    std::map<std::string, std::deque<engine::Handle<engine::SceneObject>>> itemDictionary;
    // The copy handed out last.
    engine::Handle<engine::SceneObject> poolItem;

    // The living Pooler registered by its OnCreate, or null.
    static Pooler* Instance() { return instance.Get(); }

    // ---- Handing out -------------------------------------------------------
    // The head of the type's queue, activated and moved to the tail; null (warning) for an unknown
    // type, null for a type without copies.
    engine::SceneObject* GetItemFromPool(const std::string& type);
    // Living copies of the type; 0 for an unknown type.
    int GetItemSizeFromPool(const std::string& type);
    // Deactivates every copy and puts it back under the Pooler with identity local values.
    void ReAttach();

    // ---- Lifecycle ---------------------------------------------------------
    void OnCreate() override;
    void OnStart() override;

private:
    static void DropDestroyed(std::deque<engine::Handle<engine::SceneObject>>& queue);

    static inline engine::Handle<Pooler> instance;
};

}  // namespace Veltrasko
