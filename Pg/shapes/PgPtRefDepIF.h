#pragma once
// A point that stands free or follows another element, its target: the end point of link lines
// and tube connectors, which attach it to the element under the mouse and detach it when it is
// dragged free. Attached, it reports the target's position; detached, it keeps the target's id
// so that it can find it again. Type id 10107.

#include "Pg/PgElementSites.h"
#include "Pg/board/PgPointIFBase.h"

class CPgPtRefDepIF : public CPgPointIFBase, public CPgRefPointSite {
    DECLARE_DYNCREATE(CPgPtRefDepIF)
    DECLARE_OBJECT_TYPEID(10107)

public:
    void AttachTo(CPgBase* pTarget);
    void Detach();
    BOOL IsAttachedToTarget() const { return m_byAttached == 1; }
    CPgBase* GetRefObject() const { return m_byAttached == 1 ? m_pTarget : nullptr; }
    CPgInterface* GetRefInterface() const;
    LONG GetTargetId() const { return m_nTargetId; }
    // Finds the target again by its id among the boards of the point's page; a target that is
    // not there leaves the point detached, its id kept.
    void RelinkRef();

    // ---- CPgRefPointSite
    BOOL IsRefAttached() const override { return IsAttachedToTarget(); }
    void DetachRef() override { Detach(); }

    POINT* GetPos(POINT* pOut) const override;
    void SetPos(int x, int y) override;
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;
    BOOL IsAttached() const override { return IsAttachedToTarget(); }

    void BeginScale() override;
    void ScaleByRects(const RECT& rcSource, const RECT& rcTarget) override;
    void EndScale() override;
    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* pRecord) override;

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

private:
    void WriteRefRecord(CEasyFile* pFile) const;
    void ReadRefRecord(CEasyFile* pFile);
    POINT TargetPos() const;

    CPgBase* m_pTarget = nullptr;   // link: not owned
    LONG m_nTargetId = -1;
    // Only 1 counts as attached.
    BYTE m_byAttached = 0;
};
