"""The installed programs started as a person starts them, through their launchers, from a folder that holds
none of their images: each must find them in its data folder, draw the stone floor (the showcase its buttons
too), and end on Escape."""

import os

from install_support import BUILD, PREFIX, Failure, fresh_folder, harness, run_cases

LAUNCHER = os.path.join(PREFIX, "bin", "explosion-demo")
SHOWCASE_LAUNCHER = os.path.join(PREFIX, "bin", "corvel-showcase")


def floor_is_textured(shot):
    """Without its image the floor is a smooth, neutral grey; with it, warm stone with edges between
    neighbouring pixels (the explosion above the floor never gives both at once)."""
    w, h = shot.width, shot.height
    x0, y0, x1, y1 = w * 3 // 8, h * 11 // 15, w * 5 // 8, h * 5 // 6
    steps = [sum(abs(p - q) for p, q in zip(shot.pixel(x, y), shot.pixel(x + 1, y)))
             for y in range(y0, y1, 2) for x in range(x0, x1, 2)]
    r, _, b = shot.region_mean(x0, y0, x1, y1)
    return sum(steps) / len(steps) > 2.0 and r - b > 8


def plays_from(run, folder, seen=floor_is_textured):
    """Starts a program by run (see run_of) in folder, waits for a picture that seen accepts, ends it with
    Escape."""
    with harness.Xvfb() as xvfb:
        demo = run(xvfb, run_dir=folder, images=[])
        try:
            window = demo.launch()

            def picture_without_complaint():
                # A missing image stops the program with an "ERROR" box before its first frame.
                if any(w.name == "ERROR" for w in demo.windows()):
                    raise Failure("the program could not read an image")
                return seen(demo.screenshot(window))
            harness.wait_until(picture_without_complaint, 60, "the stone floor")
            demo.press(window, "Escape")
            demo.expect_clean_exit()
        finally:
            demo.stop()
    if os.listdir(folder):
        raise Failure(f"the program wrote into the folder it was started from: {os.listdir(folder)}")


def run_of(kind, command):
    """How plays_from starts command: as a harness.Demo or a harness.Showcase."""
    return lambda xvfb, run_dir, images: kind(xvfb, run_dir=run_dir, images=images, program=command)


def started_from_an_empty_folder_it_finds_its_images():
    plays_from(run_of(harness.Demo, LAUNCHER), fresh_folder("elsewhere"))


def started_through_a_link_in_another_folder_it_finds_its_images():
    links = fresh_folder("links")
    link = os.path.join(links, "explosion-demo")
    os.symlink(LAUNCHER, link)
    plays_from(run_of(harness.Demo, link), fresh_folder("elsewhere"))


def the_showcase_started_from_an_empty_folder_finds_its_images_and_buttons():
    restart = harness.read_bmp(os.path.join(BUILD, "bin", "RestartN.BMP"))

    def floor_and_button(shot):
        return floor_is_textured(shot) and shot.mismatches(harness.RESTART, restart, restart) == 0
    plays_from(run_of(harness.Showcase, SHOWCASE_LAUNCHER), fresh_folder("elsewhere"), floor_and_button)


if __name__ == "__main__":
    run_cases(started_from_an_empty_folder_it_finds_its_images,
              started_through_a_link_in_another_folder_it_finds_its_images,
              the_showcase_started_from_an_empty_folder_finds_its_images_and_buttons)
