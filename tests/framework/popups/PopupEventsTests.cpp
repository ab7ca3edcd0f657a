#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/SceneObject.h"
#include "framework/EventManager.h"
#include "framework/popups/PopupEvents.h"
#include "framework/popups/PopupManager.h"
#include "support/EngineTest.h"

using Veltrasko::EventManager;
using Veltrasko::EventParam;
using Veltrasko::PopupManager;

namespace {

struct PopupEventCase {
    const char* name;
    std::string_view busName;
    engine::Connection (*listen)(const engine::Trackable*, Veltrasko::PopupIdHandler);
    void (*publish)(const std::string&);
};

class PopupEventsTest : public testing_support::EngineTest {};

TEST_F(PopupEventsTest, OnHearsThePopupIdThatPublishSentUnderTheBusName) {
    EventManager& bus = engine::SceneObject::Create("Events")->AddComponent<EventManager>();
    std::vector<std::string> published;
    bus.SetPublicationObserver([&](std::string_view name, const EventParam& param) {
        published.push_back(std::string(name) + " " + param.paramStr.value_or("<none>"));
    });
    const PopupEventCase cases[] = {
        {"opened", PopupManager::Events::POPUP_OPENED, Veltrasko::OnPopupOpened, Veltrasko::PublishPopupOpened},
        {"closed", PopupManager::Events::POPUP_CLOSED, Veltrasko::OnPopupClosed, Veltrasko::PublishPopupClosed},
    };
    for (const PopupEventCase& c : cases) {
        SCOPED_TRACE(c.name);
        published.clear();
        std::vector<std::string> heard;
        engine::Connection connection = c.listen(nullptr, [&](const std::string& id) { heard.push_back(id); });

        c.publish("level_failed");
        connection.Disconnect();
        c.publish("settings");

        EXPECT_EQ(heard, std::vector<std::string>{"level_failed"});
        EXPECT_EQ(published, (std::vector<std::string>{std::string(c.busName) + " level_failed",
                                                       std::string(c.busName) + " settings"}));
    }
}

}  // namespace
