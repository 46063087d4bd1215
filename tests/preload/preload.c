/* Preloaded into a program under test or benchmark (LD_PRELOAD), never linked into one: answers SDL's
 * message boxes in place of a person, paces buffer swaps as a display slower than 60 Hz would (the window
 * layer sees such swaps wait and adds no pacing of its own), and reports frames, the time of the first one
 * and any GL error seen at a swap. Settings come from the environment:
 *   CORVEL_PRELOAD_ANSWER  "yes" or "no": the button of that name answers every box (unset: a person)
 *   CORVEL_PRELOAD_FPS     at most this many swaps a second (unset or 0: as the program presents them)
 *   CORVEL_PRELOAD_REPORT  the file that receives "key value" lines: after the first swap, every
 *                          CORVEL_PRELOAD_EVERY swaps (default 100) and at exit, each time whole
 *   CORVEL_PRELOAD_TIMES   the file that receives, at exit, when each of the first swaps returned, one a
 *                          line (CLOCK_MONOTONIC seconds): for measuring frame rates over chosen frames. */
#define _GNU_SOURCE
#include <GL/gl.h>
#include <dlfcn.h>
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <time.h>

typedef struct SDL_Window SDL_Window;
typedef struct {
    uint32_t flags;
    int buttonid;
    const char* text;
} SDL_MessageBoxButtonData;
typedef struct {
    uint32_t flags;
    SDL_Window* window;
    const char* title;
    const char* message;
    int numbuttons;
    const SDL_MessageBoxButtonData* buttons;
    const void* colorScheme;
} SDL_MessageBoxData;

#define KEPT_TIMES 10000

static struct {
    double loaded;      /* CLOCK_MONOTONIC seconds when the library was loaded */
    double first_frame; /* ... of the first swap's return; 0 before it */
    double next_due;    /* pacing: when the next swap may return */
    long frames;
    long gl_errors;
    unsigned first_gl_error;
    long every;
    double period;
    const char* report;
    const char* times_file;
    double times[KEPT_TIMES]; /* when each of the first swaps returned */
} state;

static double now(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

static void sleep_until(double when) {
    struct timespec ts;
    ts.tv_sec = (time_t)when;
    ts.tv_nsec = (long)((when - (double)ts.tv_sec) * 1e9);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, NULL) == EINTR) {
    }
}

/* Written to a neighbour and renamed into place, so a reader never sees half a report. */
static void write_report(int exiting) {
    if (!state.report) return;
    char temporary[4096];
    if (snprintf(temporary, sizeof temporary, "%s.part", state.report) >= (int)sizeof temporary) return;
    FILE* out = fopen(temporary, "w");
    if (!out) return;
    fprintf(out, "frames %ld\n", state.frames);
    fprintf(out, "loaded_monotonic %.6f\n", state.loaded);
    if (state.first_frame > 0) {
        fprintf(out, "first_frame_monotonic %.6f\n", state.first_frame);
        fprintf(out, "first_frame_after_load %.6f\n", state.first_frame - state.loaded);
    }
    fprintf(out, "gl_errors %ld\n", state.gl_errors);
    fprintf(out, "first_gl_error 0x%04x\n", state.first_gl_error);
    fprintf(out, "exited %d\n", exiting);
    fclose(out);
    rename(temporary, state.report);
}

__attribute__((constructor)) static void preload_start(void) {
    state.loaded = now();
    state.report = getenv("CORVEL_PRELOAD_REPORT");
    const char* fps = getenv("CORVEL_PRELOAD_FPS");
    const double rate = fps ? atof(fps) : 0.0;
    state.period = rate > 0 ? 1.0 / rate : 0.0;
    const char* every = getenv("CORVEL_PRELOAD_EVERY");
    state.every = every && atol(every) > 0 ? atol(every) : 100;
    state.times_file = getenv("CORVEL_PRELOAD_TIMES");
}

static void write_times(void) {
    FILE* out = state.times_file ? fopen(state.times_file, "w") : NULL;
    if (!out) return;
    const long kept = state.frames < KEPT_TIMES ? state.frames : KEPT_TIMES;
    for (long i = 0; i < kept; ++i) fprintf(out, "%.6f\n", state.times[i]);
    fclose(out);
}

__attribute__((destructor)) static void preload_end(void) {
    write_report(1);
    write_times();
}

typedef int (*ShowMessageBox)(const SDL_MessageBoxData*, int*);
typedef void (*SwapWindow)(SDL_Window*);

/* The next definition of a symbol (SDL's own); a function pointer is copied out of dlsym's object pointer,
 * which ISO C does not let a cast do. */
static void next_symbol(const char* name, void* function_pointer, size_t size) {
    void* found = dlsym(RTLD_NEXT, name);
    memcpy(function_pointer, &found, size);
}

int SDL_ShowMessageBox(const SDL_MessageBoxData* data, int* buttonid) {
    const char* answer = getenv("CORVEL_PRELOAD_ANSWER");
    if (answer && *answer && data) {
        for (int i = 0; i < data->numbuttons; ++i) {
            if (data->buttons[i].text && strcasecmp(data->buttons[i].text, answer) == 0) {
                if (buttonid) *buttonid = data->buttons[i].buttonid;
                return 0;
            }
        }
    }
    ShowMessageBox real = NULL;
    next_symbol("SDL_ShowMessageBox", &real, sizeof real);
    return real ? real(data, buttonid) : -1;
}

void SDL_GL_SwapWindow(SDL_Window* window) {
    static SwapWindow real = NULL;
    if (!real) next_symbol("SDL_GL_SwapWindow", &real, sizeof real);
    /* Errors of the frame just drawn; reading them clears them, which the program never looks at. */
    for (int i = 0; i < 16; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        if (state.gl_errors++ == 0) state.first_gl_error = error;
    }
    if (real) real(window);
    if (state.period > 0) {
        const double t = now();
        if (state.next_due == 0 || state.next_due < t - state.period) state.next_due = t;
        sleep_until(state.next_due);
        state.next_due += state.period;
    }
    if (state.frames < KEPT_TIMES) state.times[state.frames] = now();
    ++state.frames;
    if (state.frames == 1) state.first_frame = now();
    if (state.frames == 1 || state.frames % state.every == 0) write_report(0);
}
