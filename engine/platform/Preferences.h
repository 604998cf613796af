#pragma once
// Stored preferences: small named ints and strings, kept as a JSON object in the data folder
// and written (atomically) on every change.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class Preferences {
public:
    Preferences() = default;
    explicit Preferences(std::filesystem::path file);

    // Points the store at a file and reads it. A missing or unreadable file, malformed JSON
    // (nesting beyond kMaxJsonDepth included) or a document that is not an object is an empty
    // store, with a warning for the last two. A path that is not a regular file (a pipe, a
    // device) is not read, not waited on and never written over: the store keeps its values in
    // memory only.
    void Open(std::filesystem::path file);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    const std::filesystem::path& File() const { return file_; }

private:
    void Save() const;
    std::filesystem::path file_;
    bool writable_ = true;
    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
};

}  // namespace engine
