#!/usr/bin/env python3
"""Plays one real drag in the game's window under a private X server.

Runs level 1 with a fixed seed, presses on the stickman waiting at spawn point 0
with xdotool, drags it between the two queue members of its colour and lets go,
and checks from the game's own dump that a move was spent and the run of three
popped. Then it loses the level with the developer key while another stickman is
held over the queue, lets go there, drags a third one into the queue, and checks
that neither changed the queue or the moves; then it quits with Escape.
Usage: drag_into_queue.py POPLINE_BINARY ARTEFACT_DIR
"""
import json
import sys
import time

from e2e_support import GameUnderXvfb, fail, skip_without_tools, wait_for

SEED = "7"


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    binary, artefacts = sys.argv[1], sys.argv[2]
    skip_without_tools()
    with GameUnderXvfb(binary, ["--seed", SEED, "--level", "1", "--dev"], artefacts) as game:
        # The level stands once the spawned stickmen are on their pads and nothing moves.
        before = game.fresh_state()
        while before["time"] < 1.5 or before["busy"]:
            time.sleep(0.1)
            before = game.fresh_state()

        spawn = [entry for entry in before["spawn"] if entry["index"] == 0]
        if not spawn:
            fail("no stickman waits at spawn point 0: %s" % json.dumps(before["spawn"]))
        colour = spawn[0]["color"]
        queue = before["queue"]
        pairs = [i for i in range(len(queue) - 1) if queue[i] == colour and queue[i + 1] == colour]
        if not pairs:
            fail("seed %s no longer gives a %s pair in the queue %s" % (SEED, colour, queue))
        first, second = before["queueSlots"][pairs[0]]["window"], before["queueSlots"][pairs[0] + 1]["window"]
        start = spawn[0]["window"]
        end = [(first[0] + second[0]) / 2, (first[1] + second[1]) / 2]
        game.screenshot("at-rest.png")

        game.move(start)
        game.advance(2)
        game.xdo("mousedown", "1")
        game.advance(2)
        steps = 12
        for step in range(1, steps + 1):
            t = step / steps
            game.move([start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t])
            game.advance(1)
        game.advance(10)
        game.screenshot("held-over-queue.png")
        game.xdo("mouseup", "1")
        # The placement walk takes 30 frames; the run pops after it, each member in a burst.
        wait_for(lambda: game.fresh_state()["bursts"] > 0, 30, "the run to pop")
        game.advance(4)
        game.screenshot("run-popping.png")

        # Let the queue come to rest, then quit as a player does.
        settled = game.fresh_state()
        while settled["busy"] or settled["time"] < before["time"] + 3.0:
            time.sleep(0.1)
            settled = game.fresh_state()
        game.screenshot("after-drag.png")
        print("e2e: before: moves %d, queue %s" % (before["movesLeft"], before["queue"]))
        print("e2e: after:  moves %d, queue %s" % (settled["movesLeft"], settled["queue"]))
        if settled["movesLeft"] != before["movesLeft"] - 1:
            fail("the move counter went from %d to %d" % (before["movesLeft"], settled["movesLeft"]))
        expected = queue[:pairs[0]] + queue[pairs[0] + 2:]
        if settled["queue"] != expected:
            fail("the %s run did not pop: the queue is %s, not %s" % (colour, settled["queue"], expected))
        print("e2e: PASS: the drag cost one move and popped the %s run" % colour, flush=True)

        # The result arrives while a stickman is held over the queue, then a second drag follows:
        # the decided board takes neither.
        waiting = sorted(settled["spawn"], key=lambda entry: entry["index"])
        if len(waiting) < 2 or len(settled["queueSlots"]) < 2:
            fail("too little left to drag after the first drop: %s" % json.dumps(settled["spawn"]))
        slots = settled["queueSlots"]
        gap = [(slots[0]["window"][0] + slots[1]["window"][0]) / 2, (slots[0]["window"][1] + slots[1]["window"][1]) / 2]
        drag(game, waiting[0]["window"], gap, before_release=lambda: lose(game))
        decided = game.fresh_state()
        if decided["result"] != "failed":
            fail("the developer key did not lose the level: the result is %s" % decided["result"])
        drag(game, waiting[1]["window"], gap)
        game.advance(40)
        game.screenshot("after-result-drags.png")
        late = game.fresh_state()
        print("e2e: after the result: moves %d, queue %s" % (late["movesLeft"], late["queue"]))
        if late["movesLeft"] != settled["movesLeft"] or late["queue"] != settled["queue"]:
            fail("a drag after the result changed the board: moves %d -> %d, queue %s -> %s" %
                 (settled["movesLeft"], late["movesLeft"], settled["queue"], late["queue"]))
        print("e2e: PASS: after the result neither drag changed the queue or the moves", flush=True)

        game.key("Escape")
        code = game.wait_exit()
        if code != 0:
            fail("the game exited with %d (see %s)" % (code, game.log_path))
        after = game.state()
        if after is None:
            fail("no state dump at exit")
        if after["movesLeft"] != settled["movesLeft"] or after["queue"] != settled["queue"]:
            fail("the board changed by the exit: moves %d, queue %s" % (after["movesLeft"], after["queue"]))
        return 0


def drag(game, start, end, before_release=None):
    """Presses at start, drags to end in steps and lets go there; before_release runs while held."""
    game.move(start)
    game.advance(2)
    game.xdo("mousedown", "1")
    game.advance(2)
    steps = 8
    for step in range(1, steps + 1):
        t = step / steps
        game.move([start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t])
        game.advance(1)
    game.advance(4)
    if before_release:
        before_release()
    game.xdo("mouseup", "1")
    game.advance(4)


def lose(game):
    """The developer key that loses the level, pressed and released while the mouse is held."""
    game.key("f")
    wait_for(lambda: game.fresh_state()["result"] == "failed", 10, "the result after the developer key")


if __name__ == "__main__":
    sys.exit(main())
