#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/image.h"

#include <filesystem>
#include <string>

namespace ContactSheet {

/// Lays pictures out in a labelled grid: one cell a picture, its name written under it.
class Sheet final {
public:
    Sheet(std::string title, Engine::Vec2i cell, int columns, int count);

    void Place(int index, const Engine::Image& picture, const std::string& label);
    void Save(const std::filesystem::path& file) const;

private:
    void Write(const std::string& text, Engine::Vec2i at, int points, Engine::Color color);

    Engine::Vec2i m_cell;
    int m_columns;
    Engine::Image m_image;
};

} // namespace ContactSheet
