"""An input storm as a frantic person makes it, on a slow display: the frame rate is held at 20 frames a
second while, for eight seconds, the mouse moves fast (over 10,000 motion events), drags with both
buttons, a letter key is held down two seconds at a time while the mouse moves (auto-repeating), and
four keys a second are typed between the holds. Escape afterwards must end the program within a second:
no input may be left piled up."""

import math
import time

from harness import Demo, FastInput, Failure, run_cases, wait_until

FPS = 20
STORM_SECONDS = 8.0
MOTION_EVENTS = 10500
ESCAPE_LIMIT = 1.0
ATTEMPTS = 5
TYPED = "qwertyuiopasdfghjkl"
HOLDS = ((0.5, 2.5), (4.5, 6.5))  # seconds of the storm with the letter held down
DRAGS = ((1, ((0.3, 2.0), (5.0, 7.5))), (3, ((2.8, 4.2), (5.0, 7.5))))  # left, right, then both at once


def storm(fast, window):
    """Sends the storm; returns what was sent."""
    cx, cy = window.x + 400, window.y + 280
    started = time.monotonic()
    sent_motion = 0
    held_key = None
    typed = 0
    typed_at = -1.0
    buttons = {1: False, 3: False}
    while True:
        t = time.monotonic() - started
        if t >= STORM_SECONDS:
            break
        # Motion paced to spread the events over the whole storm.
        due = int(MOTION_EVENTS * t / STORM_SECONDS) + 1
        while sent_motion < due:
            angle = sent_motion * 0.05
            fast.move(cx + 250 * math.cos(angle), cy + 180 * math.sin(1.3 * angle))
            sent_motion += 1
        # A held letter, auto-repeating: X repeats only the key pressed last, so nothing is typed meanwhile.
        want_held = any(a <= t < b for a, b in HOLDS)
        if want_held != (held_key is not None):
            fast.key("x", want_held)
            held_key = "x" if want_held else None
        for button, spans in DRAGS:
            want_down = any(a <= t < b for a, b in spans)
            if want_down != buttons[button]:
                fast.button(button, want_down)
                buttons[button] = want_down
        # Typing, four keys a second, between the holds.
        if not want_held and typed_at + 0.25 <= t:
            fast.tap(TYPED[typed % len(TYPED)])
            typed += 1
            typed_at = t
        fast.flush()
        time.sleep(0.004)
    if held_key:
        fast.key(held_key, False)
    for button, down in buttons.items():
        if down:
            fast.button(button, False)
    fast.sync()
    return sent_motion, typed


def holds_its_pace(demo):
    """True once the demo presents its paced 20 frames a second: the opening explosion, drawn while Mesa
    still compiles its programs, runs slower than that on a busy machine, and the storm is meant for a
    program that keeps the pace."""
    first = demo.frames()
    time.sleep(1.0)
    return demo.frames() - first >= FPS - 1


def one_storm():
    """Runs the demo through a storm and Escape; returns (seconds from Escape to exit, frames a second
    during the storm)."""
    with Demo(preloaded=True, fps=FPS, report_every=1) as demo:
        window = demo.launch_answered()
        wait_until(lambda: holds_its_pace(demo), 180, f"{FPS} frames a second", interval=0)
        fast = FastInput(demo.display)
        frames_before = demo.frames()
        started = time.monotonic()
        motion, typed = storm(fast, window)
        rate = (demo.frames() - frames_before) / (time.monotonic() - started)
        fast.key("Escape", True)
        fast.sync()
        pressed = time.monotonic()
        code = demo.wait_exit(30)
        took = time.monotonic() - pressed
        fast.close()
        print(f"{motion} motion events, {typed} keys typed, {fast.sent['button']} button events; "
              f"{rate:.1f} frames a second during the storm; Escape to exit {took:.2f} s", flush=True)
        if motion <= 10000:
            raise Failure(f"only {motion} motion events were sent")
        if code != 0:
            raise Failure(f"exit code {code}: {demo.output()}")
        return took, rate


def escape_ends_the_run_within_a_second_after_a_storm():
    # A slow Escape counts only when the demo kept its pace through the storm: on a machine too busy to
    # give it 20 frames a second, input piles up behind any program that takes one message a frame.
    # A quick one counts at any pace, slower only being harder.
    for _ in range(ATTEMPTS):
        took, rate = one_storm()
        if took <= ESCAPE_LIMIT:
            return
        if rate >= 0.9 * FPS:
            raise Failure(f"Escape took {took:.2f} s to end the program")
        print(f"the machine was too busy for {FPS} frames a second; again", flush=True)
    raise Failure(f"Escape took over {ESCAPE_LIMIT} s in {ATTEMPTS} storms, none at {FPS} frames a second")


if __name__ == "__main__":
    run_cases(escape_ends_the_run_within_a_second_after_a_storm)
