#pragma once
// What the geometry benches share: an empty board on a document, and a board's stream record
// saved to bytes and read back.

#include <algorithm>
#include <vector>

#include "Pg/PgCollect.h"
#include "app/QLDoc.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "platform/base/MemFile.h"

namespace benchboard {

inline CPgCollect* NewBoard(CQLDoc& doc)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = static_cast<WORD>(CPgCollect::kTypeId);
    return dynamic_cast<CPgCollect*>(CreateDrawableObject(&doc, &create));
}

inline std::vector<BYTE> Saved(CPgCollect* pBoard)
{
    CMemFile file;
    CEasyFile stream(&file);
    (void)pBoard->SaveToStream(&stream);
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

inline BOOL Load(CPgCollect* pBoard, std::vector<BYTE> bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CEasyFile stream(&file);
    return pBoard->LoadFromStream(&stream);
}

// Whether two saved boards hold the same bytes after the board's own id, which comes first and
// which only a document load takes from the record.
inline bool SameAfterBoardId(const std::vector<BYTE>& a, const std::vector<BYTE>& b)
{
    return a.size() == b.size() && a.size() >= 4 && std::equal(a.begin() + 4, a.end(), b.begin() + 4);
}

} // namespace benchboard
