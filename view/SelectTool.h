#pragma once
// The selection tool's selection: the objects it holds, its state value and the selection
// block it writes into and reads from the undo and redo journals. Tracking, handles and
// drawing belong to the tool's input handling.

#include <vector>

#include "framework/UndoSelectionSite.h"
#include "platform/base/WinTypes.h"
#include "view/ObjectTool.h"

class CDrawableObj;
class CEasyFile;
class CObselMemFile;
class CUndoRedo;

class CSelectTool : public CObjectTool, public CUndoSelectionSite {
    DECLARE_DYNAMIC(CSelectTool)
public:
    CSelectTool() = default;
    ~CSelectTool() override = default;
    CSelectTool(const CSelectTool&) = delete;
    CSelectTool& operator=(const CSelectTool&) = delete;

    // Object message 6 with 1 or 0 tells the object.
    void Select(CDrawableObj* pObject);
    void Deselect(CDrawableObj* pObject) override;
    void DeselectAll() override;
    BOOL IsSelected(const CDrawableObj* pObject) const;
    int GetSelectedCount() const { return static_cast<int>(m_arrSelected.size()); }
    CDrawableObj* GetSelected(int nIndex) const { return m_arrSelected[static_cast<size_t>(nIndex)]; }

    int GetStateValue() const { return m_nStateValue; }
    void SetStateValue(int nValue) { m_nStateValue = nValue; }
    // The page of the first selected object; -1 with nothing selected.
    int GetCurrentPage() const { return m_nCurrentPage; }

    // The selection block: int32 absolute end offset, int32 state value, int32 count, then per
    // object its int32 id and its undo (or redo) state of kind 1.
    void WriteUndoSelection(CUndoRedo* pJournal, int nKind) override;
    void WriteRedoSelection(CUndoRedo* pJournal, int nKind) override;
    // Deselect everything, then select each listed object that still exists.
    void ReadUndoSelection(CUndoRedo* pJournal, int nKind) override;
    void ReadRedoSelection(CUndoRedo* pJournal, int nKind) override;
    // Rebuilds what follows from the selection: the current page.
    void UpdateSelectionState() override;

private:
    void WriteSelection(CUndoRedo* pJournal, CEasyFile* pFile, CObselMemFile* pStream, BOOL bRedo);
    void ReadSelection(CUndoRedo* pJournal, CEasyFile* pFile, CObselMemFile* pStream, BOOL bRedo);

    std::vector<CDrawableObj*> m_arrSelected;   // links: the page containers own the objects
    int m_nStateValue = 0;
    int m_nCurrentPage = -1;
};
