#pragma once
// What every physics apparatus shares: the creation drag with its default size, drawing with
// the records adapted to the mask render mode, the format tools' attribute items, the sheet of
// line and fill pages, and the record after the apparatus base (a fixed leading block, then the
// attribute records in class order) in the document, copy and undo streams. The classes give
// their frame, their block and their records; this is no element of its own.

#include <vector>

#include "Pg/GPIFBase.h"

class CAttribSheetDlg;
class CDC;
class CEasyFile;
struct LineAttr;
struct SFillStyle;

constexpr int kGPFamilyId = 12991;
constexpr int kGPHitHandle = 0x1000;
constexpr int kGPHitBody = 0x4000;
// A dragged frame below this in width or height takes the class's default size (1/100 mm).
constexpr int kGPLeastFrameHundredthsMm = 200;
constexpr int kGPHandleTolerance = 51;
constexpr int kGPFullTurn = 36000;

// One attribute record of a class: a line style or a fill, never both.
struct GPAttribRecord {
    LineAttr* pLine = nullptr;
    SFillStyle* pFill = nullptr;
};

class CGPPhysicsIF : public CGPIFBase {
public:
    int GetFamilyId() const override { return kGPFamilyId; }
    void Recompute() override;
    int OnCreateStart(int x, int y, UINT nFlags) override;
    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* pRecord) override;
    void EndScale() override { ResetRefPoint(); }
    void EndReshape(PgDragRecord* pRecord) override;
    void EndRotate(PgDragRecord* pRecord) override;
    void SetStyleItem(int nKind, const void* pValue) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    // The bytes of the own record after the apparatus base.
    UINT GetOwnRecordSize();

protected:
    // The class's frame: a four-int32 frame, or four corners; the other is null.
    virtual RECT* GetFramePtr() { return nullptr; }
    virtual POINT* GetCornersPtr() { return nullptr; }
    virtual UINT GetLeadingBlockSize() const = 0;
    // Field by field; alignment bytes are written as 0.
    virtual void WriteLeadingBlock(CEasyFile* pFile) const = 0;
    // Reads from a stream that holds the whole block.
    virtual void ReadLeadingBlock(CEasyFile* pFile) = 0;
    virtual void GetAttribRecords(std::vector<GPAttribRecord>* pRecords) = 0;
    // The outline is the first line record; the fill that kind 0 changes, null where none.
    LineAttr* GetOutlineRecord();
    virtual SFillStyle* GetStyleItemFill() { return nullptr; }
    // After own data was read: derived data and the bounding rectangle.
    virtual void OnOwnDataRead() { RecomputeBoundRect(); }

    // The rule of a creation's end: below 2 mm in width or height the frame is dragged to the
    // first corner plus the default size (1/100 mm), else to the mouse point.
    void EndCreationDrag(POINT ptFirst, int nDefaultWidth, int nDefaultHeight, POINT ptMouse);
    void DrawOutlineOnTracker();
    // Line pages (template 179) and fill pages (template 315) on the records, in order; the
    // caption ids run beside them. Returns 1 when the sheet ends with OK.
    int RunAttribSheet(CAttribSheetDlg* pSheet, const std::vector<GPAttribRecord>& records,
                       const std::vector<UINT>& arrCaptions);

    static int ReducedAngle(long long nAngle);

private:
    void WriteOwnData(CEasyFile* pFile);
    // The whole own record is read before anything changes, so a short record changes nothing.
    void ReadOwnData(CEasyFile* pFile);
    BOOL JournalsOwnData(int nRecordKind, BOOL bRedo) const;
};
