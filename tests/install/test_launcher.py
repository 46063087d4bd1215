"""The installed programs started as a person starts them, through their launchers, from a folder that holds
none of their images: the demo and the showcase must find them in their data folders, draw the stone floor
(the showcase its buttons too) and end on Escape; corvel-record must answer --help, and record each scene
from its installed images into the folder it was called from."""

import os
import subprocess

from install_support import BUILD, PREFIX, Failure, fresh_folder, harness, run, run_cases

LAUNCHER = os.path.join(PREFIX, "bin", "explosion-demo")
SHOWCASE_LAUNCHER = os.path.join(PREFIX, "bin", "corvel-showcase")
RECORDER_LAUNCHER = os.path.join(PREFIX, "bin", "corvel-record")


def floor_is_textured(shot):
    """Without its image the floor is a smooth, neutral grey; with it, warm stone with edges between
    neighbouring pixels (the explosion above the floor never gives both at once)."""
    w, h = shot.width, shot.height
    x0, y0, x1, y1 = w * 3 // 8, h * 11 // 15, w * 5 // 8, h * 5 // 6
    steps = [sum(abs(p - q) for p, q in zip(shot.pixel(x, y), shot.pixel(x + 1, y)))
             for y in range(y0, y1, 2) for x in range(x0, x1, 2)]
    r, _, b = shot.region_mean(x0, y0, x1, y1)
    return sum(steps) / len(steps) > 2.0 and r - b > 8


def plays_from(start, folder, seen=floor_is_textured, while_running=None):
    """Starts a program by start (see run_of) in folder, waits for a picture that seen accepts, hands the
    running program to while_running if given, and ends it with Escape."""
    with start(run_dir=folder, images=[]) as demo:
        window = demo.launch()

        def picture_without_complaint():
            # A missing image stops the program with an "ERROR" box before its first frame.
            if any(w.name == "ERROR" for w in demo.windows()):
                raise Failure("the program could not read an image")
            return seen(demo.screenshot(window))
        harness.wait_until(picture_without_complaint, 60, "the stone floor")
        if while_running:
            while_running(demo)
        demo.press(window, "Escape")
        demo.expect_clean_exit()
    if os.listdir(folder):
        raise Failure(f"the program wrote into the folder it was started from: {os.listdir(folder)}")


def run_of(kind, command):
    """How plays_from starts command: as a harness.Demo or a harness.Showcase."""
    return lambda run_dir, images: kind(run_dir=run_dir, images=images, program=command)


def started_from_an_empty_folder_it_finds_its_images(while_running=None):
    plays_from(run_of(harness.Demo, LAUNCHER), fresh_folder("elsewhere"), while_running=while_running)


def started_through_a_link_in_another_folder_it_finds_its_images():
    links = fresh_folder("links")
    link = os.path.join(links, "explosion-demo")
    os.symlink(LAUNCHER, link)
    plays_from(run_of(harness.Demo, link), fresh_folder("elsewhere"))


def the_showcase_started_from_an_empty_folder_finds_its_images_and_buttons(while_running=None):
    restart = harness.read_bmp(os.path.join(BUILD, "bin", "RestartN.BMP"))

    def floor_and_button(shot):
        return floor_is_textured(shot) and shot.mismatches(harness.RESTART, restart, restart) == 0
    plays_from(run_of(harness.Showcase, SHOWCASE_LAUNCHER), fresh_folder("elsewhere"), floor_and_button,
               while_running)


def corvel_record_answers_help_without_a_display():
    env = {name: value for name, value in os.environ.items() if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
    usage = run(RECORDER_LAUNCHER, "--help", env=env)
    if not usage.startswith("usage: corvel-record --frames"):
        raise Failure(f"corvel-record --help printed:\n{usage}")


def corvel_record_records_each_scene_into_the_folder_it_is_called_from():
    for scene in ["demo", "showcase"]:
        folder = fresh_folder("elsewhere")
        with harness.Xvfb() as xvfb:
            result = subprocess.run([RECORDER_LAUNCHER, "--scene", scene, "--frames", "1-2", "--size", "160x120",
                                     "--png", "frames", "--anim", "clip.webp"], cwd=folder, env=xvfb.env(),
                                    stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                    text=True, timeout=120)
        if result.returncode != 0:
            raise Failure(f"recording the {scene} scene: exit code {result.returncode}: {result.stdout.strip()}")
        for name, start in [("frames/frame-0001.png", b"\x89PNG"), ("frames/frame-0002.png", b"\x89PNG"),
                            ("clip.webp", b"RIFF")]:
            path = os.path.join(folder, name)
            if not os.path.isfile(path) or open(path, "rb").read(4) != start:
                raise Failure(f"recording the {scene} scene wrote no {name}; the folder holds {os.listdir(folder)}")


if __name__ == "__main__":
    run_cases(started_from_an_empty_folder_it_finds_its_images,
              started_through_a_link_in_another_folder_it_finds_its_images,
              the_showcase_started_from_an_empty_folder_finds_its_images_and_buttons,
              corvel_record_answers_help_without_a_display,
              corvel_record_records_each_scene_into_the_folder_it_is_called_from)
