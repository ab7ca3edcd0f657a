#include "framework/EventParam.h"

#include <utility>

#include "engine/core/Component.h"

namespace Veltrasko {

EventParam::EventParam(DictionaryPtr paramDictionary) : paramDictionary(std::move(paramDictionary)) {}

EventParam::EventParam(std::shared_ptr<BaseModel> model, engine::Handle<engine::SceneObject> paramObj, int32_t paramInt,
                       float paramFloat, std::optional<std::string> paramStr, const std::type_info* paramType,
                       DictionaryPtr paramDictionary, std::optional<std::vector<glm::vec3>> vectorList, bool paramBool,
                       ComponentHandle paramComponent, std::optional<ComponentList> componentList,
                       std::any paramPayload)
    : model(std::move(model)),
      paramObj(std::move(paramObj)),
      paramInt(paramInt),
      paramFloat(paramFloat),
      paramStr(std::move(paramStr)),
      paramType(paramType),
      paramBool(paramBool),
      paramDictionary(std::move(paramDictionary)),
      vectorList(std::move(vectorList)),
      paramComponent(std::move(paramComponent)),
      componentList(std::move(componentList)),
      paramPayload(std::move(paramPayload)) {}

}  // namespace Veltrasko
