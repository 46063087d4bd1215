"""Image files: without any the demo still runs; each one missing is named on standard error with the folder
it was looked for in; a damaged one is reported in a box and on standard error, and the demo runs on."""

import os

from harness import IMAGES, TITLE, Demo, Failure, floor_is_lit, run_cases, wait_until

HINT = "; the programs read their images from the current folder (the installed launchers start them there)"


def expect_said(demo, expected):
    said = demo.said()
    if said != expected:
        raise Failure(f"the demo said {said!r}, not {expected!r}")


def without_image_files_the_demo_still_runs():
    with Demo(images=[]) as demo:
        demo.start()
        demo.answer_question(full_screen=False)
        window = demo.wait_window(TITLE)
        wait_until(lambda: floor_is_lit(demo.screenshot(window)), 20, "the floor")
        demo.check_alive()
        demo.press(window, "Escape")
        demo.expect_clean_exit()
        folder = os.path.realpath(demo.run_dir)
        expect_said(demo, [f'explosion-demo: cannot find "{name}" in {folder}{HINT}' for name in IMAGES])


def each_missing_image_is_named_once_with_its_folder():
    missing = ["Floor01.bmp", "ExplosionParticles.tga"]
    with Demo(images=[name for name in IMAGES if name not in missing]) as demo:
        demo.start()
        demo.answer_question(full_screen=False)
        window = demo.wait_window(TITLE)
        wait_until(lambda: floor_is_lit(demo.screenshot(window)), 20, "the floor")
        demo.press(window, "Escape")
        demo.expect_clean_exit()
        folder = os.path.realpath(demo.run_dir)
        expect_said(demo, [f'explosion-demo: cannot find "{name}" in {folder}{HINT}' for name in missing])


def a_damaged_tga_is_reported_and_the_demo_runs_on():
    with Demo() as demo:
        with open(os.path.join(demo.run_dir, "flare01.tga"), "r+b") as damaged:
            damaged.write(bytes([0, 0, 3]))  # a grey-scale type: not one the reader takes
        demo.start()
        demo.answer_question(full_screen=False)
        demo.wait_window("Invalid Image")
        # Said while the box waits, so that a person at the terminal reads which file the box is about.
        expect_said(demo, ['explosion-demo: cannot read "flare01.tga": Invalid Image: TGA file be type 2 or type 10'])
        demo.answer_box("Invalid Image", "Return")
        window = demo.wait_window(TITLE)
        wait_until(lambda: floor_is_lit(demo.screenshot(window)), 20, "the floor")
        demo.check_alive()


if __name__ == "__main__":
    run_cases(without_image_files_the_demo_still_runs, each_missing_image_is_named_once_with_its_folder,
              a_damaged_tga_is_reported_and_the_demo_runs_on)
