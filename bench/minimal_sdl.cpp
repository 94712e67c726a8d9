// The yardstick of the start-up benchmark: the least an SDL program that draws one picture
// does. It starts SDL, decodes one PNG into a texture, draws it offscreen at 1280x720 and
// writes the frame out, the way `kidplay --screenshot` ends.
#include <SDL.h>
#include <png.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) return std::fprintf(stderr, "usage: minimal_sdl PICTURE.png OUT.bmp\n"), 1;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, argv[1])) return 1;
    image.format = PNG_FORMAT_BGRA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return 1;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             int(image.width), int(image.height));
    SDL_UpdateTexture(texture, nullptr, pixels.data(), int(image.width) * 4);
    pixels = {};  // held once, as the game holds its pages
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    const int status = SDL_SaveBMP(target, argv[2]) == 0 ? 0 : 1;
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    SDL_Quit();
    return status;
}
