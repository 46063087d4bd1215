"""Drives the real programs (the demo and the showcase) as a person would: a private Xvfb, boxes answered and
keys and mouse sent with xdotool, screenshots taken with ImageMagick and looked at here, pixel by pixel.
A file of cases runs them all, or those named on its command line."""

import contextlib
import ctypes
import json
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

DEMO = os.environ.get("CORVEL_DEMO", os.path.join(os.path.dirname(__file__), "../../build/bin/explosion-demo"))
PRELOAD = os.environ.get("CORVEL_PRELOAD",
                         os.path.join(os.path.dirname(__file__), "../../build/lib/libcorvel_preload.so"))
RUN_DIR = os.path.dirname(os.path.abspath(DEMO))
IMAGES = ["Floor01.bmp", "flare01.tga", "CloudsParticles4.tga", "ExplosionParticles.tga", "CloudsParticles3.tga"]
TITLE = "Esplosione 3D - Z gerera esplosione"
QUESTION_CAPTION = "Video!"
SHOWCASE = os.environ.get("CORVEL_SHOWCASE",
                          os.path.join(os.path.dirname(__file__), "../../build/bin/corvel-showcase"))
SHOWCASE_TITLE = "corvel showcase"
BUTTON_IMAGES = [f"{kind}{look}.BMP" for kind in ("Restart", "Look") for look in "NHP"]
# Where the showcase's buttons sit in its client area (left, top), with their sizes (those of their images).
RESTART = (12, 12, 56, 56)
LOOK = (78, 12, 88, 48)
MAGENTA = (255, 0, 255)


class Failure(Exception):
    pass


def test_environment():
    """The test environment (software GL on X11, no sound) as the test presets in CMakePresets.json hold it."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../CMakePresets.json")) as presets:
        return next(preset["environment"] for preset in json.load(presets)["testPresets"]
                    if preset["name"] == "test-environment")


def program_env(display):
    """The environment the programs run in: the display (None: none at all) and the test environment, also
    when the cases run without the test presets."""
    env = {name: value for name, value in os.environ.items() if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(test_environment())
    if display:
        env["DISPLAY"] = display
    return env


def default_signals():
    """In a child before it runs the program: the signals a person sends take their default course, even
    when the test itself was started with them ignored (as a shell starts background jobs)."""
    for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, signal.SIG_DFL)


def process_alive(pid):
    """Whether a process exists and has not ended (a zombie has)."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def wait_until(condition, timeout, what, interval=0.05):
    """Polls condition until it returns something truthy; fails with what after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(interval)


class Xvfb:
    """A private X server for one test, so tests never see each other's windows."""

    def __init__(self, size="1024x768"):
        self.size = size
        self.process = None
        self.display = None

    def __enter__(self):
        # Xvfb picks a free display itself and tells us which once it accepts connections, so tests
        # running side by side never race for the same display number. Without -noreset the server
        # resets whenever its last client leaves, and refuses a client that connects meanwhile.
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-noreset", "-screen", "0",
                                         f"{self.size}x24", "-nolisten", "tcp"], pass_fds=[write_end],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            number = announced.readline().strip()
        if not number:
            self.process.kill()
            raise Failure("Xvfb did not start")
        self.display = ":" + number
        return self

    def env(self):
        return program_env(self.display)

    def __exit__(self, *exc):
        self.process.terminate()
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()


def floor_is_lit(shot):
    """The floor's front half lies below the explosion, in the lower middle of the view at any 4:3 size."""
    w, h = shot.width, shot.height
    r, g, b = shot.region_mean(w * 3 // 8, h * 11 // 15, w * 5 // 8, h * 5 // 6)
    return r + g + b > 60


class Window:
    def __init__(self, wid, name, width, height, x, y):
        self.id, self.name, self.width, self.height, self.x, self.y = wid, name, width, height, x, y

    def __repr__(self):
        return f"Window({self.id:#x} {self.name!r} {self.width}x{self.height}+{self.x}+{self.y})"


class Shot:
    """An RGB screenshot with small helpers for looking at regions of it."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return self.data[i], self.data[i + 1], self.data[i + 2]

    def region_mean(self, x0, y0, x1, y1, step=4):
        total = [0, 0, 0]
        count = 0
        for y in range(max(0, y0), min(self.height, y1), step):
            for x in range(max(0, x0), min(self.width, x1), step):
                r, g, b = self.pixel(x, y)
                total[0] += r
                total[1] += g
                total[2] += b
                count += 1
        return tuple(c / max(count, 1) for c in total)

    def _distances(self, other, step):
        """Sum of channel differences at every sampled pixel."""
        for y in range(0, self.height, step):
            for x in range(0, self.width, step):
                a = self.pixel(x, y)
                b = other.pixel(x, y)
                yield abs(a[0] - b[0]) + abs(a[1] - b[1]) + abs(a[2] - b[2])

    def difference(self, other, step=4):
        """Mean absolute channel difference."""
        distances = list(self._distances(other, step))
        return sum(distances) / max(3 * len(distances), 1)

    def changed_fraction(self, other, threshold=40, step=4):
        """Fraction of sampled pixels whose colour moved by more than threshold (sum of channels)."""
        distances = list(self._distances(other, step))
        return sum(1 for d in distances if d > threshold) / max(len(distances), 1)

    def mismatches(self, place, picture, shape):
        """Pixels of a button's shape (where shape, a picture of rows, is not magenta) that do not show the
        picture when the button sits at place."""
        left, top = place[0], place[1]
        return sum(1 for y, row in enumerate(shape) for x, colour in enumerate(row)
                   if colour != MAGENTA and self.pixel(left + x, top + y) != picture[y][x])

    def save_png(self, path):
        subprocess.run(["/usr/bin/convert", "-size", f"{self.width}x{self.height}", "-depth", "8", "rgb:-", path],
                       input=bytes(self.data), check=True)


class Demo:
    """One run of the demo program, used as a context manager: entering starts an X server of its own (of
    size screen) and fills the run folder with the images (a fresh folder unless run_dir is given); leaving
    kills the program if it still runs and takes the server and the fresh folder away. With preloaded=True
    the test library is preloaded: it answers the full-screen question (answer), holds the frame rate at fps
    (0: as the program goes) and reports frames, the first frame's time and GL errors (report()). With
    paced=False the program presents its frames as fast as it draws them, not at the display's refresh."""

    def __init__(self, screen="1024x768", run_dir=None, images=IMAGES, program=None, preloaded=False, answer="no",
                 fps=0, report_every=100, paced=True):
        self.screen, self.run_dir, self.images, self.program = screen, run_dir, images, program
        # What the program's own environment adds to the display's: the tools run beside it (xdotool, xwininfo)
        # must not load the preload.
        self.own_env = {} if paced else {"CORVEL_PACING": "off"}
        self.preloaded = preloaded
        if preloaded:
            if not os.path.exists(PRELOAD):
                raise Failure(f"no preload library at {PRELOAD}")
            self.own_env.update(LD_PRELOAD=os.path.abspath(PRELOAD), CORVEL_PRELOAD_ANSWER=answer,
                                CORVEL_PRELOAD_FPS=str(fps), CORVEL_PRELOAD_EVERY=str(report_every))
        self.process = None

    def __enter__(self):
        with contextlib.ExitStack() as held:
            self.xvfb = held.enter_context(Xvfb(self.screen))
            self.env = self.xvfb.env()
            self.tmp = tempfile.mkdtemp(prefix="demo-run-")
            held.callback(shutil.rmtree, self.tmp, ignore_errors=True)
            self.run_dir = self.run_dir or self.tmp
            built = os.path.dirname(os.path.abspath(self.program)) if self.program else RUN_DIR
            for name in self.images:
                shutil.copy(os.path.join(built, name), self.run_dir)
            self.log = held.enter_context(open(os.path.join(self.tmp, "demo.log"), "w+"))
            self.report_path = os.path.join(self.tmp, "preload.report")
            self.demo_env = dict(self.env, **self.own_env)
            if self.preloaded:
                self.demo_env.update(CORVEL_PRELOAD_REPORT=self.report_path)
            held.callback(self._kill)
            self._held = held.pop_all()
        return self

    def __exit__(self, *exc):
        self._held.close()

    def _kill(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    @property
    def display(self):
        return self.xvfb.display

    def report(self):
        """The preload's latest report as a dict of numbers (empty before the first frame)."""
        values = {}
        try:
            with open(self.report_path) as report:
                for line in report:
                    key, value = line.split()
                    values[key] = float(int(value, 16)) if value.startswith("0x") else float(value)
        except FileNotFoundError:
            pass
        return values

    def frames(self):
        return int(self.report().get("frames", 0))

    def resident_kb(self):
        """VmRSS of the running demo, in kB."""
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        raise Failure("no VmRSS for the demo")

    def launch_answered(self):
        """Starts the demo with the question answered by the preload and focuses its window."""
        self.start()
        window = self.wait_window(TITLE)
        self.focus(window)
        return window

    def start(self, own_group=False):
        """Starts the program; with own_group it leads a process group of its own, which a signal can be sent
        to as a terminal sends Ctrl-C to its foreground job."""
        self.process = subprocess.Popen([os.path.abspath(self.program or DEMO)], cwd=self.run_dir, env=self.demo_env,
                                        stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT,
                                        preexec_fn=default_signals, start_new_session=own_group)

    def signal(self, number, group=False):
        """Sends the program a signal, or its whole process group (see start)."""
        if group:
            os.killpg(self.process.pid, number)
        else:
            os.kill(self.process.pid, number)

    def children(self):
        """The ids of the processes the program has started and not yet waited for."""
        with open(f"/proc/{self.process.pid}/task/{self.process.pid}/children") as children:
            return [int(pid) for pid in children.read().split()]

    def run(self, *command, check=True):
        result = subprocess.run(list(command), env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                text=True)
        if check and result.returncode != 0:
            raise Failure(f"{' '.join(command)} failed: {result.stderr.strip()}")
        return result.stdout

    def windows(self):
        """Every named, mapped top-level window, by name (SDL's boxes are missed by xdotool search)."""
        out = self.run("xwininfo", "-root", "-tree", check=False)
        found = []
        for line in out.splitlines():
            m = re.match(r'\s+(0x[0-9a-f]+) "(.*)": \(.*\)\s+(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s+\+(-?\d+)\+(-?\d+)', line)
            if m:
                found.append(Window(int(m.group(1), 16), m.group(2), int(m.group(3)), int(m.group(4)),
                                    int(m.group(7)), int(m.group(8))))
        return found

    def viewable(self, window):
        out = self.run("xwininfo", "-id", hex(window.id), check=False)
        return "IsViewable" in out

    def wait_window(self, name, timeout=30):
        """The viewable window called name, or whose name name (a function) accepts."""
        accepts = name if callable(name) else (lambda found: found == name)

        def find():
            self.check_alive()
            for window in self.windows():
                if accepts(window.name) and self.viewable(window):
                    return window
            return None
        try:
            return wait_until(find, timeout, f"window {name!r}")
        except Failure as failure:
            raise Failure(f"{failure}; windows: {self.windows()}") from None

    def check_alive(self):
        if self.process.poll() is not None:
            raise Failure(f"demo ended early with {self.process.returncode}: {self.output()}")

    def output(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()

    def said(self):
        """The lines the program wrote in its own name (the libraries' messages left out)."""
        prefix = os.path.basename(self.program or DEMO) + ": "
        return [line for line in self.output().splitlines() if line.startswith(prefix)]

    def press(self, window, key):
        self.run("xdotool", "windowfocus", "--sync", str(window.id))
        self.run("xdotool", "key", "--clearmodifiers", key)

    def answer_question(self, full_screen):
        return self.answer_box(QUESTION_CAPTION, "Return" if full_screen else "Escape")

    def answer_box(self, caption, key):
        """Presses key in the box; a box that is mapped but not yet listening misses it, so it is pressed
        again for as long as the box stays."""
        box = self.wait_window(caption)
        for _ in range(10):
            self.press(box, key)
            try:
                wait_until(lambda: not any(w.id == box.id for w in self.windows()), 2, "the box to close")
                return box
            except Failure:
                self.check_alive()
        raise Failure(f"the box {caption!r} does not take {key}")

    def focus(self, window):
        self.run("xdotool", "windowfocus", "--sync", str(window.id))

    def key_down(self, key):
        self.run("xdotool", "keydown", key)

    def key_up(self, key):
        self.run("xdotool", "keyup", key)

    def tap(self, key):
        self.run("xdotool", "key", key)

    def window_name(self, window):
        return self.run("xdotool", "getwindowname", str(window.id)).rstrip("\n")

    def pointer(self):
        """The pointer's position on the screen."""
        out = self.run("xdotool", "getmouselocation", "--shell")
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["X"]), int(values["Y"])

    def glide(self, window, start, end, steps=8):
        """Moves the pointer from start to end (client coordinates) in steps after start, as a hand does."""
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            self.move(window, (x, y))
            time.sleep(0.05)

    def button_down(self, button=1):
        self.run("xdotool", "mousedown", str(button))

    def button_up(self, button=1):
        self.run("xdotool", "mouseup", str(button))

    def drag(self, window, button, start, end, steps=10):
        """Presses button at start (client coordinates), moves in steps to end, releases."""
        self.move(window, start)
        time.sleep(0.1)
        self.button_down(button)
        self.glide(window, start, end, steps)
        self.button_up(button)

    def client_top(self, window):
        """Rows of the window above its client area (a menu bar's strip); the demo has none."""
        return 0

    def move(self, window, point):
        """Puts the pointer at a point of the client area."""
        self.run("xdotool", "mousemove", "--window", str(window.id), str(point[0]),
                 str(point[1] + self.client_top(window)))

    def move_and_press(self, window, point, button=1):
        """Moves the pointer to a point of the client area and presses a button in the same instant, as a
        quick hand does: both reach the X server together, and the program hears of them together."""
        fast = FastInput(self.display)
        try:
            fast.move(window.x + point[0], window.y + self.client_top(window) + point[1])
            fast.button(button, True)
            fast.sync()
        finally:
            fast.close()

    def screenshot(self, window):
        """The client area."""
        whole = self.window_shot(window)
        top = self.client_top(window)
        return Shot(whole.width, whole.height - top, whole.data[top * whole.width * 3:])

    def window_shot(self, window):
        """The whole window, menu bar included."""
        data = subprocess.run(["/usr/bin/import", "-window", hex(window.id), "-depth", "8", "rgb:-"], env=self.env,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
        if len(data) != window.width * window.height * 3:
            raise Failure(f"screenshot of {window} gave {len(data)} bytes")
        return Shot(window.width, window.height, data)

    def still_shot(self, window, timeout=90, tolerance=1.0):
        """Waits until two screenshots in a row are the same picture of the lit floor and returns the later
        one (the window is black and still, too, while the demo loads its images)."""
        previous = self.screenshot(window)

        def still():
            nonlocal previous
            shot = self.screenshot(window)
            same = shot.difference(previous) < tolerance and floor_is_lit(shot)
            previous = shot
            return shot if same else None
        return wait_until(still, timeout, "a still picture", interval=0.3)

    def launch(self):
        """Starts the demo, answers No to the full-screen question and focuses its window."""
        self.start()
        self.answer_question(full_screen=False)
        window = self.wait_window(TITLE)
        self.focus(window)
        return window

    def close_window(self, window):
        """The close button: a WM_DELETE_WINDOW client message, as a window manager sends it."""
        send_delete_window(self.display, window.id)

    def wait_exit(self, timeout=20):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("demo did not end")

    def expect_clean_exit(self, what="the program"):
        """Waits for the program to end; anything but exit code 0 fails with what it printed."""
        code = self.wait_exit()
        if code != 0:
            raise Failure(f"{what}: exit code {code}: {self.output()}")


def read_bmp(path):
    """The picture of an uncompressed 8- or 24-bit BMP file as rows of (r, g, b), top row first."""
    data = open(path, "rb").read()
    pixels_at, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    table = [(data[i + 2], data[i + 1], data[i]) for i in range(54, pixels_at, 4)]
    row_bytes = (width * bits // 8 + 3) & ~3
    rows = []
    for y in range(height):
        at = pixels_at + (height - 1 - y) * row_bytes
        if bits == 8:
            rows.append([table[data[at + x]] for x in range(width)])
        else:
            rows.append([(data[at + 3 * x + 2], data[at + 3 * x + 1], data[at + 3 * x]) for x in range(width)])
    return rows


def is_showcase_title(name):
    """The showcase's title, before or after the frame rate joins it."""
    return name == SHOWCASE_TITLE or re.fullmatch(re.escape(SHOWCASE_TITLE) + r" - FPS \[\d+\]", name) is not None


class Showcase(Demo):
    """One run of the showcase: no question at start, its buttons' images beside the demo's, and a menu
    bar in a strip above its 800 x 600 client area."""

    CLIENT_HEIGHT = 600

    def __init__(self, run_dir=None, images=IMAGES + BUTTON_IMAGES, program=None, paced=True):
        super().__init__(run_dir=run_dir, images=images, program=program or SHOWCASE, paced=paced)

    def client_top(self, window):
        return window.height - self.CLIENT_HEIGHT

    def launch(self):
        """Starts the showcase and focuses its window."""
        self.start()
        window = self.wait_window(is_showcase_title)
        self.focus(window)
        return window


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def send_delete_window(display_name, window_id):
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(_XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(display_name.encode())
    if not display:
        raise Failure("cannot open " + display_name)
    event = _XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window_id
    event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.xclient.data[1] = 0  # CurrentTime
    x11.XSendEvent(display, window_id, 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def chosen(cases, names):
    """The cases named (all of them when none is); a name that is not a case's ends the run with the list."""
    by_name = {case.__name__: case for case in cases}
    unknown = [name for name in names if name not in by_name]
    if unknown:
        listed = "\n  ".join(by_name)
        raise SystemExit(f"no case named {', '.join(unknown)}; the cases of {sys.argv[0]}:\n  {listed}")
    return [by_name[name] for name in names] if names else list(cases)


def run_cases(*cases):
    """Runs each case, or those named on the command line, prints a line per case and the closing count line;
    exits non-zero on a failure."""
    cases = chosen(cases, sys.argv[1:])
    failed = 0
    for case in cases:
        started = time.monotonic()
        try:
            case()
            print(f"[  OK  ] {case.__name__} ({time.monotonic() - started:.1f}s)", flush=True)
        except Exception as error:  # noqa: BLE001 - every failure is reported, then counted
            failed += 1
            print(f"[ FAIL ] {case.__name__}: {error}", flush=True)
    print(f"{len(cases) - failed} passed, {failed} failed")
    raise SystemExit(1 if failed else 0)


class FastInput:
    """Pointer and keys sent through the XTEST extension on one connection (python3-xlib), for input far
    faster than one xdotool process per event. Positions are screen coordinates."""

    def __init__(self, display_name):
        from Xlib import X, XK, display  # only the tests that need it depend on python3-xlib
        from Xlib.ext import xtest
        self._X, self._XK, self._xtest = X, XK, xtest
        self.display = display.Display(display_name)
        if not self.display.has_extension("XTEST"):
            raise Failure("the X server has no XTEST")
        self.sent = {"motion": 0, "button": 0, "key": 0}

    def move(self, x, y):
        self._xtest.fake_input(self.display, self._X.MotionNotify, x=int(x), y=int(y))
        self.sent["motion"] += 1

    def button(self, number, down):
        self._xtest.fake_input(self.display, self._X.ButtonPress if down else self._X.ButtonRelease, number)
        self.sent["button"] += 1

    def key(self, name, down):
        code = self.display.keysym_to_keycode(self._XK.string_to_keysym(name))
        if not code:
            raise Failure(f"no key code for {name}")
        self._xtest.fake_input(self.display, self._X.KeyPress if down else self._X.KeyRelease, code)
        self.sent["key"] += 1

    def tap(self, name):
        self.key(name, True)
        self.key(name, False)

    def flush(self):
        self.display.flush()

    def sync(self):
        """Returns once the server has handled everything sent so far."""
        self.display.sync()

    def close(self):
        self.display.close()

