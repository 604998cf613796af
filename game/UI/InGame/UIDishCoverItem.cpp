/*
 * Serves an assembly in two stages. A click checks that the parts are available, takes the
 * payment, remembers the goal and starts the animation; the registered AnimEvent_Combination later
 * runs Combination, which picks the parts again, sends them to the dish and settles the payment.
 * GetPartInBoard does the choosing for both stages, and StopUse cancels a use that is still
 * waiting.
 */
#include "game/UI/InGame/UIDishCoverItem.h"

#include <algorithm>
#include <utility>

#include "engine/assets/FieldContext.h"
#include "engine/async/Waits.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"
#include "game/Action/ActionController.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/InGameManager.h"
#include "game/Part.h"
#include "game/PartSpawner.h"
#include "game/Utils/Utils.h"

namespace game {

namespace {
// Returns null both when the sheet is absent and when it has no row for the id, so callers need a
// single check.
const AssemblyGoalInfoRow* AssemblyRow(const std::string& inAssemblyId) {
    const AssemblyGoalInfoRow* row = nullptr;
    AssemblyGoalInfoSheet* sheet = DataManager::Instance()->AssemblyGoalInfo();
    if (!sheet || !sheet->TryGetValue(inAssemblyId, row)) return nullptr;
    return row;
}

bool InOpenGroup(const InGameManager& m, const Part* p) {
    for (const auto& group : m.Combinations)
        for (const auto& e : group->PartInfo)
            if (e.Part.Get() == p) return true;
    return false;
}

bool InBarSlot(const InGameManager& m, const Part* p) {
    for (const auto& s : m.CollectionParts)
        if (s.Get() == p) return true;
    return false;
}
}  // namespace

int UIDishCoverItem::Appear() {
    static const int id = engine::Animator::StringToHash("Appear");
    return id;
}
int UIDishCoverItem::Disappear() {
    static const int id = engine::Animator::StringToHash("Disappear");
    return id;
}

// A dry run of the choice made later. The ids are copied because GetPartInBoard erases what it
// fills, and the wanted size is read before that. For ids A, A, B with one A and one B available,
// two parts come back against three wanted, so the answer is false.
bool UIDishCoverItem::CanCombination() {
    InGameManager* m = StageManager();
    if (!m) return false;
    const AssemblyGoalInfoRow* row = AssemblyRow(m->GoalInfo->AssemblyId);
    if (!row) return false;
    std::vector<std::string> ids = row->PartIDs;
    std::size_t want = ids.size();
    return GetPartInBoard(ids).size() == want;
}

// Returns fewer parts than ids when some cannot be filled; the unfilled ids stay in the list.
// Nothing is reserved and the order is drawn anew on each call, so two calls may choose different
// parts.
std::vector<Part*> UIDishCoverItem::GetPartInBoard(std::vector<std::string>& inAssemblyParts) {
    std::vector<Part*> taken;
    InGameManager* m = StageManager();
    PartSpawner* spawner = m ? m->PartSpawner() : nullptr;
    if (!spawner) return taken;
    const int count = static_cast<int>(spawner->ManagedParts.size());
    // Parts that can be served: at rest on the board, or held by an open group of the bar.
    // Hidden parts (served, swept, combined) and parts combining or flying back are left out.
    struct Candidate {
        Part* part;
        int key;
        bool inBar;
    };
    std::vector<Candidate> candidates;
    for (auto& ref : spawner->ManagedParts) {
        Part* p = ref.Get();
        if (!p || !p->IsActiveAndEnabled()) continue;
        bool grouped = InOpenGroup(*m, p);
        // Group membership is tested first because it admits a part whatever its world flag or
        // running action; a part outside the groups must be in the world and idle.
        if (!grouped && !(p->IsWorld && !p->IsPlayAction())) continue;
        candidates.push_back({p, 0, InBarSlot(*m, p)});
    }
    // Keys are drawn once, before sorting, so the comparison stays consistent during the sort.
    // Parts with equal keys keep the spawner's order.
    for (auto& c : candidates) c.key = engine::Random::Range(0, count);
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
    // This second sort must be stable to keep the random order within each half. Bar part X, board
    // part Y, bar part Z, board part W become Y, W, X, Z.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return !a.inBar && b.inBar; });
    for (const auto& c : candidates) {
        if (inAssemblyParts.empty()) break;
        auto it = std::find(inAssemblyParts.begin(), inAssemblyParts.end(), c.part->PartId);
        if (it == inAssemblyParts.end()) continue;
        taken.push_back(c.part);
        // Erasing one entry per part handles repeated ids: for A, A the first matching part
        // removes one A and the next removes the other, after which further A parts are skipped.
        inAssemblyParts.erase(it);
    }
    return taken;
}

void UIDishCoverItem::MoveToDish(Part* inPart) {
    InGameManager* m = StageManager();
    if (!inPart || !m) return;
    // A part flying into or along the bar stops where it is first.
    if (auto* controller = inPart->ActionController()) controller->PlayAction(nullptr);
    inPart->SetWorld(false);
    Utils::ChangeLayerRecursively(&inPart->Owner(), "Answer");
    inPart->SetPhysics(false);
    engine::Transform& t = inPart->GetTransform();
    // Reparenting keeps the world position, so the flight starts where the part is seen.
    if (PartSpawner* spawner = m->PartSpawner())
        if (engine::Transform* parent = spawner->ParentParts()) t.SetParent(parent, true);
    glm::vec3 S = t.Position();
    // Without a model the end equals the start, and the part only shrinks in place before it is
    // hidden.
    glm::vec3 E = mRectTransformModel ? mRectTransformModel->Owner().GetTransform().Position() : S;
    // Both control points lie on the line from S to E, so the curve is straight: for x from 0 to 8
    // they sit at 2 and 6.
    glm::vec3 C1 = S + (E - S) * 0.25f;
    glm::vec3 C2 = S + (E - S) * 0.75f;
    m->RemoveInBar(inPart);
    // The callback holds a Ref and looks the part up again, since the part may be gone when the
    // half-second flight ends.
    engine::Ref<Part> part(inPart);
    engine::Sequence s = engine::Sequence::Create();
    s.Append(engine::TweenPath(t, {C1, C2, E}, 0.5f, engine::PathType::CubicBezier, engine::PathSpace::World, 10))
        .Join(engine::TweenScale(t, 0.75f, 0.5f))
        .OnComplete([part] {
            if (Part* p = part.Get()) p->Owner().SetActive(false);
        });
}

void UIDishCoverItem::OnClick_Item() {
    if (IsRunning || !CanCombination()) return;
    EPayment payment = BeginPayment();
    if (payment == EPayment::None) return;
    SetInputOff(true);
    EndPayment(payment);
    // The goal is kept from the moment of payment because Combination runs later, when the manager
    // may already hold another one.
    if (InGameManager* m = StageManager()) usedGoal_ = m->GoalInfo;
    if (mAnimator) {
        // Clears a Disappear trigger left pending from an earlier use, which could otherwise end
        // the new appearance early.
        mAnimator->ResetTrigger(Disappear());
        mAnimator->SetTrigger(Appear());
    }
}

engine::Task<> UIDishCoverItem::Combination() {
    // The token is taken before the wait and stays tied to this use, even after StopUse installs a
    // new source.
    engine::CancellationToken token = useCancel_.Token();
    engine::Ref<InGameManager> manager(StageManager());
    std::shared_ptr<GoalInfo> goal = usedGoal_;
    bool served = false;
    // Only the attempt the use was paid in is served: a later attempt's board is not touched.
    if (InGameManager* m = manager.Get(); m && goal && UseIsLive()) {
        if (const AssemblyGoalInfoRow* row = AssemblyRow(goal->AssemblyId)) {
            std::vector<std::string> ids = row->PartIDs;
            const std::size_t want = ids.size();
            std::vector<Part*> parts = GetPartInBoard(ids);
            // All or nothing: no part is moved unless every id was filled, as the board may have
            // changed since the click.
            if (parts.size() == want) {
                for (Part* p : parts) MoveToDish(p);
                served = true;
                KeepPayment();
            }
            m->CompressCleanup();
            co_await engine::Delay(750, engine::DelayType::Scaled, engine::Timing::Update, token);
        }
    }
    // A use stopped during the wait ends here, without touching input, animator, goal count or
    // payment again.
    if (token.IsCancellationRequested()) co_return;
    SetInputOff(false);
    if (mAnimator) mAnimator->SetTrigger(Disappear());
    // The copy counts for the goal the use was paid for, and only when its parts were served
    // and that attempt is still in play.
    InGameManager* m = manager.Get();
    // Three outcomes: served and live counts a copy, not served returns the payment, and served in
    // an attempt that has since ended does neither, since the payment was already kept.
    if (served && m && goal && UseIsLive()) {
        goal->CurCount += 1;
        m->OnUpdateGoalInfo_Event.Invoke();
    } else if (!served) {
        GiveBackPayment();
    }
}

void UIDishCoverItem::StopUse() {
    // Cancel comes before the replacement so that a waiting Combination sees it. Without a fresh
    // source, the next use would start with a token already cancelled.
    useCancel_.Cancel();
    useCancel_ = engine::CancellationTokenSource();
    usedGoal_.reset();
    UIHelperItem::StopUse();
}

ENGINE_COMPONENT(UIDishCoverItem, "UIDishCoverItem") {
    r.Base<UIHelperItem>();
    r.Method("AnimEvent_MoveTarget", &UIDishCoverItem::AnimEvent_MoveTarget);
    r.Method("AnimEvent_Combination", &UIDishCoverItem::AnimEvent_Combination);
    r.Method("AnimEvent_MoveRollback", &UIDishCoverItem::AnimEvent_MoveRollback);
    engine::RefField(r, "mRectTransformTarget", &UIDishCoverItem::mRectTransformTarget);
    engine::RefField(r, "mAnimator", &UIDishCoverItem::mAnimator);
}

}  // namespace game
