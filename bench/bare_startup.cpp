// A bare start-up with plain SDL2, libpng and SDL2_mixer calls: window and
// software renderer as the kit makes them headless, the five pictures
// decoded to RGB, the two sounds loaded, one frame presented.
#include "bare_startup.h"

#include "bench_timing.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// The window, its logical size, the streaming texture and the blank frame all share this 1280 x
// 800 size, so the texture's row pitch is kWidth * 2 = 2560 bytes of RGB565.
constexpr int kWidth = 1280;
constexpr int kHeight = 800;


// Decodes one file through libpng's simplified API into a buffer that is thrown away, so only the
// decode's cost lands in the timing; a failure at either step prints libpng's message and gives
// false.
bool DecodePicture(const char* name)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, name) == 0) {
        std::fprintf(stderr, "bare start-up: %s: %s\n", name, image.message);
        return false;
    }
    // The format is set before PNG_IMAGE_SIZE so the buffer holds three bytes a pixel: a 100 x 50
    // picture takes 15000 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image), 0);
    const bool done =
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    if (!done) {
        std::fprintf(stderr, "bare start-up: %s: %s\n", name, image.message);
    }
    png_image_free(&image);
    return done;
}

} // namespace

namespace bench {

double BareStartupMicroseconds()
{
    const double start = NowMicroseconds();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "bare start-up: %s\n", SDL_GetError());
        return -1.0;
    }
    SDL_Window* window = SDL_CreateWindow("Pobbin Park", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight, 0);
    SDL_Renderer* renderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Texture* texture = nullptr;
    if (renderer != nullptr) {
        SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                    kWidth, kHeight);
    }
    // A null window or renderer leaves texture null, so this one check and message cover all
    // three; audio is opened only once video is ready.
    if (texture == nullptr || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "bare start-up: %s\n", SDL_GetError());
        return -1.0;
    }
    bool loaded = true;
    for (const char* name : kPictures) {
        // The decode comes first in the && so that one failed picture does not skip the decodes
        // after it.
        loaded = DecodePicture(name) && loaded;
    }
    std::vector<Mix_Chunk*> chunks;
    for (const char* name : kSounds) {
        Mix_Chunk* chunk = Mix_LoadWAV(name);
        if (chunk == nullptr) {
            std::fprintf(stderr, "bare start-up: %s: %s\n", name, Mix_GetError());
            loaded = false;
        }
        chunks.push_back(chunk);
    }
    std::vector<std::uint16_t> frame(static_cast<std::size_t>(kWidth) * kHeight, 0);
    SDL_UpdateTexture(texture, nullptr, frame.data(), kWidth * 2);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    // The clock stops before the chunks are freed and SDL is shut down, so teardown is not timed.
    const double elapsed = NowMicroseconds() - start;

    for (Mix_Chunk* chunk : chunks) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    // A failed load still runs on to the present, but it turns the result negative.
    return loaded ? elapsed : -1.0;
}

} // namespace bench
