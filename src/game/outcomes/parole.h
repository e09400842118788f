#pragma once

#include "game/flow/tuning.h"
#include "game/levels/level_manager.h"

#include "engine/graphics/camera_component.h"
#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "engine/tasks/task.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ZRCore::UI {
class UIAnimator;
}

namespace Game {

class Suspect;
class ParoleWidget;
class Witness;
class PrisonerNameBoard;

/// The statement pools of a parole case, from the texts "Parole.Good<i>" and "Parole.Bad<i>"; no statement repeats
/// within a case.
class ParoleStatements final {
public:
    static constexpr int POOL_SIZE = 24;

    void InitialiseStatements();
    std::string GetStatement(bool good);

private:
    std::vector<std::string> m_positives;
    std::vector<std::string> m_negatives;
};

/// The parole case: the oldest culprit still in jail sits at the desk, a folder tells their case, the inmate number and
/// three statements, and the player keeps them in jail or lets them go. The settings' sequence says which completions
/// bring a case and whether that prisoner should stay; a right decision pays a share of the level reward.
class ParoleSystem final : public Engine::Component {
public:
    using ParoleEntry = GameplaySettings::Parole;

    static void Describe(Engine::Schema<ParoleSystem>& schema);

    /// Counts a completion; true when it brings a parole case.
    bool IsParoleLevel();
    /// Sets the case up; false, and nothing set up, when there is no prisoner to judge.
    bool StartParoleCase();
    void OpenParoleFolder();
    void KeepInJail() { Decide(false); }
    void Release() { Decide(true); }
    void FinishParole();

    bool ShouldBeKeptInJail() const { return m_shouldBeKeptInJail; }
    /// The folder takes stamps from when it lies open until the decision.
    bool CanStamp() const { return m_canStamp && !m_decided; }
    /// The prisoner at the desk during a case; null between cases.
    Suspect* GetPrisoner() const { return m_prisoner.Get(); }
    /// The remote parole sequence, in order; empty without one, when no case ever comes.
    static std::vector<ParoleEntry> Sequence();

private:
    /// How long the prisoner's reaction plays before the result comes in, in seconds.
    static constexpr double RESULT_DELAY = 3.5;
    /// Where the face is, above the head's hat mount in the head's own units: the mugshot camera looks there.
    static constexpr float MUGSHOT_FACE_ABOVE_HEAD = 0.27f;

    void Decide(bool release);
    /// The prisoner stands for the photo: a copy of them waits in front of the height chart while the case lasts,
    /// so the one picture the camera takes shows them whenever it is drawn.
    void TakeMugshot();
    Engine::Task TakeMugshotNextFrame();
    Engine::Task FinishSequence(bool release);
    /// A person to dress as a man or a woman under `parent`: the jail's, with that figure alone, when it makes them
    /// from the same template; a new copy otherwise.
    Suspect* MakePerson(Engine::GameObject& parent, bool male);
    /// Hands a person back to the jail's spares, or destroys it when the jail cannot take it.
    void LetGo(Engine::Ref<Suspect>& person);

    std::shared_ptr<const Engine::Template> m_suspectModel;
    Engine::Ref<Engine::GameObject> m_prisonerSeat;
    Engine::Ref<Engine::GameObject> m_mugshotSpawn;
    Engine::Ref<Engine::CameraComponent> m_mugshotCam;
    Engine::Ref<PrisonerNameBoard> m_prisonerNameBoard;
    Engine::Ref<Witness> m_witness;
    Engine::Ref<Suspect> m_mugshotSitter;
    Engine::Ref<ParoleWidget> m_paroleWidget;
    Engine::Ref<Suspect> m_prisoner;
    Engine::TaskHandle m_mugshotTask;
    LevelManager::Level m_paroledCriminalData;
    ParoleStatements m_statements;
    bool m_shouldBeKeptInJail = false;
    bool m_decided = false;
    bool m_open = false;
    bool m_canStamp = false;
};

/// The parole screen: the folder (case, inmate number, statements, keep and release) and then the result with its
/// claim, which pays once. The result comes in by one of four intro states, named for whether the prisoner should
/// have stayed ("Bad") or gone ("Good") and then for whether the call was right; its keyframes bring in a subscriber's
/// badge and doubled earnings.
class ParoleWidget final : public Engine::Component {
public:
    static constexpr int VIP_MULT = 2;
    static constexpr const char* OPEN_FOLDER = "OpenFolder";
    static constexpr const char* CLOSE_FOLDER = "CloseFolder";
    static constexpr const char* INTRO_BAD_BAD = "ParoleWidget-BadBad-Intro";
    static constexpr const char* INTRO_BAD_GOOD = "ParoleWidget-BadGood-Intro";
    static constexpr const char* INTRO_GOOD_BAD = "ParoleWidget-GoodBad-Intro";
    static constexpr const char* INTRO_GOOD_GOOD = "ParoleWidget-GoodGood-Intro";
    /// The intro of a decision's outcome.
    static const char* IntroState(bool shouldBeKept, bool correct);

    static void Describe(Engine::Schema<ParoleWidget>& schema);

    void Fill(const std::string& caseName, const std::string& inmate, const std::vector<std::string>& statements);
    /// Brings the folder in; `opened` runs once it lies open.
    void OpenFolder(std::function<void()> opened);
    void CloseFolder();
    void HideFolder();
    /// The prisoner's photo on the folder: what the mugshot camera took.
    void SetPhoto(std::shared_ptr<const Engine::Texture> photo);
    /// The result card of a decision (`release` or keep): a right one shows the reward to claim, a wrong one says
    /// what came of it. A subscriber's doubled reward shows only when the intro's keyframe says so.
    void ShowResult(bool release, bool correct, std::int64_t reward, std::string context,
                    std::function<void()> callback);
    void ClaimPressed();
    void ContinuePressed();
    /// Keyframes of the right calls' intros: the subscriber's badge, then the earnings it doubles.
    void AnimEvent_TryShowMult();
    void AnimEvent_UpdateEarnings();
    void KeepPressed();
    void ReleasePressed();
    void SetSystem(ParoleSystem* system) { m_system = system; }

    /// Inks the folder's paper at the screen point; nothing while the last stamp is still coming down.
    void Stamp(Engine::Vec2 screenPoint);
    bool IsStamping() const { return m_stamping; }
    std::size_t StampCount() const { return m_inkMarks.size(); }
    void RemoveAllStamps();

private:
    static constexpr float STAMP_SECONDS = 0.15f;
    /// The space between the amount and the subscriber's badge beside it, in canvas units.
    static constexpr float MULT_GAP = 10;
    /// The smallest size the amount shrinks to when a long one would reach the badge.
    static constexpr float AMOUNT_MIN_SIZE = 20;
    // The ink marks lean by a random angle in this range, in degrees.
    static constexpr float STAMP_MIN_ANGLE = -60;
    static constexpr float STAMP_MAX_ANGLE = 30;

    void OnCreate() override;
    void OnUpdate() override;
    /// Centres the amount and the badge side by side on the card, shrinking an amount too long for the room left.
    void PlaceAmountBesideBadge();
    Engine::Task StampDown(Engine::Ref<Engine::GameObject> mark);

    Engine::Ref<Engine::GameObject> m_folder;
    Engine::Ref<Engine::Text> m_caseName;
    Engine::Ref<Engine::Text> m_inmate;
    Engine::Ref<Engine::RawImage> m_photo;
    std::vector<Engine::Ref<Engine::Text>> m_statementTexts;
    Engine::Ref<Engine::GameObject> m_stamp;
    std::shared_ptr<const Engine::Template> m_stampSprite;
    Engine::Ref<Engine::GameObject> m_stampContainer;
    std::vector<Engine::Ref<Engine::GameObject>> m_inkMarks;
    bool m_stamping = false;
    Engine::Ref<Engine::GameObject> m_result;
    Engine::Ref<Engine::Text> m_resultTitle;
    Engine::Ref<Engine::Text> m_moneyEarned;
    Engine::Ref<Engine::GameObject> m_mult;
    Engine::Ref<ZRCore::UI::UIAnimator> m_animator;
    Engine::Ref<Engine::Text> m_verdict;
    Engine::Ref<Engine::GameObject> m_claimButton;
    Engine::Ref<Engine::GameObject> m_continueButton;
    Engine::Ref<ParoleSystem> m_system;
    std::function<void()> m_buttonCallback;
    std::int64_t m_moneyToEarn = 0;
    std::string m_moneyAnalytics;
    int m_earningMult = 1;
    /// Where the amount stands on the card without the badge: anchored position and size delta.
    std::optional<std::pair<Engine::Vec2, Engine::Vec2>> m_amountPlace;
    std::optional<Engine::Vec2> m_badgePlace;
    bool m_claimed = false;
};

} // namespace Game
