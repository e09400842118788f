/*
 * Binds the game's component classes to the names under which scene data finds them. One function
 * does it all: it first calls the registration functions for the engine's animation types, the
 * characters and the level visualizer, then registers the remaining classes one by one through
 * Engine::Types. It takes and returns nothing, so its whole effect lies in the engine's type
 * table. The long include list follows from this, because the classes are named here as template
 * arguments. A new component class needs its header above and a line in the function below.
 */
#include "game/flow/game_types.h"

#include "game/characters/character_types.h"
#include "game/characters/officers.h"
#include "game/extras/office_upgrades.h"
#include "game/extras/vip_scene.h"
#include "game/flow/ad_locations.h"
#include "game/flow/audio_scripts.h"
#include "game/flow/game_manager.h"
#include "game/flow/scene_order.h"
#include "game/flow/start_screen.h"
#include "game/flow/view_width.h"
#include "game/levels/game_buckets.h"
#include "game/levels/level_manager.h"
#include "game/levels/project_plugins.h"
#include "game/outcomes/jail.h"
#include "game/outcomes/level_complete_screen.h"
#include "game/outcomes/parole.h"
#include "game/parade/choose_guilty_widget.h"
#include "game/parade/level_visualizer.h"
#include "game/parade/suspect_manager.h"
#include "game/sketch/drawing.h"
#include "game/sketch/ftue.h"
#include "game/sketch/ftue_cam_controller.h"
#include "game/sketch/game_screen.h"
#include "game/sketch/height_gender_widget.h"

#include "engine/animation/animation_module.h"
#include "engine/scene/schema.h"

namespace Game {

// Scene data can use these names once this has run, so it belongs before the first scene that
// contains one of these components.
void RegisterGameTypes()
{
    // These three calls register whole groups of types in functions of their own, so a class that
    // is not in the list below may still be registered by one of them.
    Engine::RegisterAnimationTypes();
    RegisterCharacterTypes();
    RegisterLevelVisualizer();
    // The template argument picks the class and the string gives its name in data. The compiler
    // does not compare the two, so renaming a class leaves its name in data as it was, and a
    // misspelt string still compiles.
    Engine::Types::Register<ProjectSaveDataInterface>("ProjectSaveDataInterface");
    Engine::Types::Register<ProjectServerInterface>("ProjectServerInterface");
    Engine::Types::Register<LevelManager>("LevelManager");
    Engine::Types::Register<GameManager>("GameManager");
    Engine::Types::Register<ExecutionOrderManager>("ExecutionOrderManager");
    // The same spelling is passed to the game core from a separate constant in scene_order.cpp, so
    // a change to one does not carry over to the other.
    Engine::Types::Register<FakeSplashScreen>("FakeSplashScreen");
    Engine::Types::Register<StartScreen>("StartScreen");
    // This widget holds references to FileButton components, so a scene with the case choice
    // relies on both names.
    Engine::Types::Register<PickCaseWidget>("PickCaseWidget");
    Engine::Types::Register<FileButton>("FileButton");
    Engine::Types::Register<GameOverScreen>("GameOverScreen");
    Engine::Types::Register<GameScreen>("GameScreen");
    Engine::Types::Register<DescriptionWidget>("DescriptionWidget");
    Engine::Types::Register<HeightGenderWidget>("HeightGenderWidget");
    Engine::Types::Register<GPUDrawer>("GPUDrawer");
    Engine::Types::Register<DrawingArea>("DrawingArea");
    Engine::Types::Register<DrawingWidget>("DrawingWidget");
    Engine::Types::Register<ColourButton>("ColourButton");
    Engine::Types::Register<FTUE>("FTUE");
    Engine::Types::Register<FTUECamController>("FTUECamController");
    Engine::Types::Register<Suspect>("Suspect");
    Engine::Types::Register<SuspectManager>("SuspectManager");
    Engine::Types::Register<ChooseGuiltyWidget>("ChooseGuiltyWidget");
    Engine::Types::Register<PickAgainWidget>("PickAgainWidget");
    Engine::Types::Register<SkipLevel>("SkipLevel");
    Engine::Types::Register<LevelCompleteScreen>("LevelCompleteScreen");
    Engine::Types::Register<Jail>("Jail");
    Engine::Types::Register<JailScreen>("JailScreen");
    Engine::Types::Register<PrisonerNameBoard>("PrisonerNameBoard");
    Engine::Types::Register<Witness>("Witness");
    Engine::Types::Register<ParoleSystem>("ParoleSystem");
    Engine::Types::Register<ParoleWidget>("ParoleWidget");
    Engine::Types::Register<UpgradeItem>("UpgradeItem");
    Engine::Types::Register<OfficeUpgradeManager>("OfficeUpgradeManager");
    Engine::Types::Register<UpgradeButtonSound>("UpgradeButtonSound");
    Engine::Types::Register<VIPPopUpScene>("VIPPopUpScene");
    Engine::Types::Register<VIPScene>("VIPScene");
    Engine::Types::Register<VIPSceneUnlock>("VIPSceneUnlock");
    Engine::Types::Register<VIPSceneCamera>("VIPSceneCamera");
    Engine::Types::Register<UpgradeOfficeButton>("UpgradeOfficeButton");
    Engine::Types::Register<PopUpUpgradeOffice>("PopUpUpgradeOffice");
    Engine::Types::Register<PopupClearInterstitial>("PopupClearInterstitial");
    Engine::Types::Register<PoliceOfficer>("PoliceOfficer");
    Engine::Types::Register<ChooseGenderModel>("ChooseGenderModel");
    Engine::Types::Register<ChooseGenderScreen>("ChooseGenderScreen");
    Engine::Types::Register<OfficerGender>("OfficerGender");
    Engine::Types::Register<CosmeticButton>("CosmeticButton");
    Engine::Types::Register<CosmeticImageAssigner>("CosmeticImageAssigner");
    Engine::Types::Register<ViewWidth>("ViewWidth");
    Engine::Types::Register<MaxWidth>("MaxWidth");
    Engine::Types::Register<LandscapeCanvas>("LandscapeCanvas");
    Engine::Types::Register<RoomCut>("RoomCut");
    Engine::Types::Register<AudioScript>("AudioScript");
    Engine::Types::Register<PopUpProgressAudio>("PopUpProgressAudio");
    Engine::Types::Register<AudioAB>("AudioAB");
    Engine::Types::Register<AudioAutoButton>("AudioAutoButton");
}

} // namespace Game
