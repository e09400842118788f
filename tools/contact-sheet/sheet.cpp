/*
 * Paints a labelled grid into one RGBA image held in memory. The constructor fixes the size from
 * the cell count, fills the background and writes the title; Place then copies a picture into its
 * cell and writes the label below, and Save stores the result as a PNG. Cells may be placed in any
 * order, but an index has to stay below the count given at the start.
 */
#include "sheet.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace ContactSheet {
namespace {

constexpr int TITLE_HEIGHT = 44;
constexpr int LABEL_HEIGHT = 26;

/// The interface's face when the machine has it, else any bold sans.
TTF_Font* OpenFont(int points)
{
    // Each text opens its font anew, so the library is started only the first time.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw std::runtime_error(std::string("no text: ") + TTF_GetError());
    }
    const std::array<const char*, 2> candidates = {"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    for (const char* file : candidates) {
        if (TTF_Font* font = TTF_OpenFont(file, points)) {
            return font;
        }
    }
    throw std::runtime_error("no font for the labels: install fonts-quicksand");
}

} // namespace

Sheet::Sheet(std::string title, Engine::Vec2i cell, int columns, int count) : m_cell(cell), m_columns(columns)
{
    // Rounds up, so a part-filled row still gets space: 13 cells in 6 columns make 3 rows.
    // `columns` has to be above zero.
    const int rows = (count + columns - 1) / columns;
    m_image = Engine::Image({cell.x * columns, TITLE_HEIGHT + rows * (cell.y + LABEL_HEIGHT)});
    for (std::size_t i = 0; i < m_image.pixels.size(); i += 4) {
        m_image.pixels[i] = 0x23;
        m_image.pixels[i + 1] = 0x26;
        m_image.pixels[i + 2] = 0x3A;
        m_image.pixels[i + 3] = 255;
    }
    Write(title, {12, 8}, 22, Engine::Color::FromRgb(0xFFF8E9));
}

void Sheet::Place(int index, const Engine::Image& picture, const std::string& label)
{
    // Index 8 in 6 columns of 220 by 270 lands at x = 440, y = 44 + 296 = 340.
    const int x0 = (index % m_columns) * m_cell.x;
    const int y0 = TITLE_HEIGHT + (index / m_columns) * (m_cell.y + LABEL_HEIGHT);
    for (int y = 0; y < std::min(picture.size.y, m_cell.y); ++y) {
        for (int x = 0; x < std::min(picture.size.x, m_cell.x); ++x) {
            const std::uint8_t* from = picture.At(x, y);
            std::uint8_t* to = m_image.At(x0 + x, y0 + y);
            std::copy(from, from + 3, to);
            to[3] = 255;
        }
    }
    Write(label, {x0 + 6, y0 + m_cell.y + 4}, 11, Engine::Color::FromRgb(0xFFB62E));
}

void Sheet::Write(const std::string& text, Engine::Vec2i at, int points, Engine::Color color)
{
    TTF_Font* font = OpenFont(points);
    const SDL_Color ink{static_cast<Uint8>(color.r * 255), static_cast<Uint8>(color.g * 255),
                        static_cast<Uint8>(color.b * 255), 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), ink);
    TTF_CloseFont(font);
    // SDL_ttf gives no surface for an empty text, so nothing is drawn.
    if (rendered == nullptr) {
        return;
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    // Clipped at the image's edges only, so a long label runs on below the next cell.
    for (int y = 0; y < surface->h && at.y + y < m_image.size.y; ++y) {
        // Rows may be padded, hence the pitch and not the width.
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w && at.x + x < m_image.size.x; ++x) {
            const std::uint8_t* from = row + x * 4;
            std::uint8_t* to = m_image.At(at.x + x, at.y + y);
            const int alpha = from[3];
            for (int c = 0; c < 3; ++c) {
                to[c] = static_cast<std::uint8_t>((from[c] * alpha + to[c] * (255 - alpha)) / 255);
            }
        }
    }
    SDL_FreeSurface(surface);
}

void Sheet::Save(const std::filesystem::path& file) const
{
    m_image.SavePng(file);
}

} // namespace ContactSheet
