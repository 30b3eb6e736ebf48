// A library that carries its own dialogs, and so all of its resources, for the resource tests:
// one string under an id the program uses for another text, and an empty template table.

#include "platform/base/Resource.h"
#include "platform/ui/DialogTemplate.h"

namespace {
const StringTableEntry kXOwnStrings[] = {
    {61901, u"库的对象"},
};
} // namespace

extern "C" const LUMORA_STRING_TABLE LumoraStringTable = {2052, 1, kXOwnStrings};
extern "C" const LUMORA_DIALOG_TABLE LumoraDialogTable = {0, nullptr};
