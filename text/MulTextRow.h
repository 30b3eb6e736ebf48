#pragma once
// One laid-out row of a formula slot: the editable text's 12-byte row record with the same
// flags, kept in a heap of its own that lives while any slot row does.

#include "text/TextEditRow.h"

class CMulTextRow : public CTextEditRow {
public:
    static CTextRowPool& GetPool();
    static int GetLiveCount() { return GetPool().GetLiveCount(); }
};
static_assert(sizeof(CMulTextRow) == 12, "slot rows are 12-byte records");
