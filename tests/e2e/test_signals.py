"""Signals that ask a program to end. SIGINT, SIGTERM and SIGHUP close a running program as its close
button does: the window closes, the frame loop ends, the program tears down and exits with code 0. During
the start-up question they end the demo with exit code 128 + the signal, and the question's box, with the
process that shows it, goes too: nothing stays behind on the screen or in the process table."""

import signal

from harness import QUESTION_CAPTION, TITLE, Demo, Failure, Showcase, process_alive, run_cases, wait_until

SIGNALS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP)


def a_signal_closes_a_running_program_as_its_close_button_does():
    for program in (Demo, Showcase):
        for number in SIGNALS:
            with program() as run:
                run.launch()
                run.signal(number)
                # Exit code 0 comes only from the end of the entry, after the window's teardown.
                run.expect_clean_exit(f"{program.__name__} after {number.name}")


def a_signal_during_the_question_ends_the_demo_and_takes_the_box_with_it():
    cases = (("SIGINT to the demo alone", signal.SIGINT, False),
             ("SIGINT to its process group, as Ctrl-C in a terminal sends it", signal.SIGINT, True),
             ("SIGTERM", signal.SIGTERM, False),
             ("SIGHUP", signal.SIGHUP, False))
    for what, number, group in cases:
        with Demo() as demo:
            demo.start(own_group=True)
            box = demo.wait_window(QUESTION_CAPTION)
            shown_by = demo.children()
            if not shown_by:
                raise Failure("no process of the demo's own shows the box (SDL's X11 box forks one)")
            demo.signal(number, group=group)

            def ended():
                if any(window.name == TITLE for window in demo.windows()):
                    raise Failure(f"{what}: the demo's window opened")
                return demo.process.poll() is not None
            wait_until(ended, 10, f"the demo to end after {what}")
            if demo.process.returncode != 128 + number:
                raise Failure(f"{what}: exit code {demo.process.returncode}: {demo.output()}")
            wait_until(lambda: all(window.id != box.id for window in demo.windows()), 10,
                       f"the box to go after {what}")
            wait_until(lambda: not any(process_alive(pid) for pid in shown_by), 10,
                       f"the box's process {shown_by} to end after {what}")


if __name__ == "__main__":
    run_cases(a_signal_closes_a_running_program_as_its_close_button_does,
              a_signal_during_the_question_ends_the_demo_and_takes_the_box_with_it)
