/*
 * Keeps the preferences as a JSON object in memory and copies it to one file. Open fills the
 * object and decides whether this run may write; the setters and deleters change it and pass
 * through Changed to Save, which compares it with the last known file contents before writing. An
 * open batch stops that path at Changed until its end.
 */
#include "engine/platform/Preferences.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/tables/JsonParse.h"

namespace engine {

Preferences::Preferences(std::filesystem::path file) { Open(std::move(file)); }

// Drops the values of any earlier file without saving them. The batch depth is kept, so a batch
// that spans this call ends with a save to the new file.
void Preferences::Open(std::filesystem::path file) {
    file_ = std::move(file);
    values_ = nlohmann::ordered_json::object();
    writable_ = true;
    onDisk_.reset();
    FileRead read = ReadRegularFile(file_, kMaxFileBytes);
    switch (read.status) {
        case FileRead::Status::Missing: return;
        case FileRead::Status::Unreadable:
            // Something sits where the file belongs that cannot be read: leave it alone.
            writable_ = false;
            Log::Warning("preferences: cannot read " + file_.string() + " (" + read.error +
                         "); it is left as it is, this run uses the defaults and keeps changes in memory only");
            return;
        case FileRead::Status::Ok: break;
    }
    JsonSyntaxError error;
    auto parsed = ParseJsonValue<nlohmann::ordered_json>(read.bytes, &error);
    if (parsed && parsed->is_object()) {
        values_ = std::move(*parsed);
        // This copy lets Save see that nothing has changed since the read.
        onDisk_ = values_;
        return;
    }
    const std::string why = parsed ? file_.string() + " is not a JSON object"
                                   : file_.string() + ": malformed JSON at " + error.Describe();
    std::string moveError;
    // The file has to be moved first, because the next save would replace it. onDisk_ stays empty
    // here, so no new file appears until a value is set.
    if (KeepAside(file_, kDamagedSuffix, &moveError)) {
        Log::Warning("preferences: " + why + "; using the defaults, and the file is kept aside as " +
                     file_.string() + kDamagedSuffix);
    } else {
        writable_ = false;
        Log::Warning("preferences: " + why + "; using the defaults, and the file cannot be moved aside to " +
                     file_.string() + kDamagedSuffix + " (" + moveError +
                     "): it is left as it is, and changes are kept in memory only");
    }
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    // A value of another type counts as absent: a stored "5" or 5.0 gives the default.
    if (it == values_.end() || !it->is_number_integer()) return defaultValue;
    return it->get<int>();
}

void Preferences::SetInt(const std::string& key, int value) {
    auto it = values_.find(key);
    // Setting the same value again must not cause a write; a value of another type under the key
    // is replaced.
    if (it != values_.end() && it->is_number_integer() && it->get<int>() == value) return;
    values_[key] = value;
    Changed();
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->is_string() && it->get<std::string>() == value) return;
    values_[key] = value;
    Changed();
}

bool Preferences::HasKey(const std::string& key) const { return values_.contains(key); }

void Preferences::DeleteKey(const std::string& key) {
    if (values_.erase(key) == 0) return;
    Changed();
}

void Preferences::DeleteAll() {
    if (values_.empty()) return;
    values_ = nlohmann::ordered_json::object();
    Changed();
}

void Preferences::Changed() {
    if (batchDepth_ == 0) Save();
}

void Preferences::EndBatch() {
    // Only the outermost batch writes: with two nested, the inner end takes the depth from 2 to 1
    // and the outer from 1 to 0.
    if (--batchDepth_ == 0) Save();
}

void Preferences::Save() {
    if (file_.empty() || !writable_) return;
    // With no file, an empty store counts as already saved. After a file with one key was read,
    // DeleteAll leaves {} against that key, so {} is written.
    if (onDisk_ ? *onDisk_ == values_ : values_.empty()) return;
    std::string why;
    if (WriteFileAtomic(file_, values_.dump(2), &why)) {
        // Updated only after a successful write; after a failure the difference remains and makes
        // the next change try again.
        onDisk_ = values_;
        return;
    }
    Log::Warning("preferences: not saved to " + file_.string() + " (" + why + "); the next change tries again");
}

}  // namespace engine
