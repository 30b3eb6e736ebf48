// The prompts of the Undo and Redo commands: the status-bar text, then the tooltip.

#include "framework/UndoRedo.h"
#include "platform/base/Resource.h"

namespace undo_redo_strings {
const StringTableEntry kUndoRedoStrings[] = {
    {kIdEditUndo, u"撤消最后一步操作\n撤消"},
    {kIdEditRedo, u"重新执行先前已撤消的操作\n重新执行"},
};
} // namespace undo_redo_strings

LUMORA_REGISTER_STRINGS(undo_redo_strings::kUndoRedoStrings);
