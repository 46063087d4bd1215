"""A small client of Chromium's DevTools protocol for the browser tests: starts Debian's chromium headless, opens a
page, evaluates JavaScript, sends keys and the mouse, takes screenshots and keeps what the page logged."""

import base64
import io
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import websocket
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import Failure, Shot, wait_until  # noqa: E402

CHROMIUM = os.environ.get("CORVEL_CHROMIUM", "/usr/bin/chromium")

# The network here is closed: without the background-networking flags Chromium keeps trying to reach Google's
# hosts. SwiftShader gives WebGL without a GPU, so every machine renders the same pixels; the throttling flags
# keep a page's timers running at full rate though nobody looks at it.
FLAGS = [
    "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--force-device-scale-factor=1",
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic",
    "--no-first-run", "--no-default-browser-check", "--disable-default-apps", "--disable-extensions",
    "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
    "--disable-backgrounding-occluded-windows", "--hide-scrollbars", "--mute-audio",
]

# Names of the keys that are not a character: (code, Windows virtual key code).
NAMED_KEYS = {
    "Enter": ("Enter", 13), "Escape": ("Escape", 27), "Tab": ("Tab", 9), "Backspace": ("Backspace", 8),
    "Delete": ("Delete", 46), "Home": ("Home", 36), "End": ("End", 35), "PageUp": ("PageUp", 33),
    "PageDown": ("PageDown", 34), "ArrowLeft": ("ArrowLeft", 37), "ArrowUp": ("ArrowUp", 38),
    "ArrowRight": ("ArrowRight", 39), "ArrowDown": ("ArrowDown", 40), "Shift": ("ShiftLeft", 16),
    "Control": ("ControlLeft", 17), "Alt": ("AltLeft", 18),
    **{f"F{n}": (f"F{n}", 111 + n) for n in range(1, 13)},
}
MODIFIER_BITS = {"Alt": 1, "Control": 2, "Meta": 4, "Shift": 8}
BUTTON_BITS = {"left": 1, "right": 2, "middle": 4}


def key_identity(key):
    """(key, code, virtual key code, text) of a DOM key name: a single character or a name in NAMED_KEYS."""
    if key in NAMED_KEYS:
        code, virtual = NAMED_KEYS[key]
        return key, code, virtual, "\r" if key == "Enter" else ""
    if len(key) != 1:
        raise ValueError(f"unknown key {key!r}")
    upper = key.upper()
    if upper.isalpha():
        return key, "Key" + upper, ord(upper), key
    if key.isdigit():
        return key, "Digit" + key, ord(key), key
    if key == " ":
        return key, "Space", 32, key
    raise ValueError(f"no key code known for {key!r}")


# The browser's note that reading pixels back stalled its GL driver: a test's own reading causes it, and it says
# nothing about the page.
PERFORMANCE_NOTE = "GL Driver Message (OpenGL, Performance"


class Message:
    """One thing the page said: a console call, an uncaught exception or a browser log entry."""

    def __init__(self, level, text, source):
        self.level, self.text, self.source = level, text, source

    def __repr__(self):
        return f"[{self.source} {self.level}] {self.text}"


class Browser:
    """Debian's Chromium, headless with a fresh profile, driven over one DevTools connection. Use it with `with`:
    leaving the block closes the browser and ends every process it started."""

    def __init__(self, width=800, height=600, timeout=30):
        self.width, self.height, self.timeout = width, height, timeout
        self.process = None
        self.profile = None
        self.socket = None
        self.next_id = 0
        self.events = []
        self.pages = {}

    def __enter__(self):
        self.profile = tempfile.mkdtemp(prefix="corvel-chromium-")
        command = [CHROMIUM, *FLAGS, f"--user-data-dir={self.profile}", "--remote-debugging-port=0",
                   f"--window-size={self.width},{self.height}", "about:blank"]
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")  # Chromium refuses to run as root with its sandbox.
        self.process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, start_new_session=True)
        try:
            # With port 0 Chromium picks a free port and writes it, and the browser's endpoint, into the profile.
            active = os.path.join(self.profile, "DevToolsActivePort")
            port, path = wait_until(lambda: self._read_active_port(active), self.timeout,
                                    "Chromium's DevTools port")
            self.socket = websocket.create_connection(f"ws://127.0.0.1:{port}{path}", timeout=self.timeout,
                                                      suppress_origin=True)
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def _read_active_port(self, path):
        if self.process.poll() is not None:
            raise Failure(f"{CHROMIUM} exited with status {self.process.returncode} at start")
        try:
            with open(path) as announced:
                lines = announced.read().split()
        except FileNotFoundError:
            return None
        return (lines[0], lines[1]) if len(lines) == 2 else None

    def send(self, method, session=None, **params):
        """Calls a DevTools method and returns its result; events that arrive meanwhile are kept."""
        self.next_id += 1
        call = {"id": self.next_id, "method": method, "params": params}
        if session:
            call["sessionId"] = session
        self.socket.send(json.dumps(call))
        while True:
            message = self._receive(time.monotonic() + self.timeout, f"the answer to {method}")
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise Failure(f"{method} failed: {message['error'].get('message')}")
                return message.get("result", {})

    def _receive(self, deadline, what):
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            raise Failure(f"timed out waiting for {what}")
        self.socket.settimeout(remaining)
        try:
            message = json.loads(self.socket.recv())
        except websocket.WebSocketTimeoutException:
            raise Failure(f"timed out waiting for {what}") from None
        if "method" in message:
            said = _message(message)
            page = self.pages.get(message.get("sessionId"))
            if said and page:
                page.messages.append(said)
            else:
                self.events.append(message)
        return message

    def wait_event(self, method, session, match=lambda params: True, timeout=None):
        """Waits for an event named method of a session whose parameters match, and takes it from the kept
        events."""
        deadline = time.monotonic() + (timeout or self.timeout)
        seen = 0
        while True:
            for event in self.events[seen:]:
                if event["method"] == method and event.get("sessionId") == session and match(event["params"]):
                    self.events.remove(event)
                    return event["params"]
            seen = len(self.events)
            self._receive(deadline, method)

    def open(self, url):
        """A new tab showing url, loaded."""
        target = self.send("Target.createTarget", url="about:blank")["targetId"]
        session = self.send("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        page = self.pages[session] = Page(self, session)
        for domain in ("Page", "Runtime", "Log"):
            self.send(f"{domain}.enable", session)
        self.send("Page.setLifecycleEventsEnabled", session, enabled=True)
        # A headless window's viewport is smaller than the window by a browser frame it does not draw.
        self.send("Emulation.setDeviceMetricsOverride", session, width=self.width, height=self.height,
                  deviceScaleFactor=1, mobile=False)
        # The tab has the focus from the start, as a page a person opens has: otherwise the first key sent to it
        # would also move the focus to it, and the program would see its window deactivated and activated again
        # in the middle of a key press.
        self.send("Emulation.setFocusEmulationEnabled", session, enabled=True)
        page.navigate(url)
        return page

    def close(self):
        """Asks the browser to quit, then ends whatever of it is left and removes its profile."""
        if self.socket:
            try:
                self.socket.send(json.dumps({"id": self.next_id + 1, "method": "Browser.close"}))
            except (OSError, websocket.WebSocketException):
                pass
            self.socket.close()
            self.socket = None
        if self.process:
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                pass
            # The renderer, GPU and utility processes share the browser's process group: none outlives it.
            group = self.process.pid
            _signal_group(group, signal.SIGKILL)
            self.process.wait()
            self.process = None
            wait_until(lambda: not _signal_group(group, 0), 10, "Chromium's processes to end")
        if self.profile:
            shutil.rmtree(self.profile, ignore_errors=True)
            self.profile = None


class Page:
    """One tab: JavaScript, input, screenshots, and the messages the page logged since it opened."""

    def __init__(self, browser, session):
        self.browser, self.session = browser, session
        # Console calls, uncaught exceptions and browser log entries (WebGL's complaints, failed loads), as they
        # arrive with the answers to later calls.
        self.messages = []

    def send(self, method, **params):
        return self.browser.send(method, self.session, **params)

    def navigate(self, url):
        result = self.send("Page.navigate", url=url)
        if result.get("errorText"):
            raise Failure(f"could not open {url}: {result['errorText']}")
        # The load of this navigation, not a late one of the blank page the tab opened with.
        self.browser.wait_event("Page.lifecycleEvent", self.session,
                                lambda event: event["name"] == "load" and event["loaderId"] == result["loaderId"])

    def evaluate(self, expression):
        """The value of a JavaScript expression (a promise is awaited); a thrown error fails."""
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise Failure(f"{expression!r} threw {_exception_text(result['exceptionDetails'])}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=30, what=None):
        """Polls a JavaScript expression until it is truthy, and returns its value."""
        return wait_until(lambda: self.evaluate(expression), timeout, what or expression, interval=0.1)

    def problems(self):
        """The messages at warning level and above, and every exception: a clean page has none. Asks the page
        something first, so that whatever it said up to now has arrived."""
        self.evaluate("0")
        return [m for m in self.messages
                if m.level in ("warning", "error", "assert", "exception") and PERFORMANCE_NOTE not in m.text]

    def key_down(self, key, modifiers=()):
        key, code, virtual, text = key_identity(key)
        self.send("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown", key=key, code=code,
                  windowsVirtualKeyCode=virtual, nativeVirtualKeyCode=virtual, text=text, unmodifiedText=text,
                  modifiers=_bits(MODIFIER_BITS, modifiers))

    def key_up(self, key, modifiers=()):
        key, code, virtual, _ = key_identity(key)
        self.send("Input.dispatchKeyEvent", type="keyUp", key=key, code=code, windowsVirtualKeyCode=virtual,
                  nativeVirtualKeyCode=virtual, modifiers=_bits(MODIFIER_BITS, modifiers))

    def press(self, key, modifiers=()):
        """A key pressed and released: a DOM key name such as "z", "Z", "Enter", "ArrowLeft" or "F1"."""
        self.key_down(key, modifiers)
        self.key_up(key, modifiers)

    def mouse(self, kind, x, y, button="none", held=(), clicks=0):
        """One mouse event at page coordinates: kind is mouseMoved, mousePressed, mouseReleased or mouseWheel."""
        self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button,
                  buttons=_bits(BUTTON_BITS, held), clickCount=clicks)

    def click(self, x, y, button="left"):
        self.mouse("mouseMoved", x, y)
        self.mouse("mousePressed", x, y, button, (button,), 1)
        self.mouse("mouseReleased", x, y, button, (), 1)

    def drag(self, start, end, button="left", steps=10):
        self.mouse("mouseMoved", *start)
        self.mouse("mousePressed", *start, button, (button,), 1)
        for step in range(1, steps + 1):
            point = [round(a + (b - a) * step / steps) for a, b in zip(start, end)]
            self.mouse("mouseMoved", *point, button, (button,))
        self.mouse("mouseReleased", *end, button, (), 1)

    def screenshot(self):
        """What the tab shows, as an RGB Shot (the end-to-end tests' picture helper)."""
        data = base64.b64decode(self.send("Page.captureScreenshot", format="png")["data"])
        image = Image.open(io.BytesIO(data)).convert("RGB")
        return Shot(image.width, image.height, image.tobytes())


def _signal_group(group, number):
    """Sends a signal to a process group; False when no process is left in it."""
    try:
        os.killpg(group, number)
        return True
    except ProcessLookupError:
        return False


def _bits(table, names):
    return sum(table[name] for name in names)


def _exception_text(details):
    exception = details.get("exception", {})
    return exception.get("description") or details.get("text", "an exception")


def _message(event):
    params = event["params"]
    if event["method"] == "Runtime.consoleAPICalled":
        text = " ".join(str(arg.get("value", arg.get("description", ""))) for arg in params["args"])
        return Message(params["type"], text, "console")
    if event["method"] == "Runtime.exceptionThrown":
        return Message("exception", _exception_text(params["exceptionDetails"]), "javascript")
    if event["method"] == "Log.entryAdded":
        entry = params["entry"]
        return Message(entry["level"], entry["text"], entry.get("source", "browser"))
    return None
