#pragma once

#include <string>

namespace Engine {
class GameObject;
}

namespace Standins {

/// Makes a stand-in's panel from its template: drawn above the game and kept across scene loads.
Engine::GameObject* OpenPanel(const char* templatePath);

/// Sets the label at `path` below `root` to `text`; nothing when there is no label there.
void SetLabel(Engine::GameObject& root, const char* path, std::string text);

} // namespace Standins
