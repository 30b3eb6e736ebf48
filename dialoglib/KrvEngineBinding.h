#pragma once
// The engine binding: one slot per engine entry, in the engine's binding order, each null
// until the binding or a host's table fills it. The seven pinyin rows are the slots the host's
// pinyin registration writes, so whichever comes last wins.

#include "dialoglib/KrvEngine.h"
#include "dialoglib/KrvEntryNames.h"
#include "platform/base/Module.h"

#define KRV_ENGINE_ENTRY_INDEX(name) kKrvEntry_##name,
enum KrvEntryIndex : int { KRV_ENGINE_ENTRIES(KRV_ENGINE_ENTRY_INDEX) kKrvEntryCount };
#undef KRV_ENGINE_ENTRY_INDEX
static_assert(kKrvEntryCount == 766);

// Where the binding looks an entry up: the library manager in the library, a fake in tests.
class CKrvEntryResolver {
public:
    virtual ~CKrvEntryResolver() = default;
    // The entry's address, or null when the engine has none of that name.
    virtual FARPROC Resolve(const char* pszName) = 0;
};

const char* KrvEntryName(int nIndex);
// The slot of a row; null outside 0 .. kKrvEntryCount - 1.
FARPROC* KrvEntrySlot(int nIndex);

// Fills the slots in binding order, stopping at the first name the resolver lacks: 1 when every
// row was resolved, else 0 with the rows before it set and the rest left as they were.
int BindKrvEntries(CKrvEntryResolver& resolver);
// The same through the library's own manager, from the engine library "krv" beside it.
int BindKrvEntries();

// The typed entries the dialogs call, as the slots hold them now.
KrvEngineInterface KrvDlgEngine();
