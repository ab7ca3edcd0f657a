#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Veltrasko {

// ---- Shared enumerations -----------------------------------------------------
// The enumerator's name is the text key of each value (popup ids, screen names). The stickman
// colours are the puzzle's (puzzle/content/StickmanColor.h).

enum class LevelType { Normal = 0, Challenge = 1 };

// Only the first value is written out and the rest count up, so level_completed is 2 and
// challenge_unlock is 11. Inserting one in the middle renumbers all that follow and shifts them
// against the name table. Spelling styles are mixed, and the text must match each one as it
// stands.
enum class PopupId {
    settings = 0,
    tutorial,
    level_completed,
    level_failed,
    level_quit,
    feedback,
    explanation,
    heart_get,
    spinner,
    spinnerPrize,
    spinnerNotEnough,
    challenge_unlock
};

// The home menu's screens.
enum class ScreenID { Home = 0, Main, Levels, Game, Themes, Shop, Areas, Settings, Leaderboard, Challenge };

// ---- Names and parsing (exact, case-sensitive; a value without a name reads as "") ----------
std::string_view LevelTypeName(LevelType type);
std::optional<LevelType> ParseLevelType(std::string_view name);
std::string_view PopupIdName(PopupId id);
std::optional<PopupId> ParsePopupId(std::string_view name);
std::string_view ScreenIDName(ScreenID id);
std::optional<ScreenID> ParseScreenID(std::string_view name);

// ---- Event names -------------------------------------------------------------
// Every event name of the bus, grouped by holder; each value is its own name spelled exactly.
// A few names belong to the popup and tutorial managers or are literals at their publishers.
struct GameConstants {
    using LevelType = Veltrasko::LevelType;
    using PopupId = Veltrasko::PopupId;
    using ScreenID = Veltrasko::ScreenID;

    struct GameEvents {
        static constexpr std::string_view COLLECTIBLE_PICKUP = "COLLECTIBLE_PICKUP";
        static constexpr std::string_view POWERUP_SELECTED = "POWERUP_SELECTED";
        static constexpr std::string_view POWERUP_BOUGHT = "POWERUP_BOUGHT";
        static constexpr std::string_view COINS_BOUGHT = "COINS_BOUGHT";
        static constexpr std::string_view LIFE_BOUGHT = "LIFE_BOUGHT";
        static constexpr std::string_view SPIN_EARNED = "SPIN_EARNED";
        static constexpr std::string_view REWARDED_AD_AVAILABLE = "REWARDED_AD_AVAILABLE";
        static constexpr std::string_view WATCH_VIDEO_CLICKED = "WATCH_VIDEO_CLICKED";
        static constexpr std::string_view REWARDED_AD_AWARDED = "REWARDED_AD_AWARDED";
        static constexpr std::string_view REWARDED_AD_CLOSED = "REWARDED_AD_CLOSED";
        static constexpr std::string_view REWARDED_AD_FAILED_TO_LOAD = "REWARDED_AD_FAILED_TO_LOAD";
        static constexpr std::string_view PURCHASE_SUCCESS = "PURCHASE_SUCCESS";
        static constexpr std::string_view SPINNER_OPENED = "SPINNER_OPENED";
        static constexpr std::string_view SPINNER_CLOSED = "SPINNER_CLOSED";
        static constexpr std::string_view OPEN_POPUP = "OPEN_POPUP";
        static constexpr std::string_view SIGNUP_COMPLETED = "SIGNUP_COMPLETED";
        static constexpr std::string_view ACTION_FEEDBACK = "ACTION_FEEDBACK";
        static constexpr std::string_view ELAPSED_TIME_COMPLETED = "ELAPSED_TIME_COMPLETED";
        static constexpr std::string_view CUT_SCENE_SET = "CUT_SCENE_SET";
        // Every name above, in declaration order.
        static constexpr std::array All{COLLECTIBLE_PICKUP,
                                        POWERUP_SELECTED,
                                        POWERUP_BOUGHT,
                                        COINS_BOUGHT,
                                        LIFE_BOUGHT,
                                        SPIN_EARNED,
                                        REWARDED_AD_AVAILABLE,
                                        WATCH_VIDEO_CLICKED,
                                        REWARDED_AD_AWARDED,
                                        REWARDED_AD_CLOSED,
                                        REWARDED_AD_FAILED_TO_LOAD,
                                        PURCHASE_SUCCESS,
                                        SPINNER_OPENED,
                                        SPINNER_CLOSED,
                                        OPEN_POPUP,
                                        SIGNUP_COMPLETED,
                                        ACTION_FEEDBACK,
                                        ELAPSED_TIME_COMPLETED,
                                        CUT_SCENE_SET};
    };

    struct LEVEL_EVENTS {
        static constexpr std::string_view COLLECTIBLE_EARNED = "COLLECTIBLE_EARNED";
        static constexpr std::string_view OBJECTIVE_COMPLETED = "OBJECTIVE_COMPLETED";
        static constexpr std::string_view OBJECTIVE_FAILED = "OBJECTIVE_FAILED";
        static constexpr std::string_view LEVEL_PRE_COMPLETED = "LEVEL_PRE_COMPLETED";
        static constexpr std::string_view SKIP_LEVEL_PRE_COMPLETED = "SKIP_LEVEL_PRE_COMPLETED";
        static constexpr std::string_view ADD_REWARD_COIN = "ADD_REWARD_COIN";
        static constexpr std::string_view LEVEL_COMPLETED = "LEVEL_COMPLETED";
        static constexpr std::string_view LEVEL_FAILED = "LEVEL_FAILED";
        static constexpr std::string_view LEVEL_STARTED = "LEVEL_STARTED";
        static constexpr std::string_view REACHED_EXIT = "REACHED_EXIT";
        static constexpr std::string_view TAPPED = "TAPPED";
        static constexpr std::string_view KEY_COLLECTED = "KEY_COLLECTED";
        static constexpr std::string_view NEW_PATH_CREATED = "NEW_PATH_CREATED";
        static constexpr std::string_view START_TO_DRAW = "START_TO_DRAW";
        static constexpr std::string_view PLAYER_STUCK = "PLAYER_STUCK";
        static constexpr std::string_view BOX_CLICKED = "BOX_CLICKED";
        static constexpr std::string_view UPDATE_COIN_TEXT = "UPDATE_COIN_TEXT";
        static constexpr std::string_view SELECT_STICKMAN = "SELECT_STICKMAN";
        static constexpr std::string_view LEAVE_STICKMAN = "LEAVE_STICKMAN";
        static constexpr std::string_view SORT_PATH_STICKMEN = "SORT_PATH_STICKMEN";
        static constexpr std::string_view CREATE_STICKMEN = "CREATE_STICKMEN";
        // The queue registers with ListenerOrder::First: it frees the dropped stickman's spawn slot
        // before the spawn points check whether all their slots are free to refill them.
        static constexpr std::string_view INSERT_STICKMAN = "INSERT_STICKMAN";
        static constexpr std::string_view CREATE_TARGET_COLOR_GROUP = "CREATE_TARGET_COLOR_GROUP";
        static constexpr std::string_view UPDATE_TARGET_UI = "UPDATE_TARGET_UI";
        static constexpr std::string_view CHECK_ALL_TARGET_COMPLETED = "CHECK_ALL_TARGET_COMPLETED";
        static constexpr std::string_view CHECK_MOVE_COUNT = "CHECK_MOVE_COUNT";
        static constexpr std::string_view CHECK_TUTORIAL = "CHECK_TUTORIAL";
        static constexpr std::string_view PLAY_TUTORIAL = "PLAY_TUTORIAL";
        static constexpr std::string_view PLAY_POOL_ANIM = "PLAY_POOL_ANIM";
        // Every name above, in declaration order.
        static constexpr std::array All{COLLECTIBLE_EARNED,
                                        OBJECTIVE_COMPLETED,
                                        OBJECTIVE_FAILED,
                                        LEVEL_PRE_COMPLETED,
                                        SKIP_LEVEL_PRE_COMPLETED,
                                        ADD_REWARD_COIN,
                                        LEVEL_COMPLETED,
                                        LEVEL_FAILED,
                                        LEVEL_STARTED,
                                        REACHED_EXIT,
                                        TAPPED,
                                        KEY_COLLECTED,
                                        NEW_PATH_CREATED,
                                        START_TO_DRAW,
                                        PLAYER_STUCK,
                                        BOX_CLICKED,
                                        UPDATE_COIN_TEXT,
                                        SELECT_STICKMAN,
                                        LEAVE_STICKMAN,
                                        SORT_PATH_STICKMEN,
                                        CREATE_STICKMEN,
                                        INSERT_STICKMAN,
                                        CREATE_TARGET_COLOR_GROUP,
                                        UPDATE_TARGET_UI,
                                        CHECK_ALL_TARGET_COMPLETED,
                                        CHECK_MOVE_COUNT,
                                        CHECK_TUTORIAL,
                                        PLAY_TUTORIAL,
                                        PLAY_POOL_ANIM};
    };

    struct MENU_EVENTS {
        static constexpr std::string_view ACTION_MENU_CLICKED = "ACTION_MENU_CLICKED";
        static constexpr std::string_view SHOP_CATEGORY_CHANGED = "SHOP_CATEGORY_CHANGED";
        static constexpr std::string_view SHOP_ITEM_SELECTED = "SHOP_ITEM_SELECTED";
        // Every name above, in declaration order.
        static constexpr std::array All{ACTION_MENU_CLICKED, SHOP_CATEGORY_CHANGED, SHOP_ITEM_SELECTED};
    };

    struct MENU_SYSTEM_EVENTS {
        static constexpr std::string_view BOTTOMBAR_NOTIFICATION_COUNT = "BOTTOMBAR_NOTIFICATION_COUNT";
        static constexpr std::string_view LEADERBOARD_ANIMATION = "LEADERBOARD_ANIMATION";
        static constexpr std::string_view CHALLENGE_UNLOCK_CLICKED = "CHALLENGE_UNLOCK_CLICKED";
        static constexpr std::string_view CHALLENGE_PLAY_CLICKED = "CHALLENGE_PLAY_CLICKED";
        static constexpr std::string_view CHALLENGE_STARTED = "CHALLENGE_STARTED";
        static constexpr std::string_view CHALLENGE_COMPLETED = "CHALLENGE_COMPLETED";
        static constexpr std::string_view CHALLENGE_FAILED = "CHALLENGE_FAILED";
        // Every name above, in declaration order.
        static constexpr std::array All{BOTTOMBAR_NOTIFICATION_COUNT,
                                        LEADERBOARD_ANIMATION,
                                        CHALLENGE_UNLOCK_CLICKED,
                                        CHALLENGE_PLAY_CLICKED,
                                        CHALLENGE_STARTED,
                                        CHALLENGE_COMPLETED,
                                        CHALLENGE_FAILED};
    };
};

using GameEvents = GameConstants::GameEvents;
using LEVEL_EVENTS = GameConstants::LEVEL_EVENTS;
using MENU_EVENTS = GameConstants::MENU_EVENTS;
using MENU_SYSTEM_EVENTS = GameConstants::MENU_SYSTEM_EVENTS;

}  // namespace Veltrasko
