#pragma once

namespace Veltrasko {

// The common base of the game's data records, so an event can carry any of them.
struct BaseModel {
    BaseModel() = default;
    BaseModel(const BaseModel&) = default;
    BaseModel(BaseModel&&) = default;
    BaseModel& operator=(const BaseModel&) = default;
    BaseModel& operator=(BaseModel&&) = default;
    virtual ~BaseModel() = default;
};

}  // namespace Veltrasko
