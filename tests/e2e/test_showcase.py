"""The showcase as a person uses it: button looks (the first hover too), restart, free mouse-look, a click
through a cut-away corner to the scene below (also a press made in a quick jump from the other button), the
status bar's texts, the frame-rate title and by it the pace of frames where the display gives no vertical
sync, the context menu and the menu bar, and Escape and the close button ending it."""

import os
import re
import time

from harness import LOOK, MAGENTA, RESTART, SHOWCASE_TITLE, Failure, Showcase, read_bmp, run_cases, wait_until

# The status bar: the bottom 22 rows, its parts ending at x = 200, 400 and the right edge.
BAR_TOP = 578
PARTS = [(0, 200), (202, 400), (402, 800)]
# Black sky above the floor, where the explosion shows and nothing else does.
SKY = (250, 90, 550, 250)


class Looks:
    """A button's three pictures, as the showcase reads them from its run folder."""

    def __init__(self, run_dir, kind):
        self.normal, self.hover, self.pressed = (read_bmp(os.path.join(run_dir, f"{kind}{look}.BMP"))
                                                 for look in "NHP")


def shows(sc, window, place, picture, shape):
    return sc.screenshot(window).mismatches(place, picture, shape) == 0


def wait_look(sc, window, place, looks, name):
    picture = getattr(looks, name)
    wait_until(lambda: shows(sc, window, place, picture, looks.normal), 20, f"the {name} look")


def centre(place):
    left, top, width, height = place
    return left + width // 2, top + height // 2


def click(sc, window, place):
    """Moves onto the button from just below it, presses and releases the left button on its centre."""
    x, y = centre(place)
    sc.glide(window, (x, y + place[3]), (x, y))
    sc.button_down()
    time.sleep(0.2)
    sc.button_up()


def part_shot(shot, part):
    """The pixels inside a part of the status bar, to tell one text from another."""
    left, right = PARTS[part]
    return bytes(v for y in range(BAR_TOP + 3, shot.height - 2) for x in range(left + 2, right - 2)
                 for v in shot.pixel(x, y))


def explosion_shows(shot):
    """Any fire or flash in the sky above the floor."""
    x0, y0, x1, y1 = SKY
    return any(sum(shot.pixel(x, y)) > 150 for y in range(y0, y1, 3) for x in range(x0, x1, 3))


FRAME_RATE = re.escape(SHOWCASE_TITLE) + r" - FPS \[(\d+)\]"
LAST_FRAME = 119  # the explosion's last sprites are gone by its 119th frame


def frame_rate(sc, window):
    """The rate the title shows, once it shows one (five seconds after the start)."""
    found = wait_until(lambda: re.fullmatch(FRAME_RATE, sc.window_name(window)), 60, "the frame rate in the title")
    return int(found.group(1))


def settled(sc):
    """Launches the showcase and waits until its first explosion is over: the floor lies still under a black
    sky. A still picture alone does not tell (nothing shows before the explosion's 16th frame, and a frame
    full of fire can take longer than two screenshots), so the frames counted in the first five seconds must
    cover it; and then the sky must go dark, which on a busy machine, where the explosion's own frames come
    slower than those five seconds' rate, can take a little longer. Returns the window and the still picture."""
    window = sc.launch()
    rate = frame_rate(sc, window)
    if rate * 5 < LAST_FRAME:
        time.sleep((LAST_FRAME - rate * 5) / max(rate, 1) + 1)

    def dark():
        shot = sc.still_shot(window)
        return None if explosion_shows(shot) else shot
    shot = wait_until(dark, 120, "the sky to be dark once the explosion is over")
    return window, shot


def floor_rate(sc, window):
    """The rate the title shows for the first five-second period drawn wholly after the opening explosion.
    The title is renewed every five seconds with the frames of the period just ended; each is read half a
    period after it is renewed."""
    frames = 5 * frame_rate(sc, window)
    first_seen = time.monotonic()
    for period in range(1, 12):
        time.sleep(max(0.0, first_seen + 5 * period + 2.5 - time.monotonic()))
        rate = int(re.fullmatch(FRAME_RATE, sc.window_name(window)).group(1))
        if frames >= LAST_FRAME:
            return rate
        frames += 5 * rate
    raise Failure(f"the opening explosion still had not drawn its frames after {frames} frames")


def the_explosion_lasts_about_two_seconds_where_the_display_gives_no_vertical_sync():
    # Xvfb's driver lets every swap return at once and its display gives no refresh rate: frames come at
    # 60 a second all the same, so the explosion's frames last about as long as on a synced display.
    # Unpaced, measured side by side, they come quicker.
    rates = {}
    for paced in (True, False):
        with Showcase(paced=paced) as sc:
            rates[paced] = floor_rate(sc, sc.launch())
    seconds = LAST_FRAME / max(rates[True], 1)
    print(f"{rates[True]} frames a second paced, {rates[False]} unpaced: the explosion lasts {seconds:.1f} s "
          f"paced, {LAST_FRAME / max(rates[False], 1):.2f} s unpaced", flush=True)
    if rates[True] > 66 or seconds > 6:
        raise Failure(f"paced, the explosion lasts {seconds:.1f} s, at {rates[True]} frames a second")
    if rates[False] < 1.25 * rates[True]:
        raise Failure(f"unpaced, {rates[False]} frames a second; paced, {rates[True]}")


def the_buttons_show_their_normal_hover_and_pressed_looks():
    with Showcase() as sc:
        window, shot = settled(sc)
        for place, kind in [(RESTART, "Restart"), (LOOK, "Look")]:
            looks = Looks(sc.run_dir, kind)
            missing = shot.mismatches( place, looks.normal, looks.normal)
            if missing:
                raise Failure(f"{kind}: {missing} pixels of the normal look are not shown")
            # Cut-away corners show the scene, never the key colour.
            left, top, width, height = place
            if any(shot.pixel(left + x, top + y) == MAGENTA for y in range(height) for x in range(width)):
                raise Failure(f"{kind}: magenta shows")
            x, y = centre(place)
            sc.glide(window, (x, y + height), (x, y))
            wait_look(sc, window, place, looks, "hover")
            sc.button_down()
            wait_look(sc, window, place, looks, "pressed")
            sc.button_up()
            # After a click the button shows its normal look until the pointer moves again.
            wait_look(sc, window, place, looks, "normal")
            sc.glide(window, (x, y), (x, top + height + 40))


def the_restart_button_starts_the_explosion_over():
    with Showcase() as sc:
        window, still = settled(sc)
        phase = part_shot(still, 2)
        click(sc, window, RESTART)
        wait_until(lambda: explosion_shows(sc.screenshot(window)), 60, "a fresh explosion")
        # It plays out and ends as the first one did, and the status bar says so again.

        def over(shot):
            return not explosion_shows(shot) and part_shot(shot, 2) == phase
        wait_until(lambda: over(sc.screenshot(window)), 120, "the end of the restarted explosion")


def the_first_hover_keeps_its_look_while_the_pointer_stays():
    with Showcase() as sc:
        window = sc.launch()
        looks = Looks(sc.run_dir, "Restart")
        wait_look(sc, window, RESTART, looks, "normal")
        # One move from the scene onto the button: the first capture any button takes in this run.
        sc.move(window, (400, 300))
        time.sleep(0.3)
        sc.move(window, centre(RESTART))
        wait_look(sc, window, RESTART, looks, "hover")
        watched_until = time.monotonic() + 2
        while time.monotonic() < watched_until:
            if not shows(sc, window, RESTART, looks.hover, looks.normal):
                raise Failure("the button lost its hover look while the pointer stayed on it")


def the_press_turns_the_view(sc, window, still, corner):
    """With the left button just pressed on a cut-away corner: neither button changes its look, dragging
    turns the camera, and nothing restarts the explosion. Releases the button."""
    phase = part_shot(still, 2)
    try:
        time.sleep(0.5)
        for place, kind in [(RESTART, "Restart"), (LOOK, "Look")]:
            looks = Looks(sc.run_dir, kind)
            if not shows(sc, window, place, looks.normal, looks.normal):
                raise Failure(f"{kind} changed its look under a press on a cut-away corner")
        # The press belongs to the scene: dragging it turns the camera.
        sc.glide(window, corner, (corner[0] + 200, corner[1] + 100), steps=10)
    finally:
        sc.button_up()
    turned = sc.still_shot(window)
    if turned.changed_fraction(still) < 0.1:
        raise Failure("the drag from the corner did not turn the view")
    # No restart: one would show at once as a new phase in the status bar, then as fire over the still
    # picture.
    watched_until = time.monotonic() + 3
    while time.monotonic() < watched_until:
        shot = sc.screenshot(window)
        if shot.difference(turned) > 1.0 or part_shot(shot, 2) != phase:
            shot.save_png(os.path.join(sc.tmp, "restarted.png"))
            raise Failure("the explosion restarted")


def cut_away_corner(sc, kind, place):
    """The point just inside a button's top-left corner, which its image cuts away."""
    if Looks(sc.run_dir, kind).normal[1][1] != MAGENTA:
        raise Failure(f"{kind}: the corner pixel is not cut away in the image")
    return place[0] + 1, place[1] + 1


def a_click_on_a_cut_away_corner_reaches_the_scene_not_the_button():
    with Showcase() as sc:
        window, still = settled(sc)
        corner = cut_away_corner(sc, "Restart", RESTART)
        # Approached from the window's corner, so the pointer never crosses the button's shape.
        sc.glide(window, (2, 2), corner, steps=4)
        sc.button_down()
        the_press_turns_the_view(sc, window, still, corner)


def a_press_made_with_a_jump_from_one_button_onto_another_ones_corner_reaches_the_scene():
    with Showcase() as sc:
        window, still = settled(sc)
        restart = Looks(sc.run_dir, "Restart")
        corner = cut_away_corner(sc, "Look", LOOK)
        # The restart button holds the capture while the pointer hovers over it...
        x, y = centre(RESTART)
        sc.glide(window, (x, y + RESTART[3]), (x, y))
        wait_look(sc, window, RESTART, restart, "hover")
        # ...when a quick hand jumps onto the eye button's cut-away corner and presses there at once.
        sc.move_and_press(window, corner)
        the_press_turns_the_view(sc, window, still, corner)


def text_pixels(shot, part):
    left, right = PARTS[part]
    return sum(1 for y in range(BAR_TOP + 3, shot.height - 2) for x in range(left + 3, right - 3)
               if sum(shot.pixel(x, y)) < 200)


def the_status_bar_shows_a_text_in_each_part():
    with Showcase() as sc:
        window, shot = settled(sc)
        face = shot.pixel(PARTS[0][0] + 60, BAR_TOP + 1)
        if face != (240, 240, 240):
            raise Failure(f"the bar's face is {face}")
        for part in range(3):
            dark = text_pixels(shot, part)
            if dark < 20:
                raise Failure(f"part {part + 1} shows no text ({dark} dark pixels)")


def the_title_gains_the_frame_rate_after_five_seconds():
    with Showcase() as sc:
        window = sc.launch()
        if frame_rate(sc, window) < 1:
            raise Failure(f"the title reads {sc.window_name(window)!r}")


def the_look_button_switches_free_mouse_look_on_and_off():
    with Showcase() as sc:
        window, still = settled(sc)
        off = part_shot(still, 1)
        click(sc, window, LOOK)
        wait_until(lambda: part_shot(sc.screenshot(window), 1) != off, 20, "the status to say it is on")
        on = part_shot(sc.screenshot(window), 1)
        # Free mouse-look pins the pointer to the middle of the screen and turns the camera.
        sc.glide(window, centre(LOOK), (600, 400), steps=6)
        wait_until(lambda: sc.pointer() == (400, 300), 20, "the pointer at the middle")
        turned = sc.still_shot(window)
        if turned.changed_fraction(still) < 0.05:
            raise Failure("mouse-look did not turn the view")
        # A second click on the button switches it off.
        sc.move(window, centre(LOOK))
        sc.button_down()
        time.sleep(0.2)
        sc.button_up()
        wait_until(lambda: part_shot(sc.screenshot(window), 1) == off, 20, "the status to say it is off")
        # So does the release of any key.
        click(sc, window, LOOK)
        wait_until(lambda: part_shot(sc.screenshot(window), 1) == on, 20, "the status to say it is on again")
        sc.tap("x")
        wait_until(lambda: part_shot(sc.screenshot(window), 1) == off, 20, "a key release to switch it off")


MENU_FACE = (240, 240, 240)
HIGHLIGHT = (51, 153, 255)


def block_of(shot, colour, x0, y0, x1, y1):
    """How many pixels of a block of the window show one colour."""
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if shot.pixel(x, y) == colour)


def the_context_menu_opens_on_a_right_click_and_its_item_chosen_with_the_mouse_acts():
    with Showcase() as sc:
        window, still = settled(sc)
        strip = sc.client_top(window)
        # A right drag moves the camera nearer and opens no menu where it ends.
        sc.drag(window, 3, (600, 300), (600, 380))
        end = (604, 384 + strip, 660, 420 + strip)
        time.sleep(1.0)
        if block_of(sc.window_shot(window), MENU_FACE, *end) > 100:
            raise Failure("a right drag opened the context menu")
        at = (600, 120)  # right of the sky where the explosion shows, so the popup hides none of it
        sc.move(window, at)
        time.sleep(0.2)
        sc.button_down(3)
        sc.button_up(3)
        # The popup opens at the pointer, over the scene: menu face below and right of it.
        below = (at[0] + 4, at[1] + strip + 4, at[0] + 60, at[1] + strip + 40)
        wait_until(lambda: block_of(sc.window_shot(window), MENU_FACE, *below) > 500, 20, "the context menu")
        if explosion_shows(sc.screenshot(window)):
            raise Failure("the explosion shows before anything was chosen")
        # Its first item, "Restart explosion", lights up under the pointer and a click chooses it.
        item = (at[0] + 40, at[1] + 10)
        sc.glide(window, at, item, steps=4)
        lit = (item[0] - 10, item[1] + strip - 2, item[0] + 10, item[1] + strip + 2)
        wait_until(lambda: block_of(sc.window_shot(window), HIGHLIGHT, *lit) > 10, 20, "the item lit up")
        sc.button_down()
        sc.button_up()
        wait_until(lambda: block_of(sc.window_shot(window), MENU_FACE, *below) < 50, 20, "the menu to close")
        wait_until(lambda: explosion_shows(sc.screenshot(window)), 60, "the explosion restarted by the menu")


def a_menu_bar_item_chosen_with_the_keyboard_acts():
    with Showcase() as sc:
        window, still = settled(sc)
        bar = sc.window_shot(window)
        if block_of(bar, MENU_FACE, 0, 0, 200, sc.client_top(window)) < 1000:
            raise Failure("no menu bar above the scene")
        # A lone Alt opens the bar's keyboard mode on its first item, File.
        sc.press(window, "Alt_L")
        wait_until(lambda: block_of(sc.window_shot(window), HIGHLIGHT, 0, 0, 60, 20) > 100, 20, "File lit up")
        # Return opens File on its first item, Restart; Return again chooses it.
        sc.press(window, "Return")
        popup = (4, sc.client_top(window) + 4, 80, sc.client_top(window) + 30)
        wait_until(lambda: block_of(sc.window_shot(window), HIGHLIGHT, *popup) > 100, 20, "Restart lit up")
        if explosion_shows(sc.screenshot(window)):
            raise Failure("the explosion shows before anything was chosen")
        sc.press(window, "Return")
        wait_until(lambda: explosion_shows(sc.screenshot(window)), 60, "the explosion restarted by the menu")
        if block_of(sc.window_shot(window), HIGHLIGHT, 0, 0, 200, 60) > 0:
            raise Failure("the menu stayed open after the choice")


def escape_and_the_close_button_end_it_with_exit_code_0():
    for end in ("escape", "close"):
        with Showcase() as sc:
            window = sc.launch()
            if end == "escape":
                sc.press(window, "Escape")
            else:
                sc.close_window(window)
            sc.expect_clean_exit(end)


if __name__ == "__main__":
    run_cases(the_buttons_show_their_normal_hover_and_pressed_looks,
              the_restart_button_starts_the_explosion_over,
              the_first_hover_keeps_its_look_while_the_pointer_stays,
              a_click_on_a_cut_away_corner_reaches_the_scene_not_the_button,
              a_press_made_with_a_jump_from_one_button_onto_another_ones_corner_reaches_the_scene,
              the_status_bar_shows_a_text_in_each_part,
              the_title_gains_the_frame_rate_after_five_seconds,
              the_explosion_lasts_about_two_seconds_where_the_display_gives_no_vertical_sync,
              the_look_button_switches_free_mouse_look_on_and_off,
              the_context_menu_opens_on_a_right_click_and_its_item_chosen_with_the_mouse_acts,
              a_menu_bar_item_chosen_with_the_keyboard_acts,
              escape_and_the_close_button_end_it_with_exit_code_0)
