/*
 * Shows the popup for one unlocked item and, when asked, hands that item to CosmeticManager as the
 * popup closes. Open builds the popup, then Config must supply the item and the flags before
 * anything can be awarded. The close button and the timed task both go through Award, whose flag
 * lets only one award happen.
 */
#include "gameplay/cosmetics/pop_up_cosmetic_unlock.h"

#include "core/facade/localisation_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "gameplay/cosmetics/cosmetic_manager.h"
#include "services/localisation/text_manager.h"

namespace ZRGameplay {

void PopUpCosmeticUnlock::Describe(Engine::Schema<PopUpCosmeticUnlock>& schema)
{
    schema.Field("m_displayImage", &PopUpCosmeticUnlock::m_displayImage)
        .Field("m_displayName", &PopUpCosmeticUnlock::m_displayName)
        .Handler("OnCloseButtonPressed", &PopUpCosmeticUnlock::OnCloseButtonPressed);
}

PopUpCosmeticUnlock* PopUpCosmeticUnlock::Open()
{
    // Callers must cope with null: an AssetError is logged and turned into a null result, while
    // other exceptions pass through.
    try {
        return ShowPopup<PopUpCosmeticUnlock>(TEMPLATE_PATH, {});
    } catch (const Engine::AssetError& error) {
        ZRCore::Debugging::Debugger::Error(std::string("PopUpCosmeticUnlock: ") + error.what());
        return nullptr;
    }
}

void PopUpCosmeticUnlock::Config(CosmeticRecord item, std::function<void()> closeCallback, bool autoClose,
                                 bool awardOnClose)
{
    m_unlockData = std::move(item);
    m_closeCallback = std::move(closeCallback);
    m_autoAwardUnlock = awardOnClose;
    if (m_displayImage && m_unlockData) {
        m_displayImage->SetSprite(m_unlockData->displayImage);
    }
    if (m_displayName && m_unlockData) {
        ZRCore::LocalisationAccess* text = ZRCore::Umbrella::Localisation();
        m_displayName->SetText(text != nullptr ? text->GetLocalisedString(m_unlockData->localKey)
                                               : m_unlockData->localKey);
    }
    if (autoClose) {
        StartTask(CloseLater());
    }
}

Engine::Task PopUpCosmeticUnlock::CloseLater()
{
    co_await Engine::WaitSeconds(CLOSED_DELAY);
    // The button may have closed the popup during the two-second wait; carrying on would close it
    // a second time.
    if (IsClosing()) {
        co_return;
    }
    Award();
    if (m_closeCallback) {
        m_closeCallback();
    }
    Close(true);
}

void PopUpCosmeticUnlock::OnCloseButtonPressed()
{
    if (IsClosing()) {
        return;
    }
    Award();
    Close(true);
}

void PopUpCosmeticUnlock::Award()
{
    if (m_awarded || !m_autoAwardUnlock || !m_unlockData) {
        return;
    }
    // Set before the unlock, because unlocking can raise events whose listeners might lead back
    // here.
    m_awarded = true;
    if (CosmeticManager* cosmetics = CosmeticManager::Instance()) {
        cosmetics->UnlockItemWithClientID(m_unlockData->clientID, true);
    }
}

} // namespace ZRGameplay
