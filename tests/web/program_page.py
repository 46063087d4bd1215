"""A corvel program's page in a headless Chromium, for the browser tests: the built site served, a page opened at
a size of the test's choosing, the program's presented frames counted and caught as they are presented, what
the canvas shows, input at canvas coordinates, and the line the page shows when the program ends."""

import base64
import os

from cdp import Browser
from harness import Failure, Shot, wait_until
from PIL import Image
from server import Server

SITE = os.environ.get("CORVEL_WEB_SITE",
                      os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build-web", "site"))
DEMO_PAGE = "index.html"
SHOWCASE_PAGE = "showcase.html"

# Caught in the page as the program presents frame n, before the browser shows it: the canvas's drawing buffer,
# bottom row first as GL reads it, as base64.
CATCH = """(wanted => {
    window.corvelCaught = {};
    corvelPage.module.onFramePresented = n => {
        if (!wanted.includes(n)) return;
        const canvas = document.getElementById("canvas");
        const gl = canvas.getContext("webgl");
        const pixels = new Uint8Array(canvas.width * canvas.height * 4);
        gl.readPixels(0, 0, canvas.width, canvas.height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
        let text = "";
        for (let i = 0; i < pixels.length; i += 8192) text += String.fromCharCode(...pixels.subarray(i, i + 8192));
        corvelCaught[n] = [canvas.width, canvas.height, btoa(text)];
    };
})(%s)"""


class ProgramPage:
    """A page of the site (or of another folder of pages, `site`) in its own browser, with a viewport of width x
    height and, when given, a screen of screen = (width, height) (what a program asks for full screen gets).
    Environment variables for the program go in the address: environment={"CORVEL_PACING": "off"}. Use it with
    `with`."""

    def __init__(self, path, width=860, height=720, screen=None, environment=None, site=SITE):
        self.path, self.width, self.height, self.screen, self.site = path, width, height, screen, site
        query = "&".join(f"{key}={value}" for key, value in (environment or {}).items())
        self.address = path + ("?" + query if query else "")
        self.server = self.browser = self.page = None

    def __enter__(self):
        self.server = Server(self.site).__enter__()
        try:
            self.browser = Browser(self.width, self.height).__enter__()
            self.page = self.browser.open("about:blank" if self.screen else self.server.url(self.address))
            if self.screen:
                self.page.send("Emulation.setDeviceMetricsOverride", width=self.width, height=self.height,
                               deviceScaleFactor=1, mobile=False, screenWidth=self.screen[0],
                               screenHeight=self.screen[1])
                self.page.navigate(self.server.url(self.address))
            self.page.wait_for("typeof corvelPage == 'object' && corvelPage.module != null", 30, "the program's module")
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        if self.browser:
            self.browser.__exit__()
        self.server.__exit__()

    def evaluate(self, expression):
        return self.page.evaluate(expression)

    # The question.

    def question(self):
        """The open question as (caption, text, button labels), or None."""
        return self.evaluate("""document.getElementById("question").open ? [
            document.getElementById("question-caption").textContent,
            document.getElementById("question-text").textContent,
            [...document.querySelectorAll("#question-buttons button")].map(b => b.textContent)] : null""")

    def wait_question(self):
        return wait_until(self.question, 30, "the question")

    def click_button(self, selector):
        """A left click on the middle of an element of the page."""
        box = self.evaluate(f"""(() => {{ const r = document.querySelector({selector!r}).getBoundingClientRect();
            return [r.left + r.width / 2, r.top + r.height / 2]; }})()""")
        self.page.click(*box)

    def answer_with_click(self, label):
        self.click_button(f"#question-buttons button:nth-child({1 if label == 'Yes' else 2})")

    # Frames.

    def frames(self):
        """How many frames the program has presented."""
        return self.evaluate("corvelPage.module.framesPresented | 0")

    def wait_frames(self, count, timeout=60):
        """Waits until the program has presented `count` frames more than now."""
        target = self.frames() + count
        wait_until(lambda: self.frames() >= target, timeout, f"{count} frames", interval=0.1)

    def catch(self, numbers):
        """Keeps what frames `numbers` (counted from the program's start) hold, as they are presented."""
        self.evaluate(CATCH % list(numbers))

    def caught(self, number, timeout=120):
        """Frame `number`, caught, as a PIL image (top row first)."""
        width, height, data = wait_until(lambda: self.evaluate(f"corvelCaught[{number}] || null"), timeout,
                                         f"frame {number}", interval=0.2)
        image = Image.frombytes("RGBA", (width, height), base64.b64decode(data))
        return image.transpose(Image.Transpose.FLIP_TOP_BOTTOM).convert("RGB")

    # The canvas as it shows.

    def canvas_box(self):
        """The canvas's (left, top, width, height) in the page, or None while it is hidden."""
        return self.evaluate("""(() => { const c = document.getElementById("canvas");
            if (c.hidden) return null; const r = c.getBoundingClientRect();
            return [Math.round(r.left), Math.round(r.top), Math.round(r.width), Math.round(r.height)]; })()""")

    def canvas_shot(self):
        """What the canvas shows now, as a Shot of its own size."""
        left, top, width, height = self.canvas_box()
        shot = self.page.screenshot()
        data = bytearray()
        for y in range(top, top + height):
            start = (y * shot.width + left) * 3
            data += shot.data[start:start + width * 3]
        return Shot(width, height, bytes(data))

    def client_shot(self, strip):
        """What the window's client area shows: the canvas below a menu bar's strip of `strip` rows."""
        whole = self.canvas_shot()
        return Shot(whole.width, whole.height - strip, whole.data[strip * whole.width * 3:])

    def still_shot(self, timeout=60, tolerance=1.0, shot=None):
        """A shot (canvas_shot, or the `shot` given) once two shots a few frames apart hardly differ."""
        shot = shot or self.canvas_shot

        def still():
            first = shot()
            self.wait_frames(3)
            second = shot()
            return second if second.difference(first) <= tolerance else None
        return wait_until(still, timeout, "a still picture")

    def at(self, point):
        """Page coordinates of a point of the canvas."""
        left, top, _, _ = self.canvas_box()
        return left + point[0], top + point[1]

    def click(self, point, button="left"):
        self.page.click(*self.at(point), button=button)

    def drag(self, start, end, button="left"):
        self.page.drag(self.at(start), self.at(end), button=button)

    def move(self, point):
        self.page.mouse("mouseMoved", *self.at(point))

    # The end.

    def end_line(self):
        """The line the page shows once the program has ended, or None while it runs."""
        return self.evaluate("""document.getElementById("ended").hidden ? null :
            document.getElementById("ended-line").textContent""")

    def wait_end(self, timeout=30):
        return wait_until(self.end_line, timeout, "the program's end")

    def problems(self):
        """What the page said at warning level or above, and every exception."""
        return self.page.problems()

    def expect_clean(self):
        problems = self.problems()
        if problems:
            raise Failure(f"the page complained: {problems}")
