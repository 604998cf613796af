/*
 * Turns a JSON settings document into a CustomRuntimeSettings, starting from the struct's defaults
 * and overwriting a field only when its key is present. An ObjectReader wraps one JSON object,
 * checks the type of each value it reads and remembers which keys it was asked for. FromJson reads
 * the root, opens nested readers for the animation records, rejects leftover keys and only then
 * checks ranges, so those checks see defaults and read values alike. The first problem throws, and
 * the partly filled result is discarded.
 */
#include "game/Data/CustomRuntimeSettings.h"

#include <functional>
#include <map>
#include <stdexcept>

namespace game {
namespace {

// Reads one JSON object into fields by name, with the file and path in every error.
class ObjectReader {
public:
    // The reader keeps references to the JSON value and the file name, so both must outlive it;
    // the path is its own copy, and an empty path stands for the document root. A value that is
    // not an object, null included, is refused here before a lookup by key can run on it.
    ObjectReader(const nlohmann::json& j, const std::string& file, std::string path)
        : j_(j), file_(file), path_(std::move(path)) {
        if (!j_.is_object()) Fail(path_, "expected an object");
    }
    // With file "a.json", an error at the root reads "a.json: /: expected an object", and one in a
    // nested record reads "a.json: /ShiftAnimData/MovePositionY: expected a number".
    [[noreturn]] void Fail(const std::string& path, const std::string& message) const {
        throw std::invalid_argument(file_ + ": " + (path.empty() ? "/" : path) + ": " + message);
    }
    std::string PathOf(const std::string& key) const { return path_ + "/" + key; }

    template <class F>
    void Field(const std::string& key, F read) {
        // The key is recorded even when the document leaves it out. RejectUnknown compares against
        // this list, so a setting fetched without going through Field would be refused as unknown.
        known_.push_back(key);
        auto it = j_.find(key);
        // An absent key leaves the target untouched, which is how defaults survive. A key that is
        // present with null still reaches the callback, where the type check refuses it.
        if (it != j_.end()) read(*it, PathOf(key));
    }
    void Float(const std::string& key, float& out) {
        Field(key, [&](const nlohmann::json& v, const std::string& p) {
            // Integers pass as well, so both 5 and 5.0 load.
            if (!v.is_number()) Fail(p, "expected a number");
            out = v.get<float>();
        });
    }
    void Int(const std::string& key, int& out) {
        Field(key, [&](const nlohmann::json& v, const std::string& p) {
            // Stricter than Float: 50 passes, but 50.0 is parsed as a floating-point number and is
            // refused.
            if (!v.is_number_integer()) Fail(p, "expected an integer");
            out = v.get<int>();
        });
    }
    void Bool(const std::string& key, bool& out) {
        Field(key, [&](const nlohmann::json& v, const std::string& p) {
            if (!v.is_boolean()) Fail(p, "expected true or false");
            out = v.get<bool>();
        });
    }
    void String(const std::string& key, std::string& out) {
        Field(key, [&](const nlohmann::json& v, const std::string& p) {
            if (!v.is_string()) Fail(p, "expected a string");
            out = v.get<std::string>();
        });
    }
    template <int N>
    void Vec(const std::string& key, glm::vec<N, float>& out) {
        Field(key, [&](const nlohmann::json& v, const std::string& p) {
            // The length has to match exactly before an element is indexed. Elements are written
            // as they are checked, so a bad third one leaves the first two changed; the exception
            // then discards the struct they belong to.
            if (!v.is_array() || v.size() != N) Fail(p, "expected " + std::to_string(N) + " numbers");
            for (int i = 0; i < N; ++i) {
                // The index joins the path counted from 0, so a bad second number is reported at
                // /UIPartOffset/1.
                if (!v[i].is_number()) Fail(p + "/" + std::to_string(i), "expected a number");
                out[i] = v[i].get<float>();
            }
        });
    }
    void EaseField(const std::string& key, engine::Ease& out) {
        // Eases are stored as the tween library's selector number.
        Field(key, [&](const nlohmann::json& v, const std::string& p) {
            // The type is tested first because get<int> on a string would throw the JSON library's
            // own error, without the file and path.
            if (!v.is_number_integer() || v.get<int>() < 0) Fail(p, "expected an ease number");
            out = static_cast<engine::Ease>(v.get<int>());
        });
    }
    void Object(const std::string& key, const std::function<void(ObjectReader&)>& read) {
        Field(key, [&](const nlohmann::json& v, const std::string& p) {
            // The nested reader has its own key list and continues the path from p, so its errors
            // carry the full path. RejectUnknown must follow the callback, since before it no key
            // has been asked for and valid ones would be refused. An absent object runs neither.
            ObjectReader sub(v, file_, p);
            read(sub);
            sub.RejectUnknown();
        });
    }
    // Must run after the last Field call on this reader. It throws at the first key that was not
    // asked for, which catches a misspelt setting that would otherwise silently keep its default.
    void RejectUnknown() const {
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            bool known = false;
            for (auto& k : known_) known = known || k == it.key();
            if (!known) Fail(PathOf(it.key()), "unknown setting");
        }
    }

private:
    const nlohmann::json& j_;
    const std::string& file_;
    std::string path_;
    std::vector<std::string> known_;
};

// Reports through the reader, so a value out of range is located in the same form as one of the
// wrong type.
void Require(bool ok, const ObjectReader& r, const std::string& key, const std::string& message) {
    if (!ok) r.Fail(r.PathOf(key), message);
}

}  // namespace

// An empty object is a valid document: the defaults pass each range check below.
CustomRuntimeSettings CustomRuntimeSettings::FromJson(const nlohmann::json& doc, const std::string& file) {
    CustomRuntimeSettings s;
    ObjectReader r(doc, file, "");
    r.Float("ExplosionForce2", s.ExplosionForce2);
    r.Field("ForceMode", [&](const nlohmann::json& v, const std::string& p) {
        static const std::map<std::string, engine::ForceMode> modes = {
            {"Force", engine::ForceMode::Force}, {"Impulse", engine::ForceMode::Impulse},
            {"VelocityChange", engine::ForceMode::VelocityChange},
            {"Acceleration", engine::ForceMode::Acceleration}};
        // A value that is not a string takes the end() branch, so it gets the same message as an
        // unknown name. Names match with exact case: "Impulse" is found, "impulse" is not.
        auto it = v.is_string() ? modes.find(v.get<std::string>()) : modes.end();
        if (it == modes.end()) r.Fail(p, "expected Force, Impulse, VelocityChange or Acceleration");
        s.ForceMode = it->second;
    });
    r.Int("UpdateIntervalMiliseconds", s.UpdateIntervalMiliseconds);
    r.Int("StartStageNum", s.StartStageNum);
    r.Float("SimulationTimeStep", s.SimulationTimeStep);
    r.Float("SimulationTime", s.SimulationTime);
    r.Int("UpdateMissionDelay", s.UpdateMissionDelay);
    r.Float("ExplosionRadius", s.ExplosionRadius);
    r.Float("ExplosionForce", s.ExplosionForce);
    r.Float("UpwardsModifier", s.UpwardsModifier);
    r.String("AvatarName", s.AvatarName);
    r.Int("AvatarCount", s.AvatarCount);
    r.Vec<3>("UIPartOffset", s.UIPartOffset);
    // The callbacks of nested records read through o. Reading through r would look for the keys at
    // the root and report root paths.
    r.Object("CombinationAnimData", [&](ObjectReader& o) {
        o.Float("MovePathDuration", s.CombinationAnimData.MovePathDuration);
        o.Float("MovePositionY", s.CombinationAnimData.MovePositionY);
        o.EaseField("MovPathEase", s.CombinationAnimData.MovPathEase);
    });
    r.Object("CollectionAnimData", [&](ObjectReader& o) {
        o.Float("MovePositionY", s.CollectionAnimData.MovePositionY);
        o.Float("ModePathDuration", s.CollectionAnimData.ModePathDuration);
        o.Float("UIScale", s.CollectionAnimData.UIScale);
        o.Vec<3>("UIRotation", s.CollectionAnimData.UIRotation);
        o.EaseField("MovPathEase", s.CollectionAnimData.MovPathEase);
        o.Float("PlayBarUIAnimRatio", s.CollectionAnimData.PlayBarUIAnimRatio);
    });
    r.Object("ShiftAnimData", [&](ObjectReader& o) {
        o.Float("MovePositionY", s.ShiftAnimData.MovePositionY);
        o.Float("MovePathDuration", s.ShiftAnimData.MovePathDuration);
        o.EaseField("MovPathEase", s.ShiftAnimData.MovPathEase);
        o.Float("PlayBarUIAnimRatio", s.ShiftAnimData.PlayBarUIAnimRatio);
    });
    r.Object("RevertAnimData", [&](ObjectReader& o) {
        o.Float("MovePathDuration", s.RevertAnimData.MovePathDuration);
        o.EaseField("MovPathEase", s.RevertAnimData.MovPathEase);
    });
    r.Object("CreateCombinationAnimData", [&](ObjectReader& o) {
        o.Float("ActiveDelay", s.CreateCombinationAnimData.ActiveDelay);
        o.Float("DeactiveDelay", s.CreateCombinationAnimData.DeactiveDelay);
    });
    r.Float("CombinationUIRefreshDelay", s.CombinationUIRefreshDelay);
    r.Float("CompressCleanupDelay", s.CompressCleanupDelay);
    r.Int("AdditionalTime", s.AdditionalTime);
    r.Vec<2>("TrashMoveDuration", s.TrashMoveDuration);
    r.Bool("IsActiveAd", s.IsActiveAd);
    r.Bool("IsTestAdsMode", s.IsTestAdsMode);
    r.Int("AdUnlockStage", s.AdUnlockStage);
    r.Int("AdIntervalStage", s.AdIntervalStage);
    r.Float("AngularDamping", s.AngularDamping);
    r.Float("LinearDamping", s.LinearDamping);
    // A top-level field read after this line would fail as unknown whenever a document sets it.
    r.RejectUnknown();

    Require(s.UpdateIntervalMiliseconds >= 1, r, "UpdateIntervalMiliseconds", "must be at least 1");
    Require(s.StartStageNum >= 1, r, "StartStageNum", "must be at least 1");
    // The step must be strictly positive, while the total time below may be 0.
    Require(s.SimulationTimeStep > 0, r, "SimulationTimeStep", "must be above 0");
    Require(s.SimulationTime >= 0, r, "SimulationTime", "must not be negative");
    Require(s.UpdateMissionDelay >= 0, r, "UpdateMissionDelay", "must not be negative");
    Require(s.ExplosionRadius >= 0, r, "ExplosionRadius", "must not be negative");
    Require(s.AvatarCount >= 0, r, "AvatarCount", "must not be negative");
    Require(s.CombinationUIRefreshDelay >= 0, r, "CombinationUIRefreshDelay", "must not be negative");
    Require(s.CompressCleanupDelay >= 0, r, "CompressCleanupDelay", "must not be negative");
    Require(s.AdditionalTime >= 0, r, "AdditionalTime", "must not be negative");
    // Testing x >= 0 and x <= y also covers y. The default 0.25, 0.75 passes; 0.8, 0.75 fails on
    // the order.
    Require(s.TrashMoveDuration.x >= 0 && s.TrashMoveDuration.x <= s.TrashMoveDuration.y, r,
            "TrashMoveDuration", "needs 0 <= x <= y");
    Require(s.AdIntervalStage >= 0, r, "AdIntervalStage", "must not be negative");
    Require(s.AngularDamping >= 0 && s.LinearDamping >= 0, r, "LinearDamping", "damping must not be negative");
    // Zero has to stay allowed: RevertAnimData.MovePathDuration defaults to 0, so a stricter test
    // would refuse a document that leaves it out.
    for (float d : {s.CollectionAnimData.ModePathDuration, s.CombinationAnimData.MovePathDuration,
                    s.ShiftAnimData.MovePathDuration, s.RevertAnimData.MovePathDuration})
        Require(d >= 0, r, "CollectionAnimData", "flight times must not be negative");
    return s;
}

}  // namespace game
