#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/EventParam.h"

namespace Veltrasko {
class LevelController;
}

// Writes down what a level says while the lab plays it: every publication on
// the bus with the payload fields it sets. (The sounds are read from the
// engine's recording audio service, where the level's sound manager sends them.)
class LabRecorder : public engine::Component {
public:
    // Stickmen are written with their queue index in this queue.
    engine::Handle<Veltrasko::LevelController> queue;

    nlohmann::json events = nlohmann::json::array();
    nlohmann::json results = nlohmann::json::array();
    int dropsPlayed = 0;
    int64_t lastPublicationFrame = -1;

    void Record(std::string_view name, const Veltrasko::EventParam& param);

    nlohmann::json DescribeStickman(const Veltrasko::EventParam::ComponentHandle& slot) const;
};
