"""The installed demo started as a person starts it, through its launcher, from a folder that holds none of
its images: it must find them in its data folder, draw the stone floor, and end on Escape."""

import os

from install_support import PREFIX, Failure, fresh_folder, harness, run_cases

LAUNCHER = os.path.join(PREFIX, "bin", "explosion-demo")


def floor_is_textured(shot):
    """Without its image the floor is a smooth, neutral grey; with it, warm stone with edges between
    neighbouring pixels (the explosion above the floor never gives both at once)."""
    w, h = shot.width, shot.height
    x0, y0, x1, y1 = w * 3 // 8, h * 11 // 15, w * 5 // 8, h * 5 // 6
    steps = [sum(abs(p - q) for p, q in zip(shot.pixel(x, y), shot.pixel(x + 1, y)))
             for y in range(y0, y1, 2) for x in range(x0, x1, 2)]
    r, _, b = shot.region_mean(x0, y0, x1, y1)
    return sum(steps) / len(steps) > 2.0 and r - b > 8


def plays_from(command, folder):
    harness.DEMO = command
    with harness.Xvfb() as xvfb:
        demo = harness.Demo(xvfb, run_dir=folder, images=[])
        try:
            window = demo.launch()

            def floor_without_complaint():
                # A missing image stops the demo with an "ERROR" box before its first frame.
                if any(w.name == "ERROR" for w in demo.windows()):
                    raise Failure("the demo could not read an image")
                return floor_is_textured(demo.screenshot(window))
            harness.wait_until(floor_without_complaint, 60, "the stone floor")
            demo.press(window, "Escape")
            code = demo.wait_exit()
            if code != 0:
                raise Failure(f"exit code {code}: {demo.output()}")
        finally:
            demo.stop()
    if os.listdir(folder):
        raise Failure(f"the demo wrote into the folder it was started from: {os.listdir(folder)}")


def started_from_an_empty_folder_it_finds_its_images():
    plays_from(LAUNCHER, fresh_folder("elsewhere"))


def started_through_a_link_in_another_folder_it_finds_its_images():
    links = fresh_folder("links")
    link = os.path.join(links, "explosion-demo")
    os.symlink(LAUNCHER, link)
    plays_from(link, fresh_folder("elsewhere"))


if __name__ == "__main__":
    run_cases(started_from_an_empty_folder_it_finds_its_images,
              started_through_a_link_in_another_folder_it_finds_its_images)
