#!/usr/bin/env python3
"""Advertisements, played in the real window under a private X server.

The game runs on a copy of the content whose first interstitial is due a few seconds after start
and whose stand-in cards count down quickly. The tutorial level is played slowly, so that the
interstitial falls due during play: no card may come up before the result; then it shows over
the completed popup, closes with its close button and the popup claims. The next level is lost;
KEEP PLAYING shows a rewarded card, which grants and closes, and the level goes on with five
moves. A second run starts with hearts below the maximum: the heart popup's get button shows a
rewarded card that gives exactly one heart.
Usage: ads.py POPLINE_BINARY ARTEFACT_DIR
"""
import json
import os
import shutil
import sys

from e2e_support import GameUnderXvfb, edit_save, fail, skip_without_tools, wait_for
from game_loop import SEED, at_rest, between, drag, head, in_menu, lose, popup_open, spawn_point, tap_control, until

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
FIRST_INTERSTITIAL_SECONDS = 8
CARD_SECONDS = 2
CONTINUE_MOVES = 5
HEARTS_GIVEN = 2
DUE_DURING_PLAY = "an interstitial is due; it waits until play stops"


def write_settings(content, name, changes):
    path = os.path.join(content, "settings", name)
    with open(path) as stream:
        settings = json.load(stream)
    settings.update(changes)
    with open(path, "w") as stream:
        json.dump(settings, stream, indent=2)


def full_screen_cards(state):
    return [card for card in state["adCards"] if card != "banner"]


def log_says(game, line):
    with open(game.log_path, errors="replace") as stream:
        return line in stream.read()


def close_card(game):
    """Taps the close button of the card on screen: the last one made, above any popup's."""
    state = until(game, lambda s: any(c["name"] == "Close" for c in s["controls"]), 30, "a card's close button")
    game.tap([c for c in state["controls"] if c["name"] == "Close"][-1]["window"])


def rewarded_round(game, what, shot):
    """A rewarded card comes up, and closes by itself once its countdown has run out."""
    until(game, lambda s: "rewarded" in s["adCards"], 30, "the rewarded card for " + what)
    game.advance(10)
    game.screenshot(shot)
    return until(game, lambda s: "rewarded" not in s["adCards"], 30, "the rewarded card for %s to close" % what)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    binary, artefacts = sys.argv[1], sys.argv[2]
    skip_without_tools()
    content = os.path.join(artefacts, "content")
    shutil.rmtree(content, ignore_errors=True)
    shutil.copytree(CONTENT, content)
    write_settings(content, "VtrAdsSettings.json",
                   {"firstInterstitialOffsetSeconds": FIRST_INTERSTITIAL_SECONDS, "interstitialIntervalSeconds": 600})
    write_settings(content, "StandInAdSettings.json",
                   {"interstitialCountdownSeconds": CARD_SECONDS, "rewardedCountdownSeconds": CARD_SECONDS,
                    "loadDelaySeconds": 0.5, "failToLoad": False, "closeBeforeGrant": False})
    arguments = ["--seed", SEED, "--content-dir", content]

    with GameUnderXvfb(binary, arguments, artefacts) as game:
        until(game, lambda s: s["scene"] == "MainScene" and in_menu(s), 60, "the home menu")
        tap_control(game, "PlayButton")

        # The tutorial level, its last drop held back until the interstitial has fallen due.
        plan = [(0, lambda s: between(s, 2, 3)), (1, head)]
        for spawn, where in plan:
            state = at_rest(game)
            if full_screen_cards(state):
                fail("an advertisement came up during play: %s" % state["adCards"])
            drag(game, spawn_point(state, spawn)["window"], where(state))

        def due_and_clear(state):
            if full_screen_cards(state):
                fail("an advertisement came up during play: %s" % state["adCards"])
            return log_says(game, DUE_DURING_PLAY)
        until(game, due_and_clear, 60, "the interstitial to fall due during play")
        # Long enough for a card asked for now to have loaded and come up.
        for _ in range(6):
            game.advance(20)
            state = game.fresh_state()
            if full_screen_cards(state) or state["result"] != "playing":
                fail("the level did not play on clear of advertisements: cards %s, result %s" %
                     (state["adCards"], state["result"]))
        state = at_rest(game)
        drag(game, spawn_point(state, 2)["window"], head(state))

        state = until(game, lambda s: "interstitial" in s["adCards"], 60, "the interstitial after the result")
        if "level_completed" not in state["openPopups"] or state["result"] != "completed":
            fail("the interstitial came up without the completed popup: %s, %s" %
                 (state["openPopups"], state["result"]))
        game.advance(20)
        game.screenshot("interstitial-over-completed.png")
        close_card(game)
        state = until(game, lambda s: "interstitial" not in s["adCards"], 20, "the interstitial to close")
        if "level_completed" not in state["openPopups"]:
            fail("the completed popup went with the interstitial: %s" % state["openPopups"])
        tap_control(game, "Claim")
        until(game, lambda s: s.get("level") == 2 and s.get("queueLength", 0) > 0 and not s["openPopups"], 60,
              "the next level after the claim")

        # Level 2 lost, then played on after a rewarded advertisement.
        lose(game)
        until(game, popup_open("level_failed"), 60, "the failed popup")
        game.advance(30)
        tap_control(game, "KeepPlaying")
        rewarded_round(game, "keep playing", "rewarded-over-failed.png")
        state = until(game, lambda s: not s["openPopups"] and s.get("movesLeft") == CONTINUE_MOVES, 30,
                      "the level to go on with %d moves" % CONTINUE_MOVES)
        state = at_rest(game)
        if state["level"] != 2 or state["result"] != "playing" or state["movesLeft"] != CONTINUE_MOVES:
            fail("the failed level did not go on: level %s, result %s, %s moves" %
                 (state["level"], state["result"], state["movesLeft"]))
        game.screenshot("level-resumed-5-moves.png")
        waiting, queue = state["spawn"][0], state["queue"]
        gaps = [i for i in range(len(queue) - 1) if waiting["color"] not in (queue[i], queue[i + 1])] or [0]
        drag(game, waiting["window"], between(state, gaps[0], gaps[0] + 1))
        until(game, lambda s: s.get("movesLeft") == CONTINUE_MOVES - 1, 30, "the drop to take a move")
        game.close_cleanly("first")

    # Fewer hearts than the maximum; no interstitial due in this run.
    edit_save(artefacts, lambda save: save["game_manager"].update(num_heart=HEARTS_GIVEN))
    write_settings(content, "VtrAdsSettings.json", {"firstInterstitialOffsetSeconds": 600})

    with GameUnderXvfb(binary, arguments, artefacts, new_player=False) as game:
        until(game, lambda s: s["scene"] == "MainScene" and in_menu(s) and "hearts" in s, 60, "the home menu")
        # A refill whose countdown the save had completed lands at start: read the hearts once settled.
        with open(os.path.join(content, "settings", "WalletSettings.json")) as stream:
            most = json.load(stream)["totalHeartCount"]
        settled = []

        def hearts_settled():
            game.advance(30)
            settled.append(game.fresh_state()["hearts"])
            return len(settled) >= 2 and settled[-1] == settled[-2]
        wait_for(hearts_settled, 30, "the hearts to settle")
        before = settled[-1]
        if not HEARTS_GIVEN <= before < most:
            fail("the run starts with %d hearts, not %d to %d" % (before, HEARTS_GIVEN, most - 1))
        tap_control(game, "GetHearts")
        until(game, popup_open("heart_get"), 20, "the heart popup")
        game.advance(30)
        tap_control(game, "ButtonGet")
        rewarded_round(game, "a heart", "rewarded-for-a-heart.png")
        state = until(game, lambda s: "heart_get" not in s["openPopups"], 20, "the heart popup to close")
        game.advance(60)
        state = game.fresh_state()
        if state["hearts"] != before + 1:
            fail("the rewarded advertisement took the hearts from %d to %d, not one more" %
                 (before, state["hearts"]))
        game.close_cleanly("second")
    print("e2e: PASS: the interstitial waited for the result and closed; keep playing went on with %d moves; "
          "a rewarded heart took the hearts from %d to %d" % (CONTINUE_MOVES, before, before + 1), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
