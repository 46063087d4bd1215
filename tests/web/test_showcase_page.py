"""The showcase's page in a real browser, checked as its desktop end-to-end tests check the program: the
frame-rate title, the restart button, the menu bar with the mouse and with the keys, the context menu, the
status bar's texts, and File > Quit ending it with its end line; the page's console clean all along."""

import re

from harness import RESTART, SHOWCASE_TITLE, Failure, run_cases, wait_until
from program_page import SHOWCASE_PAGE, ProgramPage
from test_showcase import HIGHLIGHT, LAST_FRAME, MENU_FACE, PARTS, block_of, explosion_shows, text_pixels

STRIP = 20  # the menu bar's rows above the client area
FRAME_RATE = re.escape(SHOWCASE_TITLE) + r" - FPS \[(\d+)\]"


def client(program):
    return program.client_shot(STRIP)


def settled(program):
    """The client area once the opening explosion is over: the sky dark above the floor."""
    program.wait_frames(LAST_FRAME + 10, timeout=180)
    return wait_until(lambda: (lambda shot: None if explosion_shows(shot) else shot)(client(program)), 60,
                      "the sky to be dark once the explosion is over")


def restarted(program, by):
    wait_until(lambda: explosion_shows(client(program)), 60, f"the explosion restarted by {by}")


def centre(place):
    left, top, width, height = place
    return left + width // 2, top + height // 2 + STRIP


def the_page_runs_clean_and_its_title_gains_the_frame_rate():
    with ProgramPage(SHOWCASE_PAGE) as program:
        found = wait_until(lambda: re.fullmatch(FRAME_RATE, program.evaluate("document.title")), 60,
                           "the frame rate in the page's title")
        if int(found.group(1)) < 1:
            raise Failure(f"the title reads {found.group(0)!r}")
        if not program.evaluate("!!document.querySelector('nav a[href=\"index.html\"]')"):
            raise Failure("no link to the demo")
        program.expect_clean()


def the_restart_button_starts_the_explosion_over():
    with ProgramPage(SHOWCASE_PAGE) as program:
        settled(program)
        program.click(centre(RESTART))
        restarted(program, "the button")
        program.expect_clean()


def the_status_bar_shows_a_text_in_each_part():
    with ProgramPage(SHOWCASE_PAGE) as program:
        shot = settled(program)
        face = shot.pixel(PARTS[0][0] + 60, shot.height - 21)
        if face != (240, 240, 240):
            raise Failure(f"the bar's face is {face}")
        for part in range(3):
            if text_pixels(shot, part) < 20:
                raise Failure(f"part {part + 1} shows no text")
        program.expect_clean()


def a_menu_bar_item_chosen_with_the_mouse_acts_and_file_quit_ends_it():
    with ProgramPage(SHOWCASE_PAGE) as program:
        settled(program)
        if block_of(program.canvas_shot(), MENU_FACE, 0, 0, 200, STRIP) < 1000:
            raise Failure("no menu bar above the scene")
        program.click((18, 10))  # File
        popup = (4, STRIP + 4, 80, STRIP + 30)
        wait_until(lambda: block_of(program.canvas_shot(), MENU_FACE, *popup) > 500, 20, "File's menu")
        program.move((30, STRIP + 12))
        wait_until(lambda: block_of(program.canvas_shot(), HIGHLIGHT, *popup) > 100, 20, "Restart lit up")
        program.click((30, STRIP + 12))  # Restart
        restarted(program, "File > Restart")
        program.click((18, 10))
        wait_until(lambda: block_of(program.canvas_shot(), MENU_FACE, *popup) > 500, 20, "File's menu again")
        program.click((30, STRIP + 42))  # Quit, below Restart and the separator
        if program.wait_end() != "corvel-showcase ended (exit code 0)":
            raise Failure(f"after File > Quit the page reads {program.end_line()!r}")
        program.expect_clean()


def a_menu_bar_item_chosen_with_the_keyboard_acts():
    with ProgramPage(SHOWCASE_PAGE) as program:
        settled(program)
        # A lone Alt opens the bar's keyboard mode on its first item, File.
        program.page.press("Alt")
        wait_until(lambda: block_of(program.canvas_shot(), HIGHLIGHT, 0, 0, 60, STRIP) > 100, 20, "File lit up")
        # Return opens File on its first item, Restart; Return again chooses it.
        program.page.press("Enter")
        popup = (4, STRIP + 4, 80, STRIP + 30)
        wait_until(lambda: block_of(program.canvas_shot(), HIGHLIGHT, *popup) > 100, 20, "Restart lit up")
        if explosion_shows(client(program)):
            raise Failure("the explosion shows before anything was chosen")
        program.page.press("Enter")
        restarted(program, "the keyboard")
        if block_of(program.canvas_shot(), HIGHLIGHT, 0, 0, 200, 60) > 0:
            raise Failure("the menu stayed open after the choice")
        program.expect_clean()


def the_context_menu_opens_on_a_right_click_and_its_item_chosen_with_the_mouse_acts():
    with ProgramPage(SHOWCASE_PAGE) as program:
        settled(program)
        at = (600, 120 + STRIP)  # right of the sky where the explosion shows, so the popup hides none of it
        program.click(at, button="right")
        below = (at[0] + 4, at[1] + 4, at[0] + 60, at[1] + 40)
        wait_until(lambda: block_of(program.canvas_shot(), MENU_FACE, *below) > 500, 20, "the context menu")
        if explosion_shows(client(program)):
            raise Failure("the explosion shows before anything was chosen")
        item = (at[0] + 40, at[1] + 10)
        program.move(item)
        lit = (item[0] - 10, item[1] - 2, item[0] + 10, item[1] + 2)
        wait_until(lambda: block_of(program.canvas_shot(), HIGHLIGHT, *lit) > 10, 20, "the item lit up")
        program.click(item)
        wait_until(lambda: block_of(program.canvas_shot(), MENU_FACE, *below) < 50, 20, "the menu to close")
        restarted(program, "the context menu")
        program.expect_clean()


if __name__ == "__main__":
    run_cases(the_page_runs_clean_and_its_title_gains_the_frame_rate,
              the_restart_button_starts_the_explosion_over,
              the_status_bar_shows_a_text_in_each_part,
              a_menu_bar_item_chosen_with_the_mouse_acts_and_file_quit_ends_it,
              a_menu_bar_item_chosen_with_the_keyboard_acts,
              the_context_menu_opens_on_a_right_click_and_its_item_chosen_with_the_mouse_acts)
