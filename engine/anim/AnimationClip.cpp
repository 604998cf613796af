/*
 * Turns a JSON description into an animation clip and applies such a clip to an object tree at a
 * given time. FromJson validates the whole document, builds one to three curves per track and a
 * time-ordered event list, and reports bad input as std::invalid_argument naming the clip. Sample
 * then relies on what parsing established, chiefly that an alpha or active track has its curve in
 * the first axis slot. It poses objects only; events are stored on the clip and not fired here.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Returns the exception for the caller to throw. The "animation clip" prefix matters: FromJson
// looks for it to tell messages that already name the clip from those that don't.
std::invalid_argument Bad(const std::string& clip, const std::string& what) {
    return std::invalid_argument("animation clip '" + clip + "': " + what);
}

TrackProperty PropertyFromName(const std::string& clip, const std::string& n) {
    if (n == "localPosition") return TrackProperty::LocalPosition;
    if (n == "localScale") return TrackProperty::LocalScale;
    // Both names mean Euler angles: the three curves are handed to SetLocalEulerAngles, so a
    // quaternion's components would not fit here.
    if (n == "localRotation" || n == "localEulerAngles") return TrackProperty::LocalRotation;
    if (n == "alpha") return TrackProperty::Alpha;
    if (n == "active") return TrackProperty::Active;
    throw Bad(clip, "unknown track property '" + n + "'");
}

bool IsVector(TrackProperty p) {
    return p == TrackProperty::LocalPosition || p == TrackProperty::LocalScale ||
           p == TrackProperty::LocalRotation;
}

// Vector keys [[t, [x, y, z]], ...] or [{"time": t, "value": [x, y, z]}, ...] become three
// curves of bare keys (straight segments).
void ReadVectorKeys(const std::string& clip, const nlohmann::json& keys, AnimationTrack& track) {
    if (!keys.is_array()) throw Bad(clip, "\"keys\" must be a list");
    nlohmann::json axes[3] = {nlohmann::json::array(), nlohmann::json::array(), nlohmann::json::array()};
    for (auto& k : keys) {
        const nlohmann::json* t = nullptr;
        const nlohmann::json* v = nullptr;
        if (k.is_array() && k.size() == 2) {
            t = &k[0];
            v = &k[1];
        } else if (k.is_object() && k.contains("time") && k.contains("value")) {
            t = &k["time"];
            v = &k["value"];
        }
        // Both pointers stay null when a key has neither accepted shape, so one test covers wrong
        // shape and wrong types. The three components are not checked here.
        if (!t || !v || !t->is_number() || !v->is_array() || v->size() != 3)
            throw Bad(clip, "a vector key is [time, [x, y, z]]");
        // The key [0.5, [1, 2, 3]] adds [0.5, 1] to x, [0.5, 2] to y and [0.5, 3] to z, so the
        // three curves share the same key times.
        for (int i = 0; i < 3; ++i) axes[i].push_back(nlohmann::json::array({*t, (*v)[i]}));
    }
    for (int i = 0; i < 3; ++i) track.axes[i] = AnimationCurve::FromJson(axes[i]);
}

// The first field present, in the order int, float, string, arg, decides the argument, and the
// others are not looked at. A typed field with the wrong type throws instead of falling through to
// the next one.
MethodArg ReadArg(const std::string& clip, const nlohmann::json& e) {
    if (auto it = e.find("int"); it != e.end()) {
        if (!it->is_number_integer()) throw Bad(clip, "event \"int\" must be an integer");
        return it->get<int>();
    }
    if (auto it = e.find("float"); it != e.end()) {
        // Whole numbers pass too, so "float": 2 still gives a float argument, which "arg": 2 would
        // not.
        if (!it->is_number()) throw Bad(clip, "event \"float\" must be a number");
        return it->get<float>();
    }
    if (auto it = e.find("string"); it != e.end()) {
        if (!it->is_string()) throw Bad(clip, "event \"string\" must be a text");
        return it->get<std::string>();
    }
    if (auto it = e.find("arg"); it != e.end()) {
        // The integer test must come first, since is_number is true for integers as well: 3
        // becomes an int, 3.0 a float.
        if (it->is_number_integer()) return it->get<int>();
        if (it->is_number()) return it->get<float>();
        if (it->is_string()) return it->get<std::string>();
        throw Bad(clip, "event \"arg\" must be a number or a text");
    }
    return {};
}

}  // namespace

// Builds a clip or throws; a partly read clip never reaches the caller. A non-empty name argument
// takes precedence over the document's "name".
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, std::string name) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    if (!j.is_object()) throw Bad(clip->name, "expected an object");
    if (auto it = j.find("name"); it != j.end() && it->is_string() && clip->name.empty())
        clip->name = it->get<std::string>();
    const std::string& cn = clip->name;
    // Latest key or event time seen so far, used as the length when the document gives none.
    // Starting at zero keeps that length from being negative.
    float end = 0.0f;
    try {
        if (auto it = j.find("tracks"); it != j.end()) {
            if (!it->is_array()) throw Bad(cn, "\"tracks\" must be a list");
            for (auto& tj : *it) {
                if (!tj.is_object()) throw Bad(cn, "a track must be an object");
                AnimationTrack track;
                // An absent path leaves the string empty, which Sample takes as the root object
                // itself.
                track.path = tj.value("path", std::string());
                if (!tj.contains("property") || !tj["property"].is_string())
                    throw Bad(cn, "a track needs a \"property\"");
                track.property = PropertyFromName(cn, tj["property"].get<std::string>());
                if (IsVector(track.property)) {
                    if (tj.contains("keys")) {
                        ReadVectorKeys(cn, tj["keys"], track);
                    } else {
                        // Axes may be given separately; one left out stays null, and Sample then
                        // keeps the target's current value for it.
                        const char* names[3] = {"x", "y", "z"};
                        for (int i = 0; i < 3; ++i)
                            if (tj.contains(names[i])) track.axes[i] = AnimationCurve::FromJson(tj[names[i]]);
                    }
                } else {
                    // Single-valued properties use only the first axis slot, and "curve" wins over
                    // "keys" when both are present.
                    const nlohmann::json* c = tj.contains("curve") ? &tj["curve"]
                                              : tj.contains("keys") ? &tj["keys"]
                                                                    : nullptr;
                    if (c) track.axes[0] = AnimationCurve::FromJson(*c);
                }
                bool any = false;
                for (auto& a : track.axes) {
                    if (!a || a->Empty()) continue;
                    any = true;
                    end = std::max(end, a->EndTime());
                }
                // Sample dereferences the first axis of alpha and active tracks without a null
                // check, so this rejection must stay ahead of the push_back. A vector track passes
                // with just one filled axis.
                if (!any) throw Bad(cn, "a track without keys");
                clip->tracks.push_back(std::move(track));
            }
        }
        if (auto it = j.find("events"); it != j.end()) {
            if (!it->is_array()) throw Bad(cn, "\"events\" must be a list");
            for (auto& ej : *it) {
                if (!ej.is_object()) throw Bad(cn, "an event must be an object");
                AnimationEventKey ev;
                if (!ej.contains("time") || !ej["time"].is_number()) throw Bad(cn, "an event needs a \"time\"");
                ev.time = ej["time"].get<float>();
                // "function" is preferred, with "name" as the alternative spelling; an empty text
                // is refused.
                const nlohmann::json* fn = ej.contains("function") ? &ej["function"]
                                           : ej.contains("name")   ? &ej["name"]
                                                                   : nullptr;
                if (!fn || !fn->is_string() || fn->get_ref<const std::string&>().empty())
                    throw Bad(cn, "an event needs a \"function\"");
                ev.function = fn->get<std::string>();
                ev.arg = ReadArg(cn, ej);
                end = std::max(end, ev.time);
                clip->events.push_back(std::move(ev));
            }
            // Events may be listed in any order. The stable sort keeps those with equal times in
            // document order.
            std::stable_sort(clip->events.begin(), clip->events.end(),
                             [](auto& a, auto& b) { return a.time < b.time; });
        }
        // An explicit length wins even if it is shorter than the content. With a last key at 1.5
        // and an event at 2.0, the length is 2.0 by default, but "length": 1 makes it 1.
        if (auto it = j.find("length"); it != j.end()) {
            if (!it->is_number() || it->get<float>() < 0.0f) throw Bad(cn, "\"length\" must be a number of seconds");
            clip->length = it->get<float>();
        } else {
            clip->length = end;
        }
    } catch (const nlohmann::json::exception& e) {
        // Covers type mismatches the checks above leave to the JSON library, such as a "path" that
        // is not a text.
        throw Bad(cn, e.what());
    } catch (const std::invalid_argument& e) {
        std::string msg = e.what();
        // Messages made by Bad pass through unchanged; any other invalid_argument raised inside
        // the try gets the clip's name added once.
        if (msg.rfind("animation clip", 0) == 0) throw;
        throw Bad(cn, msg);
    }
    return clip;
}

// Tracks are applied in list order, so of two tracks driving the same value the later one wins.
// The time goes to the curves as given, with no wrapping or clamping to the clip's length.
void AnimationClip::Sample(GameObject& root, float t) const {
    for (const AnimationTrack& track : tracks) {
        GameObject* target = &root;
        if (!track.path.empty()) {
            Transform* tr = root.GetTransform().Find(track.path);
            // A path that finds nothing skips just this track, so a clip still plays on a tree
            // lacking some of its objects.
            if (!tr) continue;
            target = &tr->Owner();
        }
        Transform& tf = target->GetTransform();
        switch (track.property) {
            case TrackProperty::LocalPosition:
            case TrackProperty::LocalScale:
            case TrackProperty::LocalRotation: {
                // Start from the current value so that axes without a curve survive: with only a z
                // curve giving 90, angles (10, 20, 30) become (10, 20, 90). When all three
                // rotation curves exist, every component is overwritten, so the angles needn't be
                // read.
                glm::vec3 v = track.property == TrackProperty::LocalPosition ? tf.LocalPosition()
                              : track.property == TrackProperty::LocalScale  ? tf.LocalScale()
                              : (track.axes[0] && track.axes[1] && track.axes[2])
                                  ? glm::vec3(0.0f)
                                  : tf.LocalEulerAngles();
                for (int i = 0; i < 3; ++i)
                    if (track.axes[i]) v[i] = track.axes[i]->Evaluate(t);
                if (track.property == TrackProperty::LocalPosition) tf.SetLocalPosition(v);
                else if (track.property == TrackProperty::LocalScale) tf.SetLocalScale(v);
                else tf.SetLocalEulerAngles(v);
                break;
            }
            case TrackProperty::Alpha: {
                float a = track.axes[0]->Evaluate(t);
                // Only the first live component that is a ColorTarget is changed; components being
                // destroyed are passed over, and an object with none is left alone.
                for (auto& c : target->Components()) {
                    if (c->IsDestroying()) continue;
                    if (auto* ct = dynamic_cast<ColorTarget*>(c.get())) {
                        ct->SetColor(ct->GetColor().WithAlpha(a));
                        break;
                    }
                }
                break;
            }
            case TrackProperty::Active: {
                // Step evaluation with a threshold: 0.5 and above means active, 0.4 inactive.
                bool on = track.axes[0]->EvaluateStep(t) >= 0.5f;
                // Sampling repeats while a clip plays, so SetActive is called only when the state
                // really changes.
                if (target->ActiveSelf() != on) target->SetActive(on);
                break;
            }
        }
    }
}

}  // namespace engine
