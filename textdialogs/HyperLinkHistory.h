#pragma once
// The link texts kept as the values of one registry key: the e-mail history the hyperlink
// dialog writes back, and the read-only lists of its file page.

#include <vector>

#include "platform/base/String.h"

inline constexpr WCHAR kEmailHistoryKey[] = u"Software\\Tavrel\\Wendle\\5.0\\Lumora\\Email";
inline constexpr WCHAR kTypedAddressesKey[] = u"Software\\Microsoft\\Internet Explorer\\TypedURLs";
inline constexpr WCHAR kSisterRecentFilesKey[] = u"Software\\Tavrel\\Wendle\\5.0\\Quintor\\Recent File List";

// Every value of the key under HKEY_CURRENT_USER in the registry's order, each read by its
// stored byte length and terminated; a missing key gives an empty list.
std::vector<CString> ReadLinkHistory(LPCWSTR pszKey);
// Writes the texts as "Email0", "Email1", ...; a key that cannot be opened is created
// volatile. Stops silently at the first failure.
void WriteLinkHistory(LPCWSTR pszKey, const std::vector<CString>& arrTexts);
