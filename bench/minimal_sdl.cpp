// The smallest SDL program that draws a frame the way the headless game does: a software
// renderer on a 540 x 960 ARGB8888 surface (no video subsystem), one clear + rectangle +
// present, then quit. The start-up benchmark's baseline.
#include <SDL.h>

#include <cstdio>

int main(int, char**) {
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "minimal_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "minimal_sdl: %s\n", SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        SDL_Quit();
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 244, 238, 252, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect box{120, 400, 300, 160};
    SDL_SetRenderDrawColor(renderer, 255, 128, 170, 255);
    SDL_RenderFillRect(renderer, &box);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
    return 0;
}
