#include "standins/panel.h"

#include "engine/assets/assets.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"

namespace Standins {

Engine::GameObject* OpenPanel(const char* templatePath)
{
    Engine::GameObject* panel = Engine::Assets::Load<Engine::Template>(templatePath)->Instantiate();
    // A scene change does not remove the panel, so whoever opened it must destroy it, as the store
    // does in CloseSheet.
    panel->DontDestroyOnLoad();
    return panel;
}

void SetLabel(Engine::GameObject& root, const char* path, std::string text)
{
    if (Engine::GameObject* child = root.Find(path)) {
        if (auto* label = child->GetComponent<Engine::Text>()) {
            label->SetText(std::move(text));
        }
    }
}

} // namespace Standins
