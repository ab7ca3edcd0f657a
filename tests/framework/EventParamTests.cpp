#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/EventParam.h"

using Veltrasko::BaseModel;
using Veltrasko::EventParam;

namespace {

// Adds nothing to its base: the cases need just a model that is not null and a type to pass to
// typeid.
struct SampleModel : BaseModel {};

// What a listener can read off a payload, in one comparable value.
struct Slots {
    bool model = false;
    int32_t paramInt = 0;
    float paramFloat = 0.0f;
    std::optional<std::string> paramStr;
    const std::type_info* paramType = nullptr;
    bool paramBool = false;
    bool paramDictionary = false;
    std::optional<size_t> vectorCount;
    std::optional<size_t> componentCount;
    bool payload = false;
    int32_t color = 0;

    // Being defaulted, it takes in a new field by itself, but that field still has to be filled in
    // Read and printed below.
    bool operator==(const Slots&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Slots& s) {
    return out << "{model " << s.model << ", int " << s.paramInt << ", float " << s.paramFloat << ", str "
               << (s.paramStr ? '"' + *s.paramStr + '"' : std::string("none")) << ", type "
               << (s.paramType ? s.paramType->name() : "none") << ", bool " << s.paramBool << ", dict "
               << s.paramDictionary << ", vectors " << (s.vectorCount ? std::to_string(*s.vectorCount) : "none")
               << ", components " << (s.componentCount ? std::to_string(*s.componentCount) : "none") << ", payload "
               << s.payload << ", colour " << s.color << "}";
}

Slots Read(const EventParam& p) {
    Slots s;
    s.model = p.model != nullptr;
    s.paramInt = p.paramInt;
    s.paramFloat = p.paramFloat;
    s.paramStr = p.paramStr;
    s.paramType = p.paramType;
    s.paramBool = p.paramBool;
    s.paramDictionary = p.paramDictionary != nullptr;
    if (p.vectorList) s.vectorCount = p.vectorList->size();
    if (p.componentList) s.componentCount = p.componentList->size();
    s.payload = p.paramPayload.has_value();
    s.color = p.paramColor;
    return s;
}

struct ConstructorCase {
    std::string name;
    std::function<EventParam()> make;
    Slots expected;
};

std::ostream& operator<<(std::ostream& out, const ConstructorCase& c) { return out << c.name; }

// Starts from all defaults, so a table entry names only the slots that it expects to differ.
Slots With(std::function<void(Slots&)> set) {
    Slots s;
    set(s);
    return s;
}

const std::vector<ConstructorCase> kConstructorCases = {
    {"no arguments: every slot empty, no string", [] { return EventParam(); }, Slots{}},
    {"dictionary only", [] { return EventParam(std::make_shared<EventParam::Dictionary>()); },
     With([](Slots& s) { s.paramDictionary = true; })},
    {"all-fields form with its defaults: an empty string, colour 0", [] { return EventParam(nullptr, {}); },
     With([](Slots& s) { s.paramStr = ""; })},
    {"all-fields form, number and string as a level start sends them",
     [] { return EventParam(nullptr, {}, 12, 0.0f, ""); }, With([](Slots& s) {
         s.paramInt = 12;
         s.paramStr = "";
     })},
    {"all-fields form, no string when asked", [] { return EventParam(nullptr, {}, 0, 0.0f, std::nullopt); }, Slots{}},
    {"all-fields form, every slot in its place",
     [] {
         return EventParam(std::make_shared<SampleModel>(), {}, -3, 2.5f, "Challenge", &typeid(SampleModel),
                           std::make_shared<EventParam::Dictionary>(), std::vector<glm::vec3>(2), true,
                           EventParam::ComponentHandle(), EventParam::ComponentList(3), std::any(SampleModel()));
     },
     With([](Slots& s) {
         s.model = true;
         s.paramInt = -3;
         s.paramFloat = 2.5f;
         s.paramStr = "Challenge";
         s.paramType = &typeid(SampleModel);
         s.paramDictionary = true;
         s.vectorCount = 2;
         s.paramBool = true;
         s.componentCount = 3;
         s.payload = true;
     })},
};

class EventParamConstructorTest : public ::testing::TestWithParam<ConstructorCase> {};

TEST_P(EventParamConstructorTest, FillsOnlyTheSlotsItIsGiven) {
    const EventParam param = GetParam().make();
    EXPECT_EQ(Read(param), GetParam().expected);
    EXPECT_FALSE(param.paramObj);
    EXPECT_FALSE(param.paramComponent);
}

INSTANTIATE_TEST_SUITE_P(Forms, EventParamConstructorTest, ::testing::ValuesIn(kConstructorCases));

}  // namespace
