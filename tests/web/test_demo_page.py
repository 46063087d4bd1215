"""The demo's page in a real browser, as a person uses it: the start-up question in the page's own dialog, the
first explosion frame by frame against the desktop's golden frames, Z, the drags, Escape and running it again;
and the page's console clean all along."""

import os

from harness import TITLE, Failure, run_cases, wait_until
from PIL import Image, ImageChops
from program_page import DEMO_PAGE, ProgramPage

GOLDEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "golden")
GOLDEN_FRAMES = (20, 40, 60, 90)
# The browser draws with SwiftShader and the desktop with llvmpipe: colours are blended in 8 bits and rounded
# their own ways, a vertex colour is kept in 8 bits, and the emulated light falls from infinitely far where the
# desktop's lamp hangs 100 units up. Measured over these four frames, no channel differs by more than 29 and
# fewer than 0.12% of the pixels by more than 16. A moved sprite, a lost texture or a wrong blend changes several
# per cent of them by far more.
CHANNEL_TOLERANCE = 16
PIXEL_FRACTION = 0.005
QUESTION = ["Video!", "Settare lo schermo intero?  ", ["Yes", "No"]]
STILL = 1.0      # mean channel difference under which two shots count as the same picture
VISIBLE = 0.02   # fraction of the view that must change for the explosion to count as showing
SETTLED = 150    # frames after which the opening explosion is over


def answered(program, key):
    """The demo with its question answered by a key, its first frames presented."""
    if program.wait_question() != QUESTION:
        raise Failure(f"the question reads {program.question()!r}")
    program.page.press(key)
    program.wait_frames(2)


def canvas_size(program):
    return program.evaluate("[document.getElementById('canvas').width, document.getElementById('canvas').height]")


def full_screen_requests(program):
    """From now on, each request for full screen is noted in window.fullScreenRequests."""
    program.evaluate("""window.fullScreenRequests = [];
        const request = Element.prototype.requestFullscreen;
        Element.prototype.requestFullscreen = function() { fullScreenRequests.push(this.id); return request.call(this); };""")


def the_page_asks_its_question_links_the_showcase_and_escape_answers_no():
    with ProgramPage(DEMO_PAGE) as program:
        full_screen_requests(program)
        answered(program, "Escape")
        if canvas_size(program) != [800, 600]:
            raise Failure(f"after No the canvas is {canvas_size(program)}")
        if program.evaluate("fullScreenRequests.length"):
            raise Failure("No asked for full screen")
        wait_until(lambda: program.evaluate("document.title") == TITLE, 10, "the window's title as the page's")
        if not program.evaluate("!!document.querySelector('nav a[href=\"showcase.html\"]')"):
            raise Failure("no link to the showcase")
        if "Z" not in program.evaluate("document.querySelector('.controls').textContent"):
            raise Failure("no line on the controls")
        program.wait_frames(30)
        program.expect_clean()


def a_click_on_no_gives_an_800_by_600_canvas():
    with ProgramPage(DEMO_PAGE) as program:
        full_screen_requests(program)
        program.wait_question()
        program.answer_with_click("No")
        program.wait_frames(2)
        if canvas_size(program) != [800, 600] or program.evaluate("fullScreenRequests.length"):
            raise Failure(f"after a click on No: canvas {canvas_size(program)}, "
                          f"full screen asked {program.evaluate('fullScreenRequests.length')} times")
        program.expect_clean()


def a_click_on_yes_puts_the_canvas_in_full_screen():
    with ProgramPage(DEMO_PAGE, screen=(1024, 768)) as program:
        full_screen_requests(program)
        program.wait_question()
        program.answer_with_click("Yes")
        program.wait_frames(2)
        if program.evaluate("fullScreenRequests") != ["canvas"]:
            raise Failure(f"full screen asked for {program.evaluate('fullScreenRequests')}")
        wait_until(lambda: program.evaluate("document.fullscreenElement && document.fullscreenElement.id") == "canvas",
                   10, "the canvas in full screen")
        if canvas_size(program) != [1024, 768]:
            raise Failure(f"in full screen the canvas is {canvas_size(program)}, the screen 1024x768")
        program.expect_clean()


def differing(golden, fresh):
    """(pixels beyond the channel tolerance, the largest channel difference)."""
    largest = [max(pixel) for pixel in ImageChops.difference(golden, fresh).getdata()]
    return sum(1 for value in largest if value > CHANNEL_TOLERANCE), max(largest)


def the_first_explosion_matches_the_golden_frames():
    # Return answers Yes: the canvas takes the screen's size, the golden frames' 400 by 300.
    with ProgramPage(DEMO_PAGE, width=400, height=300, screen=(400, 300)) as program:
        program.catch(GOLDEN_FRAMES)
        answered(program, "Enter")
        faults = []
        for number in GOLDEN_FRAMES:
            fresh = program.caught(number)
            golden = Image.open(os.path.join(GOLDEN, f"frame-{number:04d}.png")).convert("RGB")
            if fresh.size != golden.size:
                raise Failure(f"frame {number} is {fresh.size}, the golden frame {golden.size}")
            count, largest = differing(golden, fresh)
            print(f"frame {number}: {count} of {fresh.width * fresh.height} pixels beyond {CHANNEL_TOLERANCE}, "
                  f"largest difference {largest}", flush=True)
            if count > PIXEL_FRACTION * fresh.width * fresh.height:
                fresh.save(os.path.join(os.environ.get("TMPDIR", "/tmp"), f"web-frame-{number:04d}.png"))
                faults.append(f"frame {number}: {count} pixels differ by more than {CHANNEL_TOLERANCE}")
        if faults:
            raise Failure("; ".join(faults))
        program.expect_clean()


def holding_z_keeps_the_explosion_away_and_letting_go_plays_it():
    with ProgramPage(DEMO_PAGE) as program:
        answered(program, "Escape")
        program.page.key_down("z")
        floor = program.still_shot(tolerance=STILL)
        for _ in range(6):
            program.wait_frames(10)
            if program.canvas_shot().changed_fraction(floor) > 0.002:
                raise Failure("the explosion showed while Z was held")
        program.page.key_up("z")
        wait_until(lambda: program.canvas_shot().changed_fraction(floor) > VISIBLE, 60,
                   "the explosion after Z is let go")
        program.expect_clean()


def settled(program):
    """The view once the opening explosion is over."""
    answered(program, "Escape")
    program.wait_frames(SETTLED, timeout=120)
    return program.still_shot(tolerance=STILL)


def the_drags_move_the_camera_and_a_right_drag_opens_no_menu():
    with ProgramPage(DEMO_PAGE) as program:
        still = settled(program)
        program.drag((300, 300), (500, 360))
        turned = program.still_shot(tolerance=STILL)
        if turned.changed_fraction(still) < 0.1:
            raise Failure("a left drag did not turn the view")
        program.evaluate("window.menus = []; addEventListener('contextmenu', e => menus.push(e.defaultPrevented))")
        program.drag((400, 250), (400, 400), button="right")
        nearer = program.still_shot(tolerance=STILL)
        if nearer.changed_fraction(turned) < 0.1:
            raise Failure("a right drag did not move the view")
        menus = program.evaluate("menus")
        if not menus or not all(menus):
            raise Failure(f"the browser's context menu was not held back: {menus}")
        program.expect_clean()


def escape_ends_it_with_exit_code_0_and_the_button_runs_it_again():
    with ProgramPage(DEMO_PAGE) as program:
        answered(program, "Escape")
        program.page.press("Escape")
        if program.wait_end() != "explosion-demo ended (exit code 0)":
            raise Failure(f"the end line reads {program.end_line()!r}")
        if program.canvas_box() is not None:
            raise Failure("the canvas still shows after the end")
        program.click_button("#run-again")
        answered(program, "Escape")
        if program.end_line() is not None or canvas_size(program) != [800, 600]:
            raise Failure("running it again did not bring the canvas back")
        program.wait_frames(10)
        program.expect_clean()


if __name__ == "__main__":
    run_cases(the_page_asks_its_question_links_the_showcase_and_escape_answers_no,
              a_click_on_no_gives_an_800_by_600_canvas,
              a_click_on_yes_puts_the_canvas_in_full_screen,
              the_first_explosion_matches_the_golden_frames,
              holding_z_keeps_the_explosion_away_and_letting_go_plays_it,
              the_drags_move_the_camera_and_a_right_drag_opens_no_menu,
              escape_ends_it_with_exit_code_0_and_the_button_runs_it_again)
