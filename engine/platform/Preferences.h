#pragma once
// Stored preferences: small named ints and strings, kept as a JSON object in the data folder
// and written (atomically) when a change leaves them different from what is stored.
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

class Preferences {
public:
    // A preferences file larger than this is not read.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    // A damaged file is kept beside the new one under its name and this suffix.
    static constexpr const char* kDamagedSuffix = ".bad";

    Preferences() = default;
    explicit Preferences(std::filesystem::path file);

    // Points the store at a file and reads it, with the reader the save file uses:
    //   - no file: an empty store, written at the first change;
    //   - a file that cannot be read (permissions, a read error, not a regular file such as a
    //     pipe or a link to a device, more than kMaxFileBytes): left as it is, the reason is
    //     logged, and this run keeps its values in memory only;
    //   - a damaged file (read whole, but malformed JSON, nesting beyond kMaxJsonDepth
    //     included, or no object): kept aside as file + kDamagedSuffix (replacing an older
    //     one), logged, and an empty store replaces it at the first change; when it cannot be
    //     moved aside it is left as it is and this run keeps its values in memory only.
    void Open(std::filesystem::path file);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    const std::filesystem::path& File() const { return file_; }
    // Whether changes reach the file in this run (false after an unreadable file).
    bool IsStored() const { return writable_; }

    // Holds back the writes of the changes made while it lives: they reach the file in one
    // write when the last batch ends (none when the values are back to what the file holds).
    // Values change at once.
    class Batch {
    public:
        explicit Batch(Preferences& prefs) : prefs_(prefs) { ++prefs_.batchDepth_; }
        ~Batch() { prefs_.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Preferences& prefs_;
    };

private:
    // Writes a change unless a batch holds it back.
    void Changed();
    void EndBatch();
    // Writes the values unless the file holds them already; a write that fails is logged and
    // tried again at the next change.
    void Save();

    std::filesystem::path file_;
    bool writable_ = true;
    int batchDepth_ = 0;
    std::optional<nlohmann::ordered_json> onDisk_;  // what the file holds; nothing for no file
    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
};

}  // namespace engine
