// The smallest SDL2 program that shows one frame the way the desktop host does (no OpenGL,
// the window surface): the reference of the start-up benchmark.
//
// Writes "first-frame <CLOCK_MONOTONIC in ms>" on stderr once the frame is on the screen, then
// exits; with --wait it stays until it is told to quit (SIGTERM, SIGINT).
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <ctime>

int main(int argc, char** argv) {
  bool wait = argc > 1 && std::strcmp(argv[1], "--wait") == 0;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "minimal_sdl: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("minimal_sdl", 0, 0, 400, 250, SDL_WINDOW_BORDERLESS);
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr) {
    std::fprintf(stderr, "minimal_sdl: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 192, 192, 192));
  SDL_Rect all{0, 0, surface->w, surface->h};
  if (SDL_UpdateWindowSurfaceRects(window, &all, 1) != 0) {
    std::fprintf(stderr, "minimal_sdl: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  std::fprintf(stderr, "first-frame %.3f\n",
               static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6);
  std::fflush(stderr);
  if (wait) {
    SDL_Event e;
    while (SDL_WaitEvent(&e) == 1 && e.type != SDL_QUIT) {
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
