/*
 * Supplies the chemical structure's element factory and its undo and redo state. The four journal
 * methods share one pattern: fetch the document's undo or redo state file, then hand it to the
 * matching read or write routine with the record kind unchanged. When the document yields no file,
 * the call does nothing.
 */
#include "chemistry/CDCollect.h"

#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "framework/UndoRedo.h"

IMPLEMENT_DYNCREATE(CCDCollect, CDrawableGroup)
BIND_OBJECT_TYPE(CCDCollect);
static_assert(CCDCollect::kTypeId == kTypeIdChemStructure, "the journal makes structures by this type id");

int CCDCollect::GetMergeKind() const
{
    return kUndoKindStructuresMerged;
}

CDrawableObj* CCDCollect::CreateElement(WORD wTypeId) const
{
    // The record carries just the document and the type; position and styles are not given here.
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = GetDocument();
    create.wTypeId = wTypeId;
    return CreateDrawableObject(GetDocument(), &create);
}

void CCDCollect::SaveUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        WriteUndoState(pFile, nRecordKind);
}

void CCDCollect::SaveRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        WriteRedoState(pFile, nRecordKind);
}

void CCDCollect::RestoreUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        ReadUndoState(pFile, nRecordKind);
}

void CCDCollect::RestoreRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        ReadRedoState(pFile, nRecordKind);
}
