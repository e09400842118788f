#pragma once

#include "engine/scene/schema.h"
#include "services/ui/pop_up_base.h"

namespace ZRServer::UI {

/// Stands over the game once the back end refuses this version: nothing behind it can be reached, Back does not
/// close it, and its button opens the store page of the settings' links.
class PopupForceUpgrade final : public ZRCore::UI::PopUpBase {
public:
    static void Describe(Engine::Schema<PopupForceUpgrade>& schema);
    bool AllowHardBackButtonPress() override { return false; }
    /// Opens the Android store address of the settings document; nothing without one.
    void OnUpgradePressed();

private:
    void OnCreate() override;
};

} // namespace ZRServer::UI
