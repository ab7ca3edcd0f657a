#!/usr/bin/env python3
"""Plays the game's loop as a new player would, in the real window under a private X server.

Splash -> home menu -> play -> the tutorial level won by its planned drops -> the completed
popup (the reward already in the balance) -> claim, the coins fly -> the next level starts ->
lost on purpose -> try again -> home through the settings column and the quit popup -> the
settings popup -> the window's close button. A second run on the same data folder must show the
progress and the coins kept. Screenshots of every step stay in ARTEFACT_DIR.
Usage: game_loop.py POPLINE_BINARY ARTEFACT_DIR
"""
import sys
import time

from e2e_support import GameUnderXvfb, fail, skip_without_tools, wait_for

SEED = "7"
BEYOND_END = 0.6  # how far past the head a head drop lands, in slot spacings


def until(game, predicate, seconds, what):
    """Fresh dumps until one satisfies the predicate."""
    def check():
        state = game.fresh_state()
        return state if predicate(state) else None
    return wait_for(check, seconds, what)


def at_rest(game, seconds=30):
    """A level whose queue has stopped moving, with stickmen waiting to be dropped."""
    game.advance(10)
    return until(game, lambda s: s.get("queueLength", 0) > 0 and not s["busy"] and s["spawn"], seconds,
                 "the level to come to rest")


def spawn_point(state, index):
    found = [entry for entry in state["spawn"] if entry["index"] == index]
    if not found:
        fail("no stickman waits at spawn point %d: %s" % (index, state["spawn"]))
    return found[0]


def between(state, first, second):
    a, b = state["queueSlots"][first]["window"], state["queueSlots"][second]["window"]
    return [(a[0] + b[0]) / 2, (a[1] + b[1]) / 2]


def head(state):
    a, b = state["queueSlots"][0]["window"], state["queueSlots"][1]["window"]
    return [a[0] + (a[0] - b[0]) * BEYOND_END, a[1] + (a[1] - b[1]) * BEYOND_END]


def drag(game, start, end):
    game.move(start)
    game.advance(2)
    game.xdo("mousedown", "1")
    game.advance(2)
    for step in range(1, 11):
        t = step / 10
        game.move([start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t])
        game.advance(1)
    game.advance(4)
    game.xdo("mouseup", "1")


def popup_open(name):
    return lambda state: name in state["openPopups"]


def tap_control(game, name, index=0, seconds=20):
    """Taps the control of that name once it can be pressed (the index-th of several)."""
    state = until(game, lambda s: len([c for c in s["controls"] if c["name"] == name]) > index, seconds,
                  "a control named " + name)
    point = [c for c in state["controls"] if c["name"] == name][index]["window"]
    game.tap(point)


def in_menu(state):
    return "PlayButton" in [c["name"] for c in state["controls"]] and not state["openPopups"]


def lose(game):
    """Drops every stickman where it makes no run, until the moves are gone."""
    for _ in range(40):
        state = at_rest(game)
        if state["result"] != "playing":
            return state
        waiting = state["spawn"][0]
        colour, queue = waiting["color"], state["queue"]
        gaps = [i for i in range(len(queue) - 1) if queue[i] != colour and queue[i + 1] != colour]
        if not gaps:
            fail("no gap in %s keeps a %s stickman alone" % (queue, colour))
        drag(game, waiting["window"], between(state, gaps[0], gaps[0] + 1))
        game.advance(30)
        state = game.fresh_state()
        if state["result"] == "failed" or "level_failed" in state["openPopups"]:
            return state
    fail("the level was never lost")


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    binary, artefacts = sys.argv[1], sys.argv[2]
    skip_without_tools()
    with GameUnderXvfb(binary, ["--seed", SEED], artefacts) as game:
        state = until(game, lambda s: s["scene"] == "Splash" and s["time"] > 0.5, 30, "the splash")
        game.screenshot("splash.png")
        state = until(game, lambda s: s["scene"] == "MainScene" and in_menu(s), 60, "the home menu")
        game.advance(40)
        game.screenshot("home.png")
        if state["totalLevelIndex"] != 0 or state["coins"] != 0:
            fail("a new player starts with levels and coins: %s" % state)

        # The first level, as its plan solves it.
        tap_control(game, "PlayButton")
        state = at_rest(game)
        game.screenshot("level-1.png")
        plan = [(0, lambda s: between(s, 2, 3)), (1, head), (2, head)]
        for spawn, where in plan:
            state = at_rest(game)
            drag(game, spawn_point(state, spawn)["window"], where(state))
        state = until(game, popup_open("level_completed"), 60, "the completed popup")
        game.advance(30)
        game.screenshot("level-completed.png")
        if state["coins"] <= 0 or state["totalLevelIndex"] != 1:
            fail("the win was not recorded with its reward: %s" % state)
        reward = state["coins"]

        tap_control(game, "Claim")
        game.advance(40)
        game.screenshot("coins-flying.png")
        state = until(game, lambda s: s.get("level") == 2 and s.get("queueLength", 0) > 0, 60, "the next level")
        state = until(game, lambda s: s["coinsShown"] == s["coins"], 20, "the coins to land on the counter")
        if state["coins"] != reward:
            fail("the claim changed the balance from %d to %d: the reward was paid twice" % (reward, state["coins"]))

        # The second level, lost on purpose, then tried again.
        state = lose(game)
        state = until(game, popup_open("level_failed"), 60, "the failed popup")
        game.advance(30)
        game.screenshot("level-failed.png")
        tap_control(game, "TryAgain")
        state = until(game, lambda s: s.get("movesLeft", 0) > 0 and not s["openPopups"], 30, "the level again")
        state = at_rest(game)
        if state["level"] != 2 or state["result"] != "playing" or state["totalLevelIndex"] != 1:
            fail("trying again did not start the same level afresh: %s" % state)

        # Home through the settings column and the quit popup.
        tap_control(game, "Gear")
        game.advance(40)
        game.screenshot("settings-column.png")
        tap_control(game, "HomeButton")
        until(game, popup_open("level_quit"), 20, "the quit popup")
        game.advance(30)
        game.screenshot("level-quit.png")
        tap_control(game, "Leave")
        state = until(game, in_menu, 30, "the home menu again")
        game.advance(30)
        game.screenshot("home-after-level.png")

        # The settings popup from the home menu: music off.
        tap_control(game, "Settings")
        until(game, popup_open("settings"), 20, "the settings popup")
        game.advance(30)
        tap_control(game, "Switch", index=1)
        game.advance(30)
        game.screenshot("settings.png")
        tap_control(game, "Done")
        until(game, in_menu, 20, "the settings popup to close")

        game.close()
        code = game.wait_exit()
        if code != 0:
            fail("the game exited with %d after its window was closed (see %s)" % (code, game.log_path))

    # The same player again: the progress and the coins are kept.
    with GameUnderXvfb(binary, ["--seed", SEED], artefacts, new_player=False) as game:
        state = until(game, lambda s: s["scene"] == "MainScene" and in_menu(s), 60, "the home menu after a restart")
        game.advance(40)
        game.screenshot("home-after-restart.png")
        if state["totalLevelIndex"] != 1 or state["coins"] != reward:
            fail("after a restart the player is at level index %d with %d coins, not 1 with %d" %
                 (state["totalLevelIndex"], state["coins"], reward))
        game.close_cleanly("second")
    print("e2e: PASS: splash, home, a win with its reward, a loss and a retry, home, settings, and all of it "
          "kept across a restart", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
