#pragma once
// What the geometry benches share: an empty board on a document, and a board's stream record
// saved to bytes and read back.

#include <algorithm>
#include <vector>

#include "Pg/PgBase.h"
#include "Pg/PgCollect.h"
#include "Pg/PgDragRecord.h"
#include "Pg/PgView.h"
#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "framework/UnitMapper.h"
#include "platform/base/MemFile.h"

namespace benchboard {

// What a board bench's main() sets up first: the object types registered, the unit mapper that
// drawing converts through at the bench's resolution, and a new document for the boards.
class CBenchBoardSetup {
public:
    explicit CBenchBoardSetup(int nDpi) : m_mapperScope(&m_mapper)
    {
        RegisterObjectTypes();
        m_mapper.SetResolution(nDpi, nDpi);
        m_doc.m_bAutoDelete = FALSE;
        (void)m_doc.GetDocData()->InitNewDocument();
    }
    CBenchBoardSetup(const CBenchBoardSetup&) = delete;
    CBenchBoardSetup& operator=(const CBenchBoardSetup&) = delete;

    CQLDoc& Doc() { return m_doc; }

private:
    CUnitMapper m_mapper;
    CPgDrawMapperScope m_mapperScope;
    CQLDoc m_doc;
};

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

// A drag of the board's first element in nSteps steps of the offset: each step moves it and
// recomputes what depends on it, as a mouse drag does.
inline void DragFirstElement(CPgCollect* pBoard, int nSteps, SIZE szStep)
{
    CPgBase* pSource = pBoard->GetObjects().front();
    pBoard->ClearDependents();
    pBoard->CollectDependents(pSource);
    PgDragRecord record;
    pSource->GetImpl()->BeginMove(&record);
    for (int i = 0; i < nSteps; ++i) {
        record.szStep = szStep;
        pSource->GetImpl()->MoveStep(&record);
        pBoard->RecomputeDependents();
    }
    pSource->GetImpl()->EndMove(&record);
    pBoard->ClearDependents();
}

// Whether the board and a copy loaded from its bytes into a new board and recomputed save the
// same bytes.
template <typename NewBoard>
bool EqualsReloadedCopy(CPgCollect* pBoard, NewBoard newBoard)
{
    const std::vector<BYTE> saved = Saved(pBoard);
    CPgCollect* pCopy = newBoard();
    bool bEqual = false;
    if (Load(pCopy, saved)) {
        pCopy->RecomputeAll();
        bEqual = SameAfterBoardId(Saved(pCopy), saved);
    }
    DestroyDrawableObject(pCopy);
    return bEqual;
}

} // namespace benchboard
