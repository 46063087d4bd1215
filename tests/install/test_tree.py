"""What `cmake --install` writes into a fresh prefix: the libraries and their public headers only, the CMake
package and corvel.pc, the demo and the showcase with their launchers, images, menu entries and icons of
their own, and corvel-record with its launcher."""

import glob
import os
import re
import subprocess

from install_support import BUILD, LIBDIR, PREFIX, SOURCE, Failure, fresh_folder, harness, run, run_cases

INCLUDE = os.path.join(PREFIX, "include", "corvel")
IMAGES = ["Floor01.bmp", "flare01.tga", "CloudsParticles4.tga", "ExplosionParticles.tga", "CloudsParticles3.tga"]


def installed(*parts):
    path = os.path.join(PREFIX, *parts)
    if not os.path.exists(path):
        raise Failure(f"{os.path.relpath(path, PREFIX)} is not installed")
    return path


def installed_headers():
    return sorted(glob.glob(os.path.join(INCLUDE, "**", "*.h"), recursive=True))


def the_libraries_package_and_pc_file_are_installed():
    for library in ["libplatform.a", "libcorvel.a", "libcvl_explosion.a"]:
        installed(LIBDIR, "corvel", library)
    for name in ["corvelConfig.cmake", "corvelConfigVersion.cmake", "corvelTargets.cmake", "corvelDependencies.cmake"]:
        installed(LIBDIR, "cmake", "corvel", name)
    pc = open(installed(LIBDIR, "pkgconfig", "corvel.pc")).read()
    if not re.search(r"^Version: \d+\.\d+\.\d+$", pc, re.M):
        raise Failure("corvel.pc has no version:\n" + pc)


def launcher_and_binary_are_installed(program):
    for path in [("bin", program), ("libexec", program, program)]:
        if not os.access(installed(*path), os.X_OK):
            raise Failure(f"{os.path.join(*path)} is not executable")


def program_is_installed(program, images, desktop_lines):
    """program's launcher, binary, images and icon (the same bytes as the build's), and desktop entry."""
    launcher_and_binary_are_installed(program)
    for name in images:
        with open(installed("share", program, name), "rb") as copy, \
                open(os.path.join(BUILD, "bin", name), "rb") as built:
            if copy.read() != built.read():
                raise Failure(f"the installed {name} differs from the one the build made")
    desktop = open(installed("share", "applications", f"{program}.desktop")).read()
    for line in [f"Exec={program}", f"Icon={program}", "Type=Application"] + desktop_lines:
        if line not in desktop.splitlines():
            raise Failure(f"the desktop entry lacks {line!r}:\n{desktop}")
    with open(installed("share", "icons", "hicolor", "128x128", "apps", f"{program}.png"), "rb") as icon, \
            open(os.path.join(BUILD, "bin", f"{program}.png"), "rb") as painted:
        if icon.read() != painted.read():
            raise Failure(f"the icon of {program} is not the one make-assets painted for it")


def the_demo_is_installed_with_its_launcher_images_menu_entry_and_icon():
    program_is_installed("explosion-demo", IMAGES, [
        "Categories=Graphics;3DGraphics;",
        "Comment=A particle explosion in four layers over a stone floor; Z restarts it"])


def the_showcase_is_installed_with_its_launcher_images_buttons_menu_entry_and_icon():
    program_is_installed("corvel-showcase", IMAGES + harness.BUTTON_IMAGES, ["Name=corvel showcase"])


def corvel_record_is_installed_with_its_launcher_and_no_copy_of_the_images_or_menu_entry():
    launcher_and_binary_are_installed("corvel-record")
    extra = [path for path in [os.path.join(PREFIX, "share", "corvel-record"),
                               os.path.join(PREFIX, "share", "applications", "corvel-record.desktop")]
             if os.path.exists(path)]
    if extra:
        raise Failure(f"installed for corvel-record, which reads the showcase's images and has no menu entry: {extra}")


def the_include_folder_holds_the_three_layers_and_no_sources():
    folders = sorted(os.listdir(INCLUDE))
    if folders != ["corvel", "explosion", "platform"]:
        raise Failure(f"include/corvel holds {folders}")
    installed("include", "corvel", "corvel", "corvel.h")
    installed("include", "corvel", "explosion", "cvl_explosion.h")
    if glob.glob(os.path.join(INCLUDE, "**", "*.cpp"), recursive=True):
        raise Failure("sources were installed")


def each_layer_installs_exactly_the_headers_of_its_own_folder():
    """A layer's public headers are the ones in its folder; what is below it (src/, the test hooks) stays home."""
    for layer in ["corvel", "explosion", "platform"]:
        source = sorted(os.path.basename(path) for path in glob.glob(os.path.join(SOURCE, layer, "*.h")))
        copied = sorted(os.path.relpath(path, os.path.join(INCLUDE, layer))
                        for path in glob.glob(os.path.join(INCLUDE, layer, "**", "*.h"), recursive=True))
        if copied != source:
            raise Failure(f"include/corvel/{layer} holds {copied}, not the {layer}/*.h of the source: {source}")
    if glob.glob(os.path.join(INCLUDE, "**", "testing*"), recursive=True):
        raise Failure("the test hooks were installed")


def every_platform_header_the_framework_and_programs_include_is_installed():
    wanted = set()
    for layer in ["corvel", "explosion", "app", "examples"]:
        for path in glob.glob(os.path.join(SOURCE, layer, "**", "*.[hc]*"), recursive=True):
            wanted.update(re.findall(r'#include "(platform/[^"]+\.h)"', open(path, errors="replace").read()))
    missing = sorted(name for name in wanted if not os.path.exists(os.path.join(INCLUDE, name)))
    if missing:
        raise Failure(f"headers a program on corvel includes are not installed: {missing}")


def allowed_outside_prefix(path, machine):
    """The C and C++ standard libraries, the kernel headers they pull in, the compiler's own, OpenGL."""
    roots = ["/usr/include/c++/", f"/usr/include/{machine}/", "/usr/lib/gcc/", "/usr/include/linux/",
             "/usr/include/asm-generic/", "/usr/include/GL/", "/usr/include/KHR/"]
    return any(path.startswith(root) for root in roots) or os.path.dirname(path) == "/usr/include"


def every_installed_header_compiles_alone_and_reaches_nothing_private():
    machine = run("gcc", "-dumpmachine").strip()
    deps = os.path.join(fresh_folder("headers"), "header.d")
    problems = []
    for header in installed_headers():
        name = os.path.relpath(header, INCLUDE)
        result = subprocess.run(["c++", "-std=c++17", "-fsyntax-only", "-Wall", "-Wextra", "-Wpedantic", "-Werror",
                                 "-MD", "-MF", deps, "-I", INCLUDE, "-x", "c++", "-"],
                                input=f'#include "{name}"\n', text=True, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT)
        if result.returncode != 0:
            problems.append(f"{name} does not compile alone:\n{result.stdout}")
            continue
        reached = open(deps).read().replace("\\\n", " ").split()[1:]
        prefix = os.path.realpath(PREFIX) + "/"
        private = [path for path in reached if not os.path.realpath(path).startswith(prefix)
                   and not allowed_outside_prefix(path, machine)]
        if private:
            problems.append(f"{name} reaches {private}")
    if problems:
        raise Failure("\n".join(problems))


def corvel_pc_keeps_sdl_and_pixman_off_the_include_path():
    env = dict(os.environ, PKG_CONFIG_PATH=os.path.join(PREFIX, LIBDIR, "pkgconfig"))
    cflags = run("pkg-config", "--cflags", "corvel", env=env)
    if "SDL" in cflags or "pixman" in cflags:
        raise Failure(f"pkg-config --cflags corvel gives {cflags.strip()}")
    if os.path.realpath(cflags.split()[0][2:]) != os.path.realpath(INCLUDE):
        raise Failure(f"pkg-config --cflags corvel gives {cflags.strip()}, not {INCLUDE}")


if __name__ == "__main__":
    run_cases(the_libraries_package_and_pc_file_are_installed,
              the_demo_is_installed_with_its_launcher_images_menu_entry_and_icon,
              the_showcase_is_installed_with_its_launcher_images_buttons_menu_entry_and_icon,
              corvel_record_is_installed_with_its_launcher_and_no_copy_of_the_images_or_menu_entry,
              the_include_folder_holds_the_three_layers_and_no_sources,
              each_layer_installs_exactly_the_headers_of_its_own_folder,
              every_platform_header_the_framework_and_programs_include_is_installed,
              every_installed_header_compiles_alone_and_reaches_nothing_private,
              corvel_pc_keeps_sdl_and_pixman_off_the_include_path)
