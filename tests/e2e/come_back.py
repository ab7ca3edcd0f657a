#!/usr/bin/env python3
"""The reasons to come back, played in the real window under a private X server.

A new player checks the leaderboard, wins the tutorial level and finds their row risen. Their save
then gets the coins and the level a few more wins would give; the next run shows the Challenge
screen with the first challenge on sale, buys it, plays it to its result and comes home; spins the
prize wheel for coins and closes the prize popup with Escape, and the prize is paid. A last run
finds the challenge, the balance, the diamonds and the rank kept.
Usage: come_back.py POPLINE_BINARY ARTEFACT_DIR
"""
import sys

from e2e_support import GameUnderXvfb, edit_save, fail, skip_without_tools
from game_loop import SEED, at_rest, between, head, drag, in_menu, lose, popup_open, spawn_point, tap_control, until

COINS_GIVEN = 150
LEVELS_GIVEN = 2  # the first challenge goes on sale at level 3


def home(game):
    return until(game, lambda s: s["scene"] == "MainScene" and in_menu(s), 60, "the home menu")


def tab(game, index, seconds=60):
    tap_control(game, "BarButton", index=index)
    game.advance(seconds)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    binary, artefacts = sys.argv[1], sys.argv[2]
    skip_without_tools()

    # A new player: the board, a win, the board again.
    with GameUnderXvfb(binary, ["--seed", SEED], artefacts) as game:
        state = home(game)
        first_rank = state["leaderboardRank"]
        tab(game, 2)
        game.screenshot("leaderboard-new-player.png")
        tab(game, 1, 30)
        tap_control(game, "PlayButton")
        for spawn, where in [(0, lambda s: between(s, 2, 3)), (1, head), (2, head)]:
            state = at_rest(game)
            drag(game, spawn_point(state, spawn)["window"], where(state))
        until(game, popup_open("level_completed"), 60, "the completed popup")
        game.advance(30)
        tap_control(game, "Claim")
        until(game, lambda s: s.get("level") == 2 and s.get("queueLength", 0) > 0, 60, "the next level")
        at_rest(game)
        tap_control(game, "Gear")
        game.advance(40)
        tap_control(game, "HomeButton")
        until(game, popup_open("level_quit"), 20, "the quit popup")
        game.advance(20)
        tap_control(game, "Leave")
        state = home(game)
        tab(game, 2, 240)  # the rise plays once the screen is chosen
        game.screenshot("leaderboard-after-a-win.png")
        state = game.fresh_state()
        if not state["leaderboardRank"] < first_rank:
            fail("the rank went from %d to %d after a win" % (first_rank, state["leaderboardRank"]))
        risen_rank = state["leaderboardRank"]
        game.close_cleanly("first")

    # What a few more wins would have given.
    def give(save):
        save["game_manager"]["num_coins2"] = COINS_GIVEN
        save["level_manager"]["level_index_total"] = LEVELS_GIVEN
        save["level_manager"]["level_index"] = LEVELS_GIVEN
    edit_save(artefacts, give)

    with GameUnderXvfb(binary, ["--seed", SEED], artefacts, new_player=False) as game:
        state = until(game, lambda s: s["scene"] == "MainScene" and s.get("coins") == COINS_GIVEN, 60,
                      "the game scene with the coins given")
        game.advance(60)
        state = game.fresh_state()
        if "challenge_unlock" in state["openPopups"]:
            game.screenshot("challenge-unlock-popup.png")
            tap_control(game, "ButtonAction")  # SHOW ME: to the Challenge screen
            game.advance(60)
        else:
            tab(game, 0)
        game.screenshot("challenges-on-sale.png")
        tap_control(game, "ButtonAction")  # buy: the first challenge is on sale at level 3
        state = until(game, lambda s: s["challenges"][0] == "New", 20, "the challenge to be bought")
        if state["coins"] >= COINS_GIVEN:
            fail("buying the challenge cost nothing: %d coins" % state["coins"])
        after_purchase = state["coins"]
        game.advance(30)
        tap_control(game, "ButtonAction")  # play
        state = until(game, lambda s: s.get("queueLength", 0) > 0 and not s["openPopups"], 30, "the challenge level")
        at_rest(game)
        game.screenshot("challenge-level.png")
        lose(game)
        until(game, popup_open("level_failed"), 60, "the failed popup")
        game.advance(30)
        tap_control(game, "TryAgain")  # reads CONTINUE for a challenge, and leads home
        state = home(game)
        if state["challenges"][0] != "Failed":
            fail("the lost challenge is %s, not Failed" % state["challenges"][0])

        # The prize wheel, paid with coins; its prize popup closed with Escape.
        tab(game, 1, 30)
        tap_control(game, "SpinnerButton")
        until(game, popup_open("spinner"), 20, "the prize wheel")
        game.advance(30)
        before = game.fresh_state()
        tap_control(game, "SpinCoins")
        game.advance(90)
        game.screenshot("prize-wheel-turning.png")
        state = until(game, popup_open("spinnerPrize"), 60, "the prize popup")
        game.advance(40)
        game.screenshot("prize-wheel-prize.png")
        game.key("Escape")
        state = until(game, lambda s: not s["openPopups"], 20, "the popups to close")
        state = until(game, lambda s: s["coinsShown"] == s["coins"], 20, "the coins to land")
        won_coins = state["coins"] - (before["coins"] - 20)
        won_diamonds = state["diamonds"] - before["diamonds"]
        if won_coins <= 0 and won_diamonds <= 0:
            fail("the prize was not paid: coins %d -> %d, diamonds %d -> %d" %
                 (before["coins"], state["coins"], before["diamonds"], state["diamonds"]))
        kept = state
        game.close_cleanly("second")

    with GameUnderXvfb(binary, ["--seed", SEED], artefacts, new_player=False) as game:
        state = home(game)
        for key in ("coins", "diamonds", "leaderboardRank", "challenges"):
            if state[key] != kept[key]:
                fail("after a restart %s is %s, not %s" % (key, state[key], kept[key]))
        if state["leaderboardRank"] > risen_rank:
            fail("the rank fell back after a restart")
        game.close()
        game.wait_exit()
    print("e2e: PASS: the board rose after a win; a challenge bought, played and lost; the wheel paid %d coins "
          "and %d diamonds through Escape; all of it kept across a restart" % (won_coins, won_diamonds), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
