"""The Debian packages installed with apt as a person installs them, in a private copy of this machine's root
(private_root.py runs this check there and nowhere else): the runtime package alone first, whose programs
start through their launchers, the running demo and showcase mapping no library and no font that its
Depends do not bring; then the development package beside it, against which programs from outside build,
with find_package and with pkg-config, and run."""

import os
import subprocess

import private_root
import test_consumers
import test_launcher
from install_support import Failure, run, run_cases
from packages import DEVELOPMENT, RUNTIME, closure, deb, essential, undeclared

if os.environ.get(private_root.MARK) != "1":
    raise SystemExit("test_installed.py installs packages: run it through private_root.py")

APT_ENV = dict(os.environ, DEBIAN_FRONTEND="noninteractive")


def installed(package):
    status = subprocess.run(["dpkg-query", "-W", "-f", "${Status}", package], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True).stdout
    return status == "install ok installed"


def apt_get(*arguments):
    run("apt-get", "-y", "-q", *arguments, env=APT_ENV)


# Packages the machine had before, from an earlier build or a person's install, would stand in for these;
# here they go, in this private root alone.
earlier = [package for package in [RUNTIME, DEVELOPMENT] if installed(package)]
if earlier:
    apt_get("purge", *earlier)


def maps_nothing_its_depends_do_not_bring(program):
    """Every shared library and data file under /usr the running program has mapped (those it loaded itself
    included, as SDL and Mesa do) belongs to a package that the runtime package brings, or to one that
    every system has."""
    mapped = set()
    with open(f"/proc/{program.process.pid}/maps") as maps:
        for line in maps:
            fields = line.split(maxsplit=5)
            path = fields[5].strip() if len(fields) == 6 else ""
            if path.startswith(("/usr/", "/lib")) and not path.endswith(" (deleted)"):
                mapped.add(path)
    if not any(".so" in path for path in mapped):
        raise Failure(f"nothing to judge: the program mapped {sorted(mapped)}")
    problems = undeclared(mapped, closure([RUNTIME, *essential()]), f"which {RUNTIME} does not bring")
    if problems:
        raise Failure("\n".join(problems))


def the_runtime_package_installs_alone():
    apt_get("install", deb(RUNTIME))
    if not installed(RUNTIME) or installed(DEVELOPMENT) or os.path.exists("/usr/include/corvel"):
        raise Failure(f"after installing {RUNTIME} alone: {RUNTIME} installed {installed(RUNTIME)}, "
                      f"{DEVELOPMENT} installed {installed(DEVELOPMENT)}")


def the_demo_plays_through_its_launcher_on_what_its_depends_bring():
    test_launcher.started_from_an_empty_folder_it_finds_its_images(maps_nothing_its_depends_do_not_bring)


def the_showcase_plays_through_its_launcher_on_what_its_depends_bring():
    test_launcher.the_showcase_started_from_an_empty_folder_finds_its_images_and_buttons(
        maps_nothing_its_depends_do_not_bring)


def the_development_package_installs_beside_it():
    apt_get("install", deb(DEVELOPMENT))
    if not installed(DEVELOPMENT) or not installed(RUNTIME):
        raise Failure(f"{DEVELOPMENT} installed {installed(DEVELOPMENT)}, {RUNTIME} installed {installed(RUNTIME)}")


if __name__ == "__main__":
    run_cases(the_runtime_package_installs_alone,
              the_demo_plays_through_its_launcher_on_what_its_depends_bring,
              the_showcase_plays_through_its_launcher_on_what_its_depends_bring,
              test_launcher.corvel_record_answers_help_without_a_display,
              test_launcher.corvel_record_records_each_scene_into_the_folder_it_is_called_from,
              the_development_package_installs_beside_it,
              test_consumers.built_with_find_package_it_draws_and_ends_by_itself,
              test_consumers.built_with_pkg_config_it_draws_and_ends_by_itself)
