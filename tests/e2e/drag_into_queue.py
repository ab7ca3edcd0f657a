#!/usr/bin/env python3
"""Plays one real drag in the game's window under a private X server.

Starts Xvfb on a random display, runs the game with a state dump, presses on
the stickman waiting at spawn point 0 with xdotool, drags it between the two
queue members of its colour and lets go, then quits with Escape and checks
from the game's own dump that a move was spent and the run of three popped.
Usage: drag_into_queue.py POPLINE_BINARY ARTEFACT_DIR
"""
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import time

SKIP = 77
SEED = "7"


def fail(message):
    print("e2e: FAIL: " + message, flush=True)
    sys.exit(1)


def wait_for(predicate, seconds, what):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.05)
    fail("timed out waiting for " + what)


def read_state(path):
    try:
        with open(path) as stream:
            return json.load(stream)
    except (OSError, ValueError):
        return None


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    binary, artefacts = sys.argv[1], sys.argv[2]
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            print("e2e: SKIP: %s is not installed (apt-get install xvfb xdotool)" % tool, flush=True)
            return SKIP
    os.makedirs(artefacts, exist_ok=True)
    dump = os.path.join(artefacts, "state.json")
    for stale in (dump,):
        if os.path.exists(stale):
            os.remove(stale)

    display = None
    for _ in range(50):
        number = random.randint(100, 899)
        if not os.path.exists("/tmp/.X11-unix/X%d" % number) and not os.path.exists("/tmp/.X%d-lock" % number):
            display = ":%d" % number
            break
    if display is None:
        fail("no free X display number")
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    game = None
    try:
        wait_for(lambda: os.path.exists("/tmp/.X11-unix/X" + display[1:]), 10, "Xvfb on " + display)
        env = dict(os.environ, DISPLAY=display, POPLINE_SOFTWARE_RENDERER="1", SDL_AUDIODRIVER="dummy")
        # The X libraries SDL loads and unloads itself leave small caches that the leak check can no
        # longer attribute; memory errors still abort the game. The unit tests keep the leak check.
        env["LSAN_OPTIONS"] = "detect_leaks=0"
        env["ASAN_OPTIONS"] = os.environ.get("ASAN_OPTIONS", "").replace("detect_leaks=1", "detect_leaks=0")
        log = open(os.path.join(artefacts, "game.log"), "w")
        capture = os.path.join(artefacts, "capture.png")
        game = subprocess.Popen([binary, "--seed", SEED, "--level", "1", "--dump-state", dump, "--capture", capture,
                                 "--data-dir", os.path.join(artefacts, "data")],
                                env=env, stdout=log, stderr=subprocess.STDOUT)
        wait_for(lambda: read_state(dump), 60, "the first state dump")

        def fresh_state():
            # The game writes a dump on SIGUSR1 after its current frame.
            mark = read_state(dump)["time"]
            game.send_signal(signal.SIGUSR1)
            return wait_for(lambda: (lambda state: state if state and state["time"] > mark else None)(read_state(dump)),
                            30, "a dump on SIGUSR1")

        def advance(frames):
            # A slow machine may run the game at a few frames per second: pointer steps wait for its frames.
            target = read_state(dump)["time"] + frames / 60.0
            while fresh_state()["time"] < target:
                time.sleep(0.02)

        # The level stands once the spawned stickmen are on their pads and nothing moves.
        before = fresh_state()
        while before["time"] < 1.5 or before["busy"]:
            time.sleep(0.1)
            before = fresh_state()
        window = wait_for(lambda: subprocess.run(["xdotool", "search", "--name", "Popline"], env=env,
                                                 capture_output=True, text=True).stdout.split(), 20, "the window")[0]

        def xdo(*arguments):
            subprocess.run(["xdotool"] + list(arguments), env=env, check=True)

        def screenshot(name):
            # The game writes the frame it draws after SIGUSR2, so the picture is exactly one frame.
            if os.path.exists(capture):
                os.remove(capture)
            game.send_signal(signal.SIGUSR2)
            wait_for(lambda: os.path.exists(capture), 30, "the capture " + name)
            os.replace(capture, os.path.join(artefacts, name))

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
        screenshot("at-rest.png")

        xdo("mousemove", "--window", window, str(int(start[0])), str(int(start[1])))
        advance(2)
        xdo("mousedown", "1")
        advance(2)
        steps = 12
        for step in range(1, steps + 1):
            t = step / steps
            xdo("mousemove", "--window", window, str(int(start[0] + (end[0] - start[0]) * t)),
                str(int(start[1] + (end[1] - start[1]) * t)))
            advance(1)
        advance(10)
        screenshot("held-over-queue.png")
        xdo("mouseup", "1")
        # The placement walk takes 30 frames; the run pops after it, each member in a burst.
        wait_for(lambda: (lambda state: state["bursts"] > 0)(fresh_state()), 30, "the run to pop")
        advance(4)
        screenshot("run-popping.png")

        # Let the queue come to rest, then quit as a player does.
        settled = fresh_state()
        while settled["busy"] or settled["time"] < before["time"] + 3.0:
            time.sleep(0.1)
            settled = fresh_state()
        screenshot("after-drag.png")
        xdo("key", "--window", window, "Escape")
        code = game.wait(timeout=60)
        game = None
        if code != 0:
            fail("the game exited with %d (see %s)" % (code, os.path.join(artefacts, "game.log")))
        after = read_state(dump)
        if after is None:
            fail("no state dump at exit")
        print("e2e: before: moves %d, queue %s" % (before["movesLeft"], before["queue"]))
        print("e2e: after:  moves %d, queue %s" % (after["movesLeft"], after["queue"]))
        if after["movesLeft"] != before["movesLeft"] - 1:
            fail("the move counter went from %d to %d" % (before["movesLeft"], after["movesLeft"]))
        expected = queue[:pairs[0]] + queue[pairs[0] + 2:]
        if after["queue"] != expected:
            fail("the %s run did not pop: the queue is %s, not %s" % (colour, after["queue"], expected))
        print("e2e: PASS: the drag cost one move and popped the %s run" % colour, flush=True)
        return 0
    finally:
        if game is not None:
            game.kill()
            game.wait()
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())
