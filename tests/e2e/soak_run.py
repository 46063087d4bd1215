"""A long run: the demo draws at least CORVEL_SOAK_FRAMES frames (20,000 unless set; more by hand), as fast
as it can (unpaced), with a Z tap every 300 frames and left and right drags in between; its resident memory
stays flat after the first minute, no GL error is seen at any swap, and Escape ends it with exit code 0.
CORVEL_SOAK_SAMPLES names a file that receives the resident-memory samples (seconds, kB), one a second."""

import os
import time

from harness import Demo, FastInput, Failure, run_cases, wait_until

FRAMES = int(os.environ.get("CORVEL_SOAK_FRAMES", "20000"))
TAP_EVERY = 300
SETTLE_SECONDS = 60   # Mesa compiles its programs and the first explosions touch their pages meanwhile
GROWTH_LIMIT_KB = 1024


class Drags:
    """Left and right drags one step at a time, each undoing the one before, so the view stays in range."""

    def __init__(self, fast, window):
        self.fast, self.window = fast, window
        self.count = 0
        self.step = 0

    def advance(self):
        button = 1 if self.count % 2 == 0 else 3
        direction = 1 if (self.count // 2) % 2 == 0 else -1
        cx, cy = self.window.x + 400, self.window.y + 300
        if self.step == 0:
            self.fast.move(cx, cy)
            self.fast.button(button, True)
        elif self.step <= 10:
            offset = 10 * self.step * direction
            if button == 1:
                self.fast.move(cx + offset, cy)
            else:
                self.fast.move(cx, cy + offset // 2)
        else:
            self.fast.button(button, False)
            self.count += 1
            self.step = -1
        self.step += 1
        self.fast.flush()


def runs_long_with_flat_memory():
    with Demo(preloaded=True, report_every=10, paced=False) as demo:
        window = demo.launch_answered()
        fast = FastInput(demo.display)
        drags = Drags(fast, window)
        started = time.monotonic()
        samples = []
        next_tap = TAP_EVERY
        taps = 0
        last_sample = 0.0
        while demo.frames() < FRAMES:
            demo.check_alive()
            now = time.monotonic() - started
            if now - last_sample >= 1.0:
                samples.append((now, demo.resident_kb()))
                last_sample = now
            if demo.frames() >= next_tap:
                fast.key("z", True)
                fast.sync()
                time.sleep(0.05)
                fast.key("z", False)
                fast.sync()
                taps += 1
                next_tap += TAP_EVERY
            else:
                drags.advance()
            time.sleep(0.02)
        elapsed = time.monotonic() - started
        fast.close()
        demo.focus(window)
        demo.tap("Escape")
        code = demo.wait_exit(60)
        report = wait_until(lambda: demo.report() if demo.report().get("exited") else None, 10,
                            "the preload's report at exit")
        # What is resident rises and falls by a megabyte or two with what each frame draws (Mesa's
        # bins and caches), so growth is judged peak against peak: the highest level of the first
        # minute against the highest after it.
        first_minute = [kb for t, kb in samples if t < SETTLE_SECONDS]
        settled = [kb for t, kb in samples if t >= SETTLE_SECONDS]
        if os.environ.get("CORVEL_SOAK_SAMPLES"):
            with open(os.environ["CORVEL_SOAK_SAMPLES"], "w") as out:
                out.writelines(f"{t:.1f} {kb}\n" for t, kb in samples)
        print(f"{int(report['frames'])} frames in {elapsed:.0f} s, {taps} Z taps, {drags.count} drags; "
              f"resident {samples[0][1] / 1024:.1f} MB at start, at most {max(first_minute) / 1024:.1f} MB in "
              f"the first minute, {max(settled or [0]) / 1024:.1f} MB after it, "
              f"{samples[-1][1] / 1024:.1f} MB at the end", flush=True)
        if code != 0:
            raise Failure(f"exit code {code}: {demo.output()}")
        if report["frames"] < FRAMES:
            raise Failure(f"only {report['frames']:.0f} frames")
        if report["gl_errors"]:
            raise Failure(f"{report['gl_errors']:.0f} GL errors, the first 0x{int(report['first_gl_error']):04x}")
        if settled:
            growth = max(settled) - max(first_minute)
            if growth > GROWTH_LIMIT_KB:
                raise Failure(f"resident memory grew by {growth} kB after the first minute")
        elif elapsed >= SETTLE_SECONDS:
            raise Failure("no memory samples after the first minute")
        else:
            print(f"run shorter than {SETTLE_SECONDS} s: memory growth not judged", flush=True)


if __name__ == "__main__":
    run_cases(runs_long_with_flat_memory)
