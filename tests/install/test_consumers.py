"""Programs from outside the tree, built against the installed prefix alone, one with find_package and one
with pkg-config, each run in its own X server: it must open its window, draw, and end by itself. Against
/usr, where the packages install, they are built as a person would, without naming the prefix."""

import os
import re
import subprocess

from install_support import LIBDIR, PREFIX, SOURCE, Failure, fresh_folder, harness, run, run_cases

CONSUMER = os.path.join(SOURCE, "tests", "install")
# CMake and pkg-config look there by themselves.
SYSTEM_PREFIX = os.path.realpath(PREFIX) == "/usr"


def runs_by_itself(program):
    """Runs the built program in a private X server; it has to end on its own, with exit code 0."""
    with harness.Xvfb() as xvfb:
        try:
            result = subprocess.run([program], env=xvfb.env(), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                    stderr=subprocess.STDOUT, text=True, timeout=120)
        except subprocess.TimeoutExpired:
            raise Failure(f"{program} did not end by itself") from None
    if result.returncode != 0 or not re.search(r"frames 30, red centre in 30, explosion phase 30", result.stdout):
        raise Failure(f"{program} exited {result.returncode}: {result.stdout.strip()}")


def built_with_find_package_it_draws_and_ends_by_itself():
    build = fresh_folder("find-package")
    hint = [] if SYSTEM_PREFIX else [f"-DCMAKE_PREFIX_PATH={PREFIX}"]
    run("cmake", "-S", os.path.join(CONSUMER, "find-package"), "-B", build, *hint)
    run("cmake", "--build", build)
    runs_by_itself(os.path.join(build, "consumer"))


def built_with_pkg_config_it_draws_and_ends_by_itself():
    build = fresh_folder("pkg-config")
    env = dict(os.environ)
    if not SYSTEM_PREFIX:
        env.update(PKG_CONFIG_PATH=os.path.join(PREFIX, LIBDIR, "pkgconfig"))
    flags = run("pkg-config", "--cflags", "--libs", "corvel", env=env).split()
    program = os.path.join(build, "consumer")
    run("c++", "-std=c++17", os.path.join(CONSUMER, "consumer.cpp"), "-o", program, *flags)
    runs_by_itself(program)


if __name__ == "__main__":
    run_cases(built_with_find_package_it_draws_and_ends_by_itself, built_with_pkg_config_it_draws_and_ends_by_itself)
