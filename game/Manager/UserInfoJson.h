#pragma once
// The save file's text: the profile as indented JSON (two spaces), its members in the
// record's order, the inventory as an object whose member names are the decimal item ids in
// insertion order, and times as ISO 8601 UTC texts ("2026-12-30T06:45:00.1234567Z": up to
// seven fraction digits, trailing zeros dropped, none at all for a whole second).
#include <optional>
#include <string>
#include <string_view>

#include "game/Manager/UserInfo.h"

namespace game {

class UserInfoJson {
public:
    static std::string Write(const UserInfo& info);
    // Members are matched by name, unknown members are ignored and a missing one keeps the
    // freshly constructed value. Throws std::runtime_error (or a JSON error) for text that is
    // not such a record: malformed JSON, a document that is not an object, a member of the
    // wrong type, a number out of range, an inventory key that is no whole number, a bad time.
    static UserInfo Read(std::string_view text);

    // For times from MinTime to MaxTime (years 1 to 9999).
    static std::string FormatTime(UtcTime time);
    // "yyyy-MM-ddTHH:mm:ss", an optional fraction of 1 to 7 digits, then "Z", "+hh:mm",
    // "-hh:mm" or nothing (read as UTC). Nothing for any other text, and for a time that,
    // once its offset is applied, lies outside MinTime to MaxTime (a damaged value).
    static std::optional<UtcTime> ParseTime(std::string_view text);
    // 0001-01-01T00:00:00Z and 9999-12-31T23:59:59.9999999Z.
    static UtcTime MinTime();
    static UtcTime MaxTime();
};

}  // namespace game
