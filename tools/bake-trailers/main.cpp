// Makes the promotion trailers of the invented titles: for each, an MP4 video and a PNG poster of its first picture.
// Usage: bake-trailers OUTPUT-FOLDER

#include "encoder.h"
#include "trailers.h"

#include <cstdio>
#include <exception>
#include <filesystem>

namespace {

// Width and height are both even, which suits the video's 4:2:0 format with its colour planes of
// half size.
constexpr int WIDTH = 384;
constexpr int HEIGHT = 240;
constexpr int FRAMES_PER_SECOND = 24;
constexpr int SECONDS = 4;

} // namespace

// Returns 2 for wrong usage, 1 when drawing or writing threw, and 0 on success.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bake-trailers OUTPUT-FOLDER\n");
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        for (const Trailers::Trailer& trailer : Trailers::AllTrailers()) {
            Trailers::VideoWriter video((folder / (trailer.name + ".mp4")).string(), WIDTH, HEIGHT, FRAMES_PER_SECOND);
            const int frames = FRAMES_PER_SECOND * SECONDS;
            for (int i = 0; i < frames; ++i) {
                Trailers::Canvas canvas(WIDTH, HEIGHT);
                // The phase runs from 0 to 95/96 and never reaches 1, which would show the first
                // picture twice in a row when the video loops.
                trailer.draw(canvas, static_cast<float>(i) / static_cast<float>(frames));
                video.Add(canvas);
                if (i == 0) {
                    Trailers::WritePng((folder / (trailer.name + ".png")).string(), canvas);
                }
            }
            // Must come before the writer goes out of scope at the end of this round, as its
            // destructor writes no trailer.
            video.Finish();
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bake-trailers: %s\n", error.what());
        return 1;
    }
    return 0;
}
