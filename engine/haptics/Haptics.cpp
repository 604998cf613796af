/*
 * Reads vibration clips from JSON, finds them by name and passes plays on to an exchangeable
 * output. A document is checked in full before its clips join clips_, so a bad one leaves the list
 * as it was. A play request is written to history_ first and reaches output_ only while enabled_
 * is set. The constructor and SetOutput both see to it that output_ is filled, so the other
 * methods use it without a null check.
 */
#include "engine/haptics/Haptics.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/tables/JsonParse.h"

namespace engine {

namespace {
using Json = nlohmann::json;

// Builds messages such as "haptics: /clips/0/segments/2/seconds: missing". An empty path stands
// for the document itself and is shown as "/".
[[noreturn]] void Fail(std::string_view source, const std::string& path, const std::string& what) {
    throw std::runtime_error(std::string(source) + ": " + (path.empty() ? "/" : path) + ": " + what);
}

// A negative fallback marks the key as required, which works because the ranges used here start at
// 0. The range is checked on the double, before it is narrowed to float.
float ReadNumber(const Json& obj, const char* key, float fallback, float lo, float hi,
                 std::string_view source, const std::string& path) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (fallback < 0) Fail(source, path + "/" + key, "missing");
        return fallback;
    }
    if (!it->is_number()) Fail(source, path + "/" + key, "expected a number");
    double v = it->get<double>();
    if (v < lo || v > hi)
        Fail(source, path + "/" + key,
             "expected a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return static_cast<float>(v);
}
}  // namespace

const char* HapticPatternName(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::LightImpact: return "LightImpact";
        case HapticPattern::MediumImpact: return "MediumImpact";
        case HapticPattern::HeavyImpact: return "HeavyImpact";
        case HapticPattern::RigidImpact: return "RigidImpact";
        case HapticPattern::SoftImpact: return "SoftImpact";
        case HapticPattern::Selection: return "Selection";
        case HapticPattern::Success: return "Success";
        case HapticPattern::Warning: return "Warning";
        case HapticPattern::Failure: return "Failure";
    }
    // Reached for a value outside the enum. With no default case above, compilers can warn when a
    // new pattern has been given no name.
    return "?";
}

float HapticClip::Duration() const {
    float d = 0.0f;
    for (const auto& s : segments) d += s.seconds;
    return d;
}

Haptics::Haptics() : output_(std::make_unique<NullHapticOutput>()) {}

Haptics& Haptics::Get() { return Engine::Current().Module<Haptics>(); }

void Haptics::SetEnabled(bool enabled) {
    // Stop is sent on the change from on to off; repeating the call with false sends no more.
    if (enabled_ && !enabled) output_->Stop();
    enabled_ = enabled;
}

// Takes a bare array or an object holding it under "clips". base follows the form found, so that
// error paths match the document: /0/name or /clips/0/name.
void Haptics::LoadClips(const Json& document, std::string_view source) {
    const Json* list = &document;
    std::string base;
    if (document.is_object()) {
        auto it = document.find("clips");
        if (it == document.end()) Fail(source, "", "expected \"clips\"");
        list = &*it;
        base = "/clips";
    }
    if (!list->is_array()) Fail(source, base, "expected an array of clips");
    std::vector<HapticClip> clips;
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string p = base + "/" + std::to_string(i);
        const Json& c = (*list)[i];
        if (!c.is_object()) Fail(source, p, "expected an object");
        auto name = c.find("name");
        if (name == c.end() || !name->is_string() || name->get<std::string>().empty())
            Fail(source, p + "/name", "expected a non-empty text");
        HapticClip clip;
        clip.name = name->get<std::string>();
        auto segs = c.find("segments");
        if (segs == c.end() || !segs->is_array() || segs->empty())
            Fail(source, p + "/segments", "expected a non-empty array");
        for (std::size_t k = 0; k < segs->size(); ++k) {
            std::string sp = p + "/segments/" + std::to_string(k);
            const Json& s = (*segs)[k];
            if (!s.is_object()) Fail(source, sp, "expected an object");
            HapticSegment seg;
            seg.seconds = ReadNumber(s, "seconds", -1.0f, 0.0f, 10.0f, source, sp);
            seg.amplitude = ReadNumber(s, "amplitude", 1.0f, 0.0f, 1.0f, source, sp);
            clip.segments.push_back(seg);
        }
        clips.push_back(std::move(clip));
    }
    // Reached once the whole document has passed. The clips go behind those already loaded, so an
    // earlier clip of the same name still wins in FindClip.
    for (auto& c : clips) clips_.push_back(std::move(c));
}

// An unreadable file and malformed JSON throw here; content errors come from LoadClips, which gets
// the path as its source, so those messages start with the file too.
void Haptics::LoadClipsFile(const std::filesystem::path& file) {
    auto text = ReadFile(file);
    if (!text) throw std::runtime_error(file.string() + ": cannot be read");
    JsonSyntaxError error;
    auto doc = ParseJsonValue<Json>(*text, &error);
    if (!doc) throw std::runtime_error(file.string() + ": malformed JSON at " + error.Describe());
    LoadClips(*doc, file.string());
}

void Haptics::AddClip(HapticClip clip) { clips_.push_back(std::move(clip)); }

// The pointer leads into clips_ and can dangle once LoadClips or AddClip makes the vector grow, so
// use it at once, as PlayClip does.
const HapticClip* Haptics::FindClip(std::string_view name) const {
    for (const auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

bool Haptics::PlayClip(std::string_view name) {
    const HapticClip* clip = FindClip(name);
    if (!clip) return false;
    return PlayClip(*clip);
}

bool Haptics::PlayClip(const HapticClip& clip) {
    history_.push_back({HapticPlay::Kind::Clip, clip.name, enabled_});
    if (!enabled_) return false;
    output_->PlayClip(clip);
    return true;
}

bool Haptics::PlayPattern(HapticPattern pattern) {
    history_.push_back({HapticPlay::Kind::Pattern, HapticPatternName(pattern), enabled_});
    if (!enabled_) return false;
    output_->PlayPattern(pattern);
    return true;
}

void Haptics::SetOutput(std::unique_ptr<HapticOutput> output) {
    // Null puts a fresh recording output in place, with an empty call list, so that Recorder()
    // finds one again.
    output_ = output ? std::move(output) : std::make_unique<NullHapticOutput>();
}

}  // namespace engine
