#pragma once
// The templates and texts of the footnote, password and field dialogs, under the library's
// ids, for the library's resource tables.

#include <vector>

struct DialogTemplateEntry;
struct StringTableEntry;

void AppendNoteFieldTemplates(std::vector<DialogTemplateEntry>& arrEntries);
void AppendNoteFieldStrings(std::vector<StringTableEntry>& arrEntries);

// Texts of the library's own for refusals the dialogs add.
constexpr unsigned int IDS_PASSWORD_BAD_CHARACTER = 5470;
constexpr unsigned int IDS_PASSWORD_REMOVE = 5471;
constexpr unsigned int IDS_FIELD_BAD_CHARACTER = 5472;
constexpr unsigned int IDS_FIELD_CODE_TOO_LONG = 5473;
