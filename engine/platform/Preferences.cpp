#include "engine/platform/Preferences.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

Preferences::Preferences(std::filesystem::path file) { Open(std::move(file)); }

void Preferences::Open(std::filesystem::path file) {
    file_ = std::move(file);
    values_ = nlohmann::ordered_json::object();
    auto text = ReadFile(file_);
    if (!text) return;
    auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (parsed.is_object())
        values_ = std::move(parsed);
    else
        Log::Warning("preferences file is not a JSON object; starting empty");
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number_integer()) return defaultValue;
    return it->get<int>();
}

void Preferences::SetInt(const std::string& key, int value) {
    values_[key] = value;
    Save();
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    Save();
}

bool Preferences::HasKey(const std::string& key) const { return values_.contains(key); }

void Preferences::DeleteKey(const std::string& key) {
    values_.erase(key);
    Save();
}

void Preferences::DeleteAll() {
    values_ = nlohmann::ordered_json::object();
    Save();
}

void Preferences::Save() const {
    if (file_.empty()) return;
    if (!WriteFileAtomic(file_, values_.dump(2)))
        Log::Error("preferences could not be written to " + file_.string());
}

}  // namespace engine
