"""Runs the game in a window on a private X server, for the end-to-end tests.

The game writes its state as JSON when it gets SIGUSR1 and a PNG of its next
frame when it gets SIGUSR2; xdotool sends real X pointer and key events.
"""
import ctypes
import ctypes.util
import json
import os
import shutil
import signal
import subprocess
import sys
import time

SKIP = 77


def fail(message):
    print("e2e: FAIL: " + message, flush=True)
    sys.exit(1)


def skip_without_tools():
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            print("e2e: SKIP: %s is not installed (apt-get install xvfb xdotool)" % tool, flush=True)
            sys.exit(SKIP)


def wait_for(predicate, seconds, what):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.05)
    fail("timed out waiting for " + what)


def edit_save(artefacts, change):
    """Changes the save file a run left in ARTEFACT_DIR/data between two runs: change(save)."""
    path = os.path.join(artefacts, "data", "save.json")
    with open(path) as stream:
        save = json.load(stream)
    change(save)
    with open(path, "w") as stream:
        json.dump(save, stream, separators=(",", ":"))


def read_state(path):
    try:
        with open(path) as stream:
            return json.load(stream)
    except (OSError, ValueError):
        return None


class GameUnderXvfb:
    """The game with the given arguments in its own Xvfb; use it in a `with` block."""

    def __init__(self, binary, arguments, artefacts, new_player=True):
        self.binary, self.arguments, self.artefacts = binary, arguments, artefacts
        os.makedirs(artefacts, exist_ok=True)
        # A run plays as a new player unless told otherwise: the save file of an earlier run
        # (tutorial flags, level progress) would change what the game shows.
        if new_player:
            shutil.rmtree(os.path.join(artefacts, "data"), ignore_errors=True)
        self.dump = os.path.join(artefacts, "state.json")
        self.capture = os.path.join(artefacts, "capture.png")
        for stale in (self.dump, self.capture):
            if os.path.exists(stale):
                os.remove(stale)
        self.xvfb = self.game = None
        self.window_id = None

    def __enter__(self):
        # Xvfb picks a free display itself and says which (-displayfd), so tests started together
        # never share one: two games on one server would take each other's keys and windows.
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                                      "-nolisten", "tcp"], pass_fds=(write_end,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as stream:
            while not number.endswith(b"\n"):
                chunk = stream.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip().isdigit():
            fail("Xvfb did not say which display it took")
        display = ":" + number.strip().decode()
        wait_for(lambda: os.path.exists("/tmp/.X11-unix/X" + display[1:]), 10, "Xvfb on " + display)
        self.env = dict(os.environ, DISPLAY=display, POPLINE_SOFTWARE_RENDERER="1", SDL_AUDIODRIVER="dummy")
        # The X libraries SDL loads and unloads itself leave small caches that the leak check can no
        # longer attribute; memory errors still abort the game. The unit tests keep the leak check.
        self.env["LSAN_OPTIONS"] = "detect_leaks=0"
        self.env["ASAN_OPTIONS"] = os.environ.get("ASAN_OPTIONS", "").replace("detect_leaks=1", "detect_leaks=0")
        self.log_path = os.path.join(self.artefacts, "game.log")
        log = open(self.log_path, "w")
        self.game = subprocess.Popen([self.binary] + self.arguments +
                                     ["--dump-state", self.dump, "--capture", self.capture,
                                      "--data-dir", os.path.join(self.artefacts, "data")],
                                     env=self.env, stdout=log, stderr=subprocess.STDOUT)
        wait_for(lambda: read_state(self.dump), 60, "the first state dump")
        return self

    def __exit__(self, *exc):
        if self.game is not None and self.game.poll() is None:
            self.game.kill()
            self.game.wait()
        self.xvfb.terminate()
        self.xvfb.wait()
        return False

    # ---- State -------------------------------------------------------------------
    def state(self):
        return read_state(self.dump)

    def fresh_state(self):
        """A dump written after the game's current frame."""
        mark = self.state()["time"]
        self.game.send_signal(signal.SIGUSR1)
        return wait_for(lambda: (lambda state: state if state and state["time"] > mark else None)(self.state()),
                        30, "a dump on SIGUSR1")

    def advance(self, frames):
        """Waits for that many of the game's frames; a slow machine may run it at a few a second."""
        target = self.state()["time"] + frames / 60.0
        while self.fresh_state()["time"] < target:
            time.sleep(0.02)

    # ---- Input and pictures ------------------------------------------------------------
    def window(self):
        if self.window_id is None:
            self.window_id = wait_for(
                lambda: subprocess.run(["xdotool", "search", "--name", "Popline"], env=self.env,
                                       capture_output=True, text=True).stdout.split(), 20, "the window")[0]
        return self.window_id

    def xdo(self, *arguments):
        subprocess.run(["xdotool"] + list(arguments), env=self.env, check=True)

    def move(self, point):
        self.xdo("mousemove", "--window", self.window(), str(int(point[0])), str(int(point[1])))

    def tap(self, point):
        self.move(point)
        self.advance(2)
        self.xdo("mousedown", "1")
        self.advance(2)
        self.xdo("mouseup", "1")
        self.advance(2)

    def close(self):
        """Asks the window to close the way a window manager's close button does (WM_DELETE_WINDOW)."""
        xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XInternAtom.restype = ctypes.c_ulong
        xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        xlib.XFlush.argtypes = [ctypes.c_void_p]
        xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        display = xlib.XOpenDisplay(self.env["DISPLAY"].encode())
        if not display:
            fail("cannot open the X display to close the window")

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]

        window = int(self.window())
        message = ClientMessage(type=33, display=display, window=window,  # 33: ClientMessage
                                message_type=xlib.XInternAtom(display, b"WM_PROTOCOLS", 0), format=32)
        message.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        xlib.XSendEvent(display, window, 0, 0, ctypes.byref(message))
        xlib.XFlush(display)
        xlib.XCloseDisplay(display)

    def key(self, name):
        self.xdo("key", "--window", self.window(), name)

    def screenshot(self, name):
        """The frame the game draws after SIGUSR2, so the picture is exactly one frame."""
        if os.path.exists(self.capture):
            os.remove(self.capture)
        self.game.send_signal(signal.SIGUSR2)
        wait_for(lambda: os.path.exists(self.capture), 30, "the capture " + name)
        os.replace(self.capture, os.path.join(self.artefacts, name))

    def control(self, state, name):
        found = [entry for entry in state["controls"] if entry["name"] == name]
        if not found:
            fail("no control named %s in %s" % (name, [entry["name"] for entry in state["controls"]]))
        return found[0]["window"]

    def wait_exit(self, seconds=60):
        code = self.game.wait(timeout=seconds)
        self.game = None
        return code

    def close_cleanly(self, which):
        """Closes the window and fails unless the game then ends with exit code 0."""
        self.close()
        if self.wait_exit() != 0:
            fail("the %s run did not end cleanly (see %s)" % (which, self.log_path))
