"""A program from outside the tree built for the web, as a person's own project is: the install check's project
file and program, configured with the web's toolchain against an install of this build; its page runs it to its
end in the browser, where it draws, checks what it drew, and says so."""

import os
import sys

from program_page import ProgramPage

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "install"))
from install_support import BUILD, SOURCE, Failure, fresh_folder, run, run_cases  # noqa: E402

PROJECT = os.path.join(SOURCE, "tests", "install", "find-package")
SAID = "frames 30, red centre in 30, explosion phase 30"


def built_for_the_web_against_the_install_it_draws_and_ends_by_itself():
    prefix = fresh_folder("web-prefix")
    build = fresh_folder("web-consumer")
    site = os.path.join(build, "site")
    run("cmake", "--install", BUILD, "--prefix", prefix)
    run("cmake", "-S", PROJECT, "-B", build, f"-DCMAKE_TOOLCHAIN_FILE={SOURCE}/cmake/web/toolchain.cmake",
        f"-DCMAKE_PREFIX_PATH={prefix}", f"-DCORVEL_WEB_SITE={site}")
    run("cmake", "--build", build, timeout=900)
    with ProgramPage("consumer.html", site=site) as program:
        line = program.wait_end(timeout=120)
        said = [message.text for message in program.page.messages if message.source == "console"]
        if line != "consumer ended (exit code 0)" or SAID not in said:
            raise Failure(f"the page reads {line!r}; the program said {said}")
        program.expect_clean()


if __name__ == "__main__":
    run_cases(built_for_the_web_against_the_install_it_draws_and_ends_by_itself)
