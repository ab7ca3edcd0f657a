#!/usr/bin/env python3
"""Opens a popup in the widget gallery with real taps and closes it with Escape.

Under a private X server: taps the EFFECTS tab and SHOW POPUP with xdotool,
checks from the game's dump that the popup is open, presses Escape and checks
that the popup closed while the game goes on, then presses Escape again and
checks that the game quits cleanly.
Usage: gallery_back_action.py POPLINE_BINARY ARTEFACT_DIR
"""
import sys

from e2e_support import GameUnderXvfb, fail, skip_without_tools, wait_for


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    binary, artefacts = sys.argv[1], sys.argv[2]
    skip_without_tools()
    with GameUnderXvfb(binary, ["--ui-gallery"], artefacts) as game:
        state = game.fresh_state()
        if state["scene"] != "ui-gallery" or state["openPopups"]:
            fail("the gallery should start with no popup open: %s" % state)
        game.tap(game.control(state, "Tab EFFECTS"))
        # The page slides in; then SHOW POPUP is on screen.
        game.advance(30)
        game.tap(game.control(game.fresh_state(), "ShowPopup"))
        game.advance(30)
        opened = game.fresh_state()
        if opened["openPopups"] != ["explanation"]:
            fail("SHOW POPUP did not open the explanation: %s" % opened["openPopups"])
        game.screenshot("popup-open.png")

        game.key("Escape")
        wait_for(lambda: game.fresh_state()["openPopups"] == [], 30, "Escape to close the popup")
        game.advance(30)
        if game.game.poll() is not None:
            fail("Escape with a popup open quit the game")
        game.screenshot("popup-closed.png")

        game.key("Escape")
        code = game.wait_exit()
        if code != 0:
            fail("the game exited with %d (see %s)" % (code, game.log_path))
        print("e2e: PASS: Escape closed the popup first and quit the game second", flush=True)
        return 0


if __name__ == "__main__":
    sys.exit(main())
