"""Starting and ending the demo: the full-screen question (answered or closed), the window, Escape and the close
button."""

from harness import QUESTION_CAPTION, TITLE, Demo, Failure, floor_is_lit, run_cases, wait_until


def started(demo, full_screen):
    demo.start()
    demo.answer_question(full_screen)
    return demo.wait_window(TITLE)


def answering_no_gives_an_800_by_600_window_with_the_title():
    with Demo(screen="1024x768") as demo:
        window = started(demo, full_screen=False)
        if (window.width, window.height) != (800, 600):
            raise Failure(f"window is {window.width}x{window.height}")
        if (window.x, window.y) != (0, 0):
            raise Failure(f"window is at {window.x},{window.y}")
        shot = wait_until(lambda: (lambda s: s if floor_is_lit(s) else None)(demo.screenshot(window)), 20,
                          "the floor")
        top = shot.region_mean(0, 0, 800, 60)
        if sum(top) > 30:
            raise Failure(f"sky is not black: {top}")


def answering_yes_gives_a_window_of_the_screen_size():
    with Demo(screen="1024x768") as demo:
        window = started(demo, full_screen=True)
        if (window.width, window.height, window.x, window.y) != (1024, 768, 0, 0):
            raise Failure(f"full-screen window is {window}")
        wait_until(lambda: floor_is_lit(demo.screenshot(window)), 20, "the floor")


def closing_the_question_without_an_answer_gives_an_800_by_600_window():
    with Demo(screen="1024x768") as demo:
        demo.start()
        demo.close_window(demo.wait_window(QUESTION_CAPTION))
        window = demo.wait_window(TITLE)
        if (window.width, window.height) != (800, 600):
            raise Failure(f"window is {window.width}x{window.height}")


def escape_ends_the_demo_with_exit_code_0():
    with Demo() as demo:
        window = started(demo, full_screen=False)
        demo.press(window, "Escape")
        demo.expect_clean_exit()


def the_close_button_ends_the_demo_with_exit_code_0():
    with Demo() as demo:
        window = started(demo, full_screen=False)
        demo.close_window(window)
        demo.expect_clean_exit()


if __name__ == "__main__":
    run_cases(answering_no_gives_an_800_by_600_window_with_the_title,
              answering_yes_gives_a_window_of_the_screen_size,
              closing_the_question_without_an_answer_gives_an_800_by_600_window,
              escape_ends_the_demo_with_exit_code_0,
              the_close_button_ends_the_demo_with_exit_code_0)
