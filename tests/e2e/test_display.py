"""Without a display a program says so in one line on standard error, naming the display it tried with
SDL's reason, and ends at once with a non-zero exit code; it never runs unseen on a driver that shows
nothing. Both programs, with no display named, with the X11 driver named, and with displays that refuse."""

import os
import subprocess
import tempfile
import time

from harness import DEMO, SHOWCASE, Failure, program_env, run_cases

NOT_SET = "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set"


def unused_x_display():
    """A display number no X server serves: none has its socket or lock file."""
    for number in range(7000, 8000):
        if not any(os.path.exists(path) for path in (f"/tmp/.X11-unix/X{number}", f"/tmp/.X{number}-lock")):
            return f":{number}"
    raise Failure("no unused display number")


def run_without_display(program, **variables):
    """Runs the program in an empty folder with only the given display variables (and no SDL_VIDEODRIVER
    unless given); returns its exit code, output, error output and the seconds it took."""
    env = program_env(None)
    del env["SDL_VIDEODRIVER"]
    env.update(variables)
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="no-display-") as folder:
        try:
            done = subprocess.run([os.path.abspath(program)], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                  capture_output=True, text=True, timeout=10)
        except subprocess.TimeoutExpired:
            raise Failure(f"{os.path.basename(program)} with {variables} still runs after 10 s") from None
    return done.returncode, done.stdout, done.stderr, time.monotonic() - started


def each_program_says_in_one_line_that_it_has_no_display_and_ends():
    x_display = unused_x_display()
    wayland_display = "/nonexistent/corvel-wayland-0"
    cases = (({}, NOT_SET + "\n"),
             ({"SDL_VIDEODRIVER": "x11"}, NOT_SET + " ("),
             ({"DISPLAY": x_display}, f'cannot open the display "{x_display}": '),
             ({"DISPLAY": x_display, "SDL_VIDEODRIVER": "x11"}, f'cannot open the display "{x_display}": '),
             ({"WAYLAND_DISPLAY": wayland_display}, f'cannot open the display "{wayland_display}": '))
    for program in (DEMO, SHOWCASE):
        name = os.path.basename(program)
        for variables, expected in cases:
            code, out, err, seconds = run_without_display(program, **variables)
            what = f"{name} with {variables or 'no display variables'} ({seconds:.2f} s)"
            if code == 0:
                raise Failure(f"{what}: exit code 0")
            if out:
                raise Failure(f"{what}: printed {out!r} on standard output")
            lines = err.splitlines(keepends=True)
            if len(lines) != 1 or not lines[0].startswith(f"{name}: {expected}") or not lines[0].endswith("\n"):
                raise Failure(f"{what}: standard error is {err!r}, not one line starting {name}: {expected!r}")
            if lines[0].rstrip("\n").endswith(": "):
                raise Failure(f"{what}: no reason given: {err!r}")


if __name__ == "__main__":
    run_cases(each_program_says_in_one_line_that_it_has_no_display_and_ends)
