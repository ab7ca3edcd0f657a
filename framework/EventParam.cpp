/*
 * Fills event payloads through three constructors, each setting its own slots and leaving the
 * others at the defaults declared in the struct. Shared pointers, strings and lists are taken by
 * value and moved in, so passing a temporary avoids a copy.
 */
#include "framework/EventParam.h"

#include <utility>

namespace Veltrasko {

EventParam::EventParam(DictionaryPtr paramDictionary) : paramDictionary(std::move(paramDictionary)) {}

EventParam::EventParam(StickmanColor paramStickmanColor) : paramStickmanColor(paramStickmanColor) {}

// Within each initialiser the bare name in parentheses is the parameter, which hides the member.
// Initialisers follow the members' declaration order, which differs from the parameter order:
// paramBool comes before paramDictionary here.
EventParam::EventParam(std::shared_ptr<BaseModel> model, engine::Handle<engine::SceneObject> paramObj, int32_t paramInt,
                       float paramFloat, std::optional<std::string> paramStr, const std::type_info* paramType,
                       DictionaryPtr paramDictionary, std::optional<std::vector<glm::vec3>> vectorList,
                       bool paramBool, StickmanHandle paramStickman, std::optional<StickmanList> stickmanList,
                       std::shared_ptr<TargetGroups> paramTargetDictionary)
    : model(std::move(model)),
      paramObj(std::move(paramObj)),
      paramInt(paramInt),
      paramFloat(paramFloat),
      paramStr(std::move(paramStr)),
      paramType(paramType),
      paramBool(paramBool),
      paramDictionary(std::move(paramDictionary)),
      vectorList(std::move(vectorList)),
      paramStickman(std::move(paramStickman)),
      stickmanList(std::move(stickmanList)),
      paramTargetDictionary(std::move(paramTargetDictionary)) {}

}  // namespace Veltrasko
