// Preloaded into a game: writes the CLOCK_MONOTONIC time of its first present to
// the file named by FIRST_PRESENT_FILE, then lets the present go on.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Window SDL_Window;

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static int (*real)(SDL_Window*) = NULL;
    static int reported = 0;
    if (real == NULL) {
        real = (int (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    }
    const int result = real(window);
    if (!reported) {
        reported = 1;
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        const char* path = getenv("FIRST_PRESENT_FILE");
        FILE* out = path != NULL ? fopen(path, "w") : NULL;
        if (out != NULL) {
            fprintf(out, "%.6f\n", now.tv_sec + now.tv_nsec / 1e9);
            fclose(out);
        }
    }
    return result;
}
