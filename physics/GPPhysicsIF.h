#pragma once
// What every physics apparatus shares: the creation drag with its default size, drawing with
// the records adapted to the mask render mode, the format tools' attribute items, the sheet of
// line and fill pages, and the record after the apparatus base (a fixed leading block, then the
// attribute records in class order) in the document, copy and undo streams. The classes give
// their frame, their block and their records; this is no element of its own.

#include <memory>
#include <vector>

#include "Pg/board/GPIFBase.h"

class CAttribSheetDlg;
class CDC;
class CEasyFile;
class CFillBrushPage;
class CLineStylePage;
struct LineAttr;
struct QLArrow;
struct SFillStyle;

constexpr int kGPFamilyId = 12991;
constexpr int kGPHitHandle = 0x1000;
constexpr int kGPHitBody = 0x4000;
// A dragged frame below this in width or height takes the class's default size (1/100 mm).
constexpr int kGPLeastFrameHundredthsMm = 200;
constexpr int kGPHandleTolerance = 51;
constexpr int kGPFullTurn = 36000;
// Captions of the circuit symbols' sheets.
constexpr UINT kIdsSymbolTypePage = 1363;
constexpr UINT kIdsSymbolOutline = 1324;
constexpr UINT kIdsSymbolFill = 1321;
constexpr UINT kIdsSymbolRotation = 1329;

// One attribute record of a class: a line style, a fill or an arrow head, only one of them.
struct GPAttribRecord {
    LineAttr* pLine = nullptr;
    SFillStyle* pFill = nullptr;
    QLArrow* pArrow = nullptr;
};

// The line and fill pages of a sheet on an apparatus's records, alive as long as the sheet.
class CGPAttribPages {
public:
    CGPAttribPages();
    ~CGPAttribPages();
    CGPAttribPages(const CGPAttribPages&) = delete;
    CGPAttribPages& operator=(const CGPAttribPages&) = delete;

    // Line pages (template 179, image 0) and fill pages (template 315, image 1) on the
    // records in order, each with the caption beside it.
    void Add(CAttribSheetDlg* pSheet, const std::vector<GPAttribRecord>& records, const std::vector<UINT>& arrCaptions);

private:
    std::vector<std::unique_ptr<CLineStylePage>> m_arrLinePages;
    std::vector<std::unique_ptr<CFillBrushPage>> m_arrFillPages;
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
    // The angle a rotation page ends with: the apparatus turns about its reference point by
    // the page's angle (reduced into 0..35999) minus its rotation.
    void ApplyRotationPage(int nAngle);

    // ---- The four-corner frame of the apparatus that turn with their rotation: corner 0 the
    // anchor, 1 along the top edge, 2 opposite, 3 along the left edge.
    // The corners turned back by the rotation about corner 0: the upright frame.
    static void GetUprightCorners(const POINT corners[4], int nRotation, POINT upright[4]);
    // The exact rectangle the corners stand for (its width from corners 0-1, its height from
    // 0-3 of the upright frame), turned forward again.
    static void GetBodyCorners(const POINT corners[4], int nRotation, POINT body[4]);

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
    // Fields a class stores after its attribute records (the coil's frame); none by default.
    virtual UINT GetTrailingBlockSize() const { return 0; }
    virtual void WriteTrailingBlock(CEasyFile* /*pFile*/) const {}
    virtual void ReadTrailingBlock(CEasyFile* /*pFile*/) {}
    // The bytes of the attribute records that follow a leading block in a stream, told from the
    // block's own bytes: the class's records as they stand, unless the block counts some.
    virtual UINT GetStoredRecordsSize(const BYTE* pLeadingBlock);
    UINT GetAttribRecordsSize();
    // The outline is the first line record; the fill that kind 0 changes, null where none.
    LineAttr* GetOutlineRecord();
    virtual SFillStyle* GetStyleItemFill() { return nullptr; }
    // Whether the own data just read stays where a page reaches: the frame or the corners, and
    // what a class adds (its lengths, ratios and counts). A record beyond it is damaged; only
    // such a record gives what no sum or conversion of the drawing could hold.
    virtual BOOL IsOwnDataInReach();
    static BOOL IsCoordinateInReach(long long n) { return PgIsCoordinateInReach(n); }
    static BOOL IsLengthInReach(long long n) { return n >= 0 && n <= kPgCoordinateReach; }
    // After own data was read: derived data and the bounding rectangle.
    virtual void OnOwnDataRead() { RecomputeBoundRect(); }
    // Fields a class stores after its attribute records (a label font, its colour); their bytes
    // are counted in GetStoredRecordsSize.
    virtual void WriteOwnTail(CEasyFile* /*pFile*/) {}
    virtual void ReadOwnTail(CEasyFile* /*pFile*/) {}
    // FALSE for a class whose streams hold the element record alone, without child points and
    // attachment.
    virtual BOOL HasApparatusPart() const { return TRUE; }

    // Begin of a scale, reshape or rotate drag: the corners and the rotation are kept.
    void SaveCorners();
    // Each corner is its saved corner turned about the drag's centre by the total angle; the
    // rotation is the saved one plus that angle rounded, so the two never part.
    void RotateCornersByDrag(const PgDragRecord* pRecord);
    // The eight outer handles of the corner frame: 0x1000 with the handle's code stored, 0x4000
    // for the centre, 0 when the point is on none.
    int HitTestCornerHandles(POINT pt);
    // Each corner mapped by the width ratio; an old width of 0 keeps the frame.
    void ScaleCorners(const RECT& rcOld, const RECT& rcNew);
    void MoveCornerByHandle(const PgDragRecord* pRecord);

    POINT m_ptSavedCorners[4] = {};
    int m_nSavedRotation = 0;

    // The rule of a creation's end: below 2 mm in width or height the frame is dragged to the
    // first corner plus the default size (1/100 mm), else to the mouse point.
    void EndCreationDrag(POINT ptFirst, int nDefaultWidth, int nDefaultHeight, POINT ptMouse);
    void DrawOutlineOnTracker();
    // A sheet of the record pages alone; 1 when it ends with OK.
    int RunAttribSheet(const std::vector<UINT>& arrCaptions);
    // The record pages and a rotation page on a copy of the rotation, which an OK applies.
    int RunAttribSheetWithRotation(const std::vector<GPAttribRecord>& records, const std::vector<UINT>& arrCaptions);

    static int ReducedAngle(long long nAngle);
    // The rotation a rotation drag gives: the rotation at its start plus its total angle, in
    // 1/100 degree truncated, so repeated steps never drift from the pointer.
    static int DragRotation(int nSavedRotation, double dTotalAngle);
    // The saved frame moved so that its centre lands where the drag turns it about the drag's
    // centre by the total angle.
    static RECT TurnFrameByDrag(const RECT& rcSaved, const PgDragRecord* pRecord);
    // Child point nIndex moved to the point; nothing for a child the apparatus does not have.
    void PlaceChild(int nIndex, POINT pt);
    // A record read with another number of child points than the class keeps is damaged.
    void CheckChildCount(int nExpected) const;
    // A filled dot in the colour of the line style, its radius the line's width in pixels (at
    // least 2), so that it stands out from the line it sits on.
    static void DrawStyleDot(CDC* pDC, POINT pt, const LineAttr* pStyle);
    static BOOL IsKeyDown(int nKey);
    // Horizontal when the vertical distance to the anchor is the smaller, vertical when the
    // horizontal one is; equal distances leave the point.
    static POINT SnapToAxis(POINT pt, POINT ptAnchor);
    // Whether the point lies within the handle tolerance of the bounding rectangle: every hit of
    // an apparatus does, so the rest of a hit test is skipped for the points that do not.
    BOOL IsNearBoundRect(POINT pt) const;
    // The four corners as eight int32, corner 0 first.
    static void WriteCorners(CEasyFile* pFile, const POINT corners[4]);
    static void ReadCorners(CEasyFile* pFile, POINT corners[4]);
    // The whole ellipse in the rectangle with a line style, in one stroke.
    static void StrokeEllipse(CDC* pDC, const RECT& rc, const LineAttr* pStyle);

private:
    void WriteOwnData(CEasyFile* pFile);
    // The whole own record is read before anything changes, so a short record changes nothing;
    // stored records beyond those the class keeps are read and dropped.
    void ReadOwnData(CEasyFile* pFile);
    BOOL JournalsOwnData(int nRecordKind, BOOL bRedo) const;
};
