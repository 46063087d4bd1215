"""The DevTools client against a small page of its own: WebGL draws under the browser's flags, keys and the mouse
arrive as a person's would, what the page says is kept, and closing leaves no process behind."""

import os
import tempfile

from cdp import Browser
from harness import Failure, run_cases
from server import Server

PAGE = """<!doctype html>
<html><head><meta charset="utf-8"><link rel="icon" href="data:,"></head>
<body style="margin: 0; background: black">
<canvas id="canvas" width="200" height="100"></canvas>
<script>
const gl = document.getElementById("canvas").getContext("webgl");
gl.clearColor(1, 0.5, 0, 1);
gl.clear(gl.COLOR_BUFFER_BIT);
window.keys = [];
window.mouse = [];
addEventListener("keydown", e => keys.push([e.key, e.code, e.keyCode, e.shiftKey]));
addEventListener("keypress", e => keys.push(["press", e.key]));
for (const kind of ["mousedown", "mousemove", "mouseup"])
    addEventListener(kind, e => mouse.push([kind, e.clientX, e.clientY, e.button, e.buttons]));
console.log("ready", 3);
</script></body></html>
"""


def with_page(case):
    def run():
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "index.html"), "w") as page:
                page.write(PAGE)
            with Server(folder) as server, Browser(320, 240) as browser:
                case(browser, browser.open(server.url("index.html")))
    run.__name__ = case.__name__
    return run


def expect(what, actual, expected):
    if actual != expected:
        raise Failure(f"{what}: {actual!r}, expected {expected!r}")


@with_page
def webgl_draws_and_the_screenshot_shows_it(browser, page):
    shot = page.screenshot()
    expect("screenshot size", (shot.width, shot.height), (320, 240))
    expect("the cleared canvas", shot.pixel(100, 50), (255, 128, 0))
    expect("the page beside it", shot.pixel(260, 200), (0, 0, 0))


@with_page
def keys_arrive_with_their_codes(browser, page):
    cases = [("z", (), ["z", "KeyZ", 90, False], "z"), ("Z", ("Shift",), ["Z", "KeyZ", 90, True], "Z"),
             ("7", (), ["7", "Digit7", 55, False], "7"), ("Enter", (), ["Enter", "Enter", 13, False], "Enter"),
             ("ArrowLeft", (), ["ArrowLeft", "ArrowLeft", 37, False], None),
             ("F1", (), ["F1", "F1", 112, False], None)]
    for key, modifiers, down, pressed in cases:
        page.evaluate("keys.length = 0")
        page.press(key, modifiers)
        expected = [down] + ([["press", pressed]] if pressed else [])
        expect(f"events of {key}", page.evaluate("keys"), expected)


@with_page
def a_drag_moves_with_the_button_held(browser, page):
    page.drag((20, 30), (120, 80), steps=4)
    events = page.evaluate("mouse")
    expect("press", events[1], ["mousedown", 20, 30, 0, 1])
    expect("last move", events[-2], ["mousemove", 120, 80, 0, 1])
    expect("release", events[-1], ["mouseup", 120, 80, 0, 0])
    page.click(5, 6, "right")
    expect("right click", page.evaluate("mouse.filter(e => e[0] == 'mousedown').pop()"), ["mousedown", 5, 6, 2, 2])


@with_page
def the_page_s_words_are_kept(browser, page):
    expect("problems of a clean page", page.problems(), [])
    page.evaluate("console.warn('careful'); setTimeout(() => { throw new Error('boom'); }, 0); 1")
    page.evaluate("document.getElementById('canvas').getContext('webgl').getParameter(0x0CF2)")
    page.wait_for("new Promise(done => setTimeout(() => done(true), 100))")
    said = [(m.level, m.text) for m in page.problems()]
    expect("console call", said[0], ("warning", "careful"))
    if not any(level == "exception" and "boom" in text for level, text in said):
        raise Failure(f"the uncaught error is missing from {said}")
    if not any("INVALID_ENUM" in text for _, text in said):
        raise Failure(f"WebGL's complaint is missing from {said}")
    expect("the first log line", (page.messages[0].level, page.messages[0].text), ("log", "ready 3"))


def closing_leaves_no_process():
    with Browser() as browser:
        group = browser.process.pid
    try:
        os.killpg(group, 0)
    except ProcessLookupError:
        return
    raise Failure("a Chromium process outlived the browser")


if __name__ == "__main__":
    run_cases(webgl_draws_and_the_screenshot_shows_it, keys_arrive_with_their_codes, a_drag_moves_with_the_button_held,
              the_page_s_words_are_kept, closing_leaves_no_process)
