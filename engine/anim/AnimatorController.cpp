/*
 * Builds the state machines an Animator runs from JSON, and fetches controllers by address through
 * a pluggable loader. FromJson reads the clips first, then each layer's states, default state and
 * transitions, because each step looks up names gathered by the ones before it. State names in
 * transitions become indices and trigger names become hash ids, so running a layer needs no text
 * lookup. A failed check throws with its place in the document, and a partly built controller is
 * never returned.
 */
#include "engine/anim/AnimatorController.h"

#include <cstdint>
#include <stdexcept>

namespace engine {
namespace {

AnimatorController::Loader& GlobalLoader() {
    // Built on first use, so a loader may be set even while other static objects are being
    // initialised.
    static AnimatorController::Loader loader;
    return loader;
}

// Returns the exception instead of throwing it, so that the throw stands at the call and control
// visibly ends there.
std::invalid_argument Bad(const std::string& where, const std::string& what) {
    return std::invalid_argument("animator controller: " + where + ": " + what);
}

// An absent optional key and an empty text both give "", and callers treat them alike. A key that
// is present with another type, null included, throws even when it is optional.
std::string Str(const nlohmann::json& o, const char* key, const std::string& where, bool required) {
    auto it = o.find(key);
    if (it == o.end()) {
        if (required) throw Bad(where, std::string("missing \"") + key + "\"");
        return {};
    }
    if (!it->is_string()) throw Bad(where, std::string("\"") + key + "\" must be a text");
    return it->get<std::string>();
}

}  // namespace

// 32-bit FNV-1a over the bytes of the name. Reading them as unsigned char keeps bytes above 127
// from being sign-extended, so the id does not depend on the platform's char. The result may be
// negative, so a negative id must not be used to mean "none".
int AnimatorHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

float AnimatorState::Length() const { return clip ? clip->length : 1.0f; }

int AnimatorLayer::FindState(std::string_view n) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

// FromJson does not reject layers that share a name; the lowest index is the one found.
int AnimatorController::FindLayer(std::string_view n) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == n) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& j) {
    auto c = std::make_shared<AnimatorController>();
    if (!j.is_object()) throw Bad("document", "expected an object");
    if (auto it = j.find("clips"); it != j.end()) {
        if (!it->is_object()) throw Bad("clips", "expected an object of clips by name");
        for (auto& [name, cj] : it->items()) c->clips[name] = AnimationClip::FromJson(cj, name);
    }
    auto lit = j.find("layers");
    // At least one layer, and below at least one state per layer, is required. That keeps the
    // initial defaultState of 0 a valid index, which Animator relies on when it enters the default
    // state without a check.
    if (lit == j.end() || !lit->is_array() || lit->empty()) throw Bad("layers", "expected a list of layers");
    for (std::size_t li = 0; li < lit->size(); ++li) {
        const nlohmann::json& lj = (*lit)[li];
        std::string where = "layer " + std::to_string(li);
        if (!lj.is_object()) throw Bad(where, "expected an object");
        AnimatorLayer layer;
        layer.name = Str(lj, "name", where, false);
        // Unnamed layers become "Base", "Layer1", "Layer2" and so on by position, so they can
        // still be found by name.
        if (layer.name.empty()) layer.name = li == 0 ? "Base" : "Layer" + std::to_string(li);
        where = "layer '" + layer.name + "'";
        auto sit = lj.find("states");
        if (sit == lj.end() || !sit->is_array() || sit->empty()) throw Bad(where, "expected a list of states");
        for (auto& sj : *sit) {
            if (!sj.is_object()) throw Bad(where, "a state must be an object");
            AnimatorState st;
            st.name = Str(sj, "name", where, true);
            std::string sw = where + " state '" + st.name + "'";
            // FindState returns the first match, so a second state of the same name could never be
            // played or be the target of a transition.
            if (layer.FindState(st.name) >= 0) throw Bad(sw, "a second state of that name");
            st.nameHash = AnimatorHash(st.name);
            if (auto it = sj.find("clip"); it != sj.end()) {
                if (it->is_string()) {
                    auto ci = c->clips.find(it->get<std::string>());
                    if (ci == c->clips.end()) throw Bad(sw, "no clip named '" + it->get<std::string>() + "'");
                    // States that name the same clip share one object. An inline clip takes the
                    // state's name and is not added to clips, so other states cannot refer to it;
                    // null means no clip.
                    st.clip = ci->second;
                } else if (it->is_object()) {
                    st.clip = AnimationClip::FromJson(*it, st.name);
                } else if (!it->is_null()) {
                    throw Bad(sw, "\"clip\" must be a clip name or a clip");
                }
            }
            if (auto it = sj.find("speed"); it != sj.end()) {
                if (!it->is_number()) throw Bad(sw, "\"speed\" must be a number");
                st.speed = it->get<float>();
            }
            if (auto it = sj.find("loop"); it != sj.end()) {
                if (!it->is_boolean()) throw Bad(sw, "\"loop\" must be true or false");
                st.loop = it->get<bool>();
            }
            layer.states.push_back(std::move(st));
        }
        std::string def = Str(lj, "defaultState", where, false);
        // An empty name leaves index 0, the first state.
        if (!def.empty()) {
            layer.defaultState = layer.FindState(def);
            if (layer.defaultState < 0) throw Bad(where, "no default state '" + def + "'");
        }
        if (auto tit = lj.find("transitions"); tit != lj.end()) {
            if (!tit->is_array()) throw Bad(where, "\"transitions\" must be a list");
            // Kept apart while reading and joined below, each in document order. The list "Idle to
            // Run", "* to Hit" is stored as "* to Hit", "Idle to Run", and since Animator takes
            // the first match, Hit wins when both triggers are set.
            std::vector<AnimatorTransition> fromAny, fromState;
            for (std::size_t ti = 0; ti < tit->size(); ++ti) {
                const nlohmann::json& tj = (*tit)[ti];
                std::string tw = where + " transition " + std::to_string(ti);
                if (!tj.is_object()) throw Bad(tw, "expected an object");
                AnimatorTransition tr;
                std::string from = Str(tj, "from", tw, true);
                std::string to = Str(tj, "to", tw, true);
                // -1 means any state here, but FindState also returns it for an unknown name, so
                // the next line must test the text again to tell the two apart.
                tr.from = from == "*" ? -1 : layer.FindState(from);
                if (from != "*" && tr.from < 0) throw Bad(tw, "no state '" + from + "'");
                tr.to = layer.FindState(to);
                if (tr.to < 0) throw Bad(tw, "no state '" + to + "'");
                tr.trigger = Str(tj, "trigger", tw, false);
                if (!tr.trigger.empty()) tr.triggerHash = AnimatorHash(tr.trigger);
                if (auto it = tj.find("exitTime"); it != tj.end() && !it->is_null()) {
                    if (!it->is_number()) throw Bad(tw, "\"exitTime\" must be a number");
                    tr.exitTime = it->get<float>();
                }
                // With neither condition, no pass over the transitions would ever take it.
                if (tr.trigger.empty() && !tr.exitTime) throw Bad(tw, "needs a \"trigger\" or an \"exitTime\"");
                if (auto it = tj.find("canTransitionToSelf"); it != tj.end()) {
                    if (!it->is_boolean()) throw Bad(tw, "\"canTransitionToSelf\" must be true or false");
                    tr.canTransitionToSelf = it->get<bool>();
                }
                (tr.from < 0 ? fromAny : fromState).push_back(std::move(tr));
            }
            layer.transitions = std::move(fromAny);
            layer.transitions.insert(layer.transitions.end(), fromState.begin(), fromState.end());
        }
        c->layers.push_back(std::move(layer));
    }
    return c;
}

void AnimatorController::SetLoader(Loader loader) { GlobalLoader() = std::move(loader); }
bool AnimatorController::HasLoader() { return static_cast<bool>(GlobalLoader()); }

// Never returns null: a loader that finds nothing ends in an exception. Nothing is cached here, so
// each call runs the loader again.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& address) {
    if (!GlobalLoader()) throw std::runtime_error("no animator controller loader for '" + address + "'");
    auto c = GlobalLoader()(address);
    if (!c) throw std::runtime_error("no animator controller at '" + address + "'");
    return c;
}

}  // namespace engine
