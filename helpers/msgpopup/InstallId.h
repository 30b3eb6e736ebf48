#pragma once
// The one thing the popup may tell the message server about this installation, and only after
// the user agreed (the value "SendInstallId" = 1 under the program's "Settings"): a random id of
// 32 hexadecimal digits, made once and kept as "InstallId" beside it. Nothing about the machine
// is read or sent.

#include <string>

namespace halvex {

inline constexpr char16_t kSettingsKey[] = u"Software\\Tavrel\\Lumora\\Settings";

// The id to send, empty without the user's consent (or when no id can be kept).
std::u16string InstallIdToSend();

}  // namespace halvex
