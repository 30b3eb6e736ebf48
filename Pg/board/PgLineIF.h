#pragma once
// The free line: a segment the author draws with the mouse and then drags by its ends. Its two
// end points are free points it creates and owns; they are not on the board's lists and are
// drawn, saved and restored by the line. Type id 10201.

#include "Pg/board/PgLineIFBase.h"

class CPgLineIF : public CPgLineIFBase {
    DECLARE_DYNCREATE(CPgLineIF)
    DECLARE_OBJECT_TYPEID(10201)

public:
    CPgLineIF() = default;
    ~CPgLineIF() override;
    CPgLineIF(const CPgLineIF&) = delete;
    CPgLineIF& operator=(const CPgLineIF&) = delete;

    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void GetDisplayName(CString& strOut) const override;

    // ---- Drawing it out.
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;

    // ---- Scaling and the equation.
    void BeginScale() override;
    void ScaleByRects(const RECT& rcSource, const RECT& rcTarget) override;
    void EndScale() override { ResetRefPoint(); }
    void SetLineEquation(const PgLineEquation& equation) override;
    // The line style page, the length page and, for a line that turns, the rotation page; 1 on
    // OK. The length is set along the line from its start; a line of length 0 keeps its ends.
    int ShowProperties(int x, int y, UINT nFlags) override;
    // Moves the end along the line so that its length becomes the one given in 1/100 mm.
    void SetLengthHiMetric(int nLength);
    // An old graph's line: its equation record of 64 bytes, from which the line is made.
    BOOL LoadLegacyBody(CEasyFile* pFile, WORD wOldClass, ULONGLONG nEnd) override;

    // Records: the line's, then both end points' handle records (in the journal for an undone
    // delete, a change and a redone insert).
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

protected:
    // New owned free end points of radius 0, replacing any the line had.
    void CreateEndPoints(BOOL bFromParams);
    void DeleteEndPoints();
};

// An owned free point, made with the owner's handle as its parent.
CPgBase* CreateOwnedPoint(CPgInterface* pOwner, WORD wClass, BOOL bFromParams);
