/*
 * Two gameplay events both end in SetShown, which switches the listed objects together if the
 * forced tutorial is on at that moment.
 */
#include "game/sketch/ftue_cam_controller.h"

#include "game/flow/gameplay_events.h"
#include "game/sketch/ftue.h"

#include "engine/scene/field_readers.h"
#include "engine/scene/game_object.h"

namespace Game {

void FTUECamController::Describe(Engine::Schema<FTUECamController>& schema)
{
    schema.Field("m_enableDuringFTUE", &FTUECamController::m_enableDuringFTUE);
}

void FTUECamController::OnCreate()
{
    // Nothing is hidden here, so until the first event the objects keep the active state they
    // already have.
    Listen(GameplayEvents::EnableFTUECamera, &FTUECamController::HandleEnableFTUECamera);
    Listen(GameplayEvents::PersonArrested, &FTUECamController::HandlePersonArrested);
}

void FTUECamController::HandleEnableFTUECamera()
{
    SetShown(true);
}

void FTUECamController::HandlePersonArrested()
{
    SetShown(false);
}

void FTUECamController::SetShown(bool shown)
{
    // Asked anew on each event, not remembered from creation: with level 1 current, for example,
    // both events return here.
    if (!FTUE::ForcedFTUEEnabled()) {
        return;
    }
    for (const Engine::Ref<Engine::GameObject>& object : m_enableDuringFTUE) {
        // An empty entry is skipped and the rest still switch.
        if (object) {
            object->SetActive(shown);
        }
    }
}

} // namespace Game
