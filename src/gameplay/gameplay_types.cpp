/*
 * Registers the gameplay classes with the engine's type registry, each under a name given as a
 * string. Two functions split the list between them; neither calls the other and no class is in
 * both, so a program that needs all of the classes has to call both. No state is kept here, and
 * nothing checks for a repeated call.
 */
#include "gameplay/gameplay_types.h"
#include "gameplay/cosmetics/cosmetic_manager.h"
#include "gameplay/cosmetics/pop_up_cosmetic_unlock.h"
#include "gameplay/flocking/flock_manager.h"
#include "gameplay/ghosts/ghost_manager.h"
#include "gameplay/joystick/virtual_joystick.h"
#include "gameplay/outline/mesh_outline.h"
#include "gameplay/progress/pop_up_progress_reward.h"
#include "gameplay/progress/progress_reward_item.h"
#include "gameplay/progress/progress_reward_manager.h"
#include "gameplay/resources/resources_manager.h"
#include "gameplay/resources/touch_area.h"
#include "gameplay/score/experience.h"
#include "gameplay/score/ranking.h"
#include "gameplay/score/ranking_widgets.h"
#include "gameplay/score/score_widgets.h"
#include "gameplay/splines/pattern_movement.h"
#include "gameplay/splines/spline.h"
#include "gameplay/splines/spline_drawer.h"
#include "gameplay/streaming/chunk.h"
#include "gameplay/templates/swipe_detector.h"
#include "gameplay/templates/template_behaviours.h"
#include "gameplay/upgrades/offline_earnings_pop_up.h"
#include "gameplay/upgrades/upgrade_button.h"
#include "gameplay/upgrades/upgrade_manager.h"
#include "gameplay/widgets/camera_auto_fit.h"
#include "gameplay/widgets/sound_toggle_widget.h"
#include "gameplay/widgets/text_writer.h"
#include "gameplay/widgets/timer_widget.h"
#include "gameplay/widgets/trigger_relays.h"

namespace ZRGameplay {

// Covers the cosmetics, upgrade, resource, touch and progress reward classes, popups included. The
// list is kept by hand: a new class in these areas needs its own line here and the include that
// declares it, since the template argument must name a known type.
void RegisterGameplayTypes()
{
    Engine::Types::Register<CosmeticManager>("CosmeticManager");
    Engine::Types::Register<UpgradeManager>("UpgradeManager");
    Engine::Types::Register<ResourcesManager>("ResourcesManager");
    Engine::Types::Register<TouchArea>("TouchArea");
    Engine::Types::Register<ProgressRewardManager>("ProgressRewardManager");
    Engine::Types::Register<PopUpProgressReward>("PopUpProgressReward");
    Engine::Types::Register<ProgressRewardItem>("ProgressRewardItem");
    Engine::Types::Register<ProgressRewardAnimController>("ProgressRewardAnimController");
    Engine::Types::Register<OfflineEarningsPopUp>("OfflineEarningsPopUp");
    Engine::Types::Register<UpgradeButton>("UpgradeButton");
    Engine::Types::Register<PopUpCosmeticUnlock>("PopUpCosmeticUnlock");
}

} // namespace ZRGameplay

namespace ZRGameplay {

// Covers the widgets, ranking, splines, flocking, triggers and other pieces. The string is
// separate from the template argument, so renaming a class in C++ leaves its registered name as it
// was, and the compiler does not check that the two agree.
void RegisterKitModuleTypes()
{
    Engine::Types::Register<ScoreWidget>("ScoreWidget");
    Engine::Types::Register<ExperienceWidget>("ExperienceWidget");
    Engine::Types::Register<ResourcesWidget>("ResourcesWidget");
    Engine::Types::Register<Experience>("Experience");
    Engine::Types::Register<ExperienceManager>("ExperienceManager");
    Engine::Types::Register<RankedPlayer>("RankedPlayer");
    Engine::Types::Register<RankingCell>("RankingCell");
    Engine::Types::Register<RankingWidget>("RankingWidget");
    Engine::Types::Register<RealTimeRankingWidget>("RealTimeRankingWidget");
    Engine::Types::Register<SoundToggleWidget>("SoundToggleWidget");
    Engine::Types::Register<CameraAutoFit>("CameraAutoFit");
    Engine::Types::Register<TimerWidget>("TimerWidget");
    Engine::Types::Register<TextWriter>("TextWriter");
    Engine::Types::Register<KillMePlease>("KillMePlease");
    Engine::Types::Register<MatchBoxCollider>("MatchBoxCollider");
    Engine::Types::Register<ExecuteOnTrigger>("ExecuteOnTrigger");
    Engine::Types::Register<ExecuteOnTrigger2D>("ExecuteOnTrigger2D");
    Engine::Types::Register<OffsetControl>("OffsetControl");
    Engine::Types::Register<VirtualJoystick>("VirtualJoystick");
    // The registered name leaves out the namespace: ZRGameplayDeprecated::Chunk becomes plain
    // Chunk, as ZRGameCore::MeshOutline below becomes MeshOutline. A class with the same short
    // name in another namespace would need a different string to be told apart.
    Engine::Types::Register<ZRGameplayDeprecated::Chunk>("Chunk");
    Engine::Types::Register<ZRGameplayDeprecated::ScenarioManager>("ScenarioManager");
    Engine::Types::Register<ZRGameCore::MeshOutline>("MeshOutline");
    Engine::Types::Register<Spline>("Spline");
    Engine::Types::Register<SplineDrawer>("SplineDrawer");
    Engine::Types::Register<SplinePlacer>("SplinePlacer");
    Engine::Types::Register<PatternMovement>("PatternMovement");
    Engine::Types::Register<Pattern>("Pattern");
    Engine::Types::Register<PatternDrawer>("PatternDrawer");
    Engine::Types::Register<GhostPlayer>("GhostPlayer");
    // The two flocking classes belong together: FlockAgent takes its leader and weights from the
    // FlockManager instance, and without one the velocity it works out is zero.
    Engine::Types::Register<FlockAgent>("FlockAgent");
    Engine::Types::Register<FlockManager>("FlockManager");
    Engine::Types::Register<TimeStopper>("TimeStopper");
    Engine::Types::Register<UIFollowWorldSpaceObject>("UIFollowWorldSpaceObject");
}

} // namespace ZRGameplay
