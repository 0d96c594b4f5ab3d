// The yardstick for the desktop game's start: the least a program can do to show pixels in a
// window through SDL's software framebuffer, as the game shows its frames. Opens a window of
// the given size, fills it with one colour, presents it, says so on standard error and waits
// to be closed.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    int width = argc > 2 ? std::atoi(argv[1]) : 540;
    int height = argc > 2 ? std::atoi(argv[2]) : 960;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "minimal_window: no display: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) {
        std::fprintf(stderr, "minimal_window: cannot draw in a window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 18, 20, 28));
    SDL_UpdateWindowSurface(window);
    std::fprintf(stderr, "minimal_window: first pixels shown\n");
    for (SDL_Event event; SDL_WaitEvent(&event) && event.type != SDL_QUIT;) {
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
