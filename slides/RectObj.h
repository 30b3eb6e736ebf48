#pragma once
// The stand-in for an object this program cannot read: one whose type id it does not know or
// that a newer program wrote. It keeps the object's common part (id, position, bounds,
// rotation), shows a crossed frame with a note that a newer version is needed, and moves,
// sizes and deletes like any object. When it stands for a stored record it also keeps that
// record's bytes, so that saving writes the unknown object back, at its new place and size.

#include <vector>

#include "framework/DrawableObj.h"

class CEasyFile;

// The note the stand-in shows ("不能显示的高版本对象，请升级您的软件版本！").
constexpr UINT IDS_NEWER_OBJECT = 1390;
// The stand-in's display name ("基本对象").
constexpr UINT IDS_BASIC_OBJECT = 1865;
// A side under this many units grows to it.
constexpr int kPlaceholderMinSide = 200;
constexpr int kHitCornerHandle = 0xA00000;

// An object-list entry as it was stored: its type id, the two rectangles of the entry head and
// the object's own record.
struct CRawObjectRecord {
    WORD wTypeId = 0;
    RECT rcBounds = {0, 0, 0, 0};
    RECT rcSecond = {0, 0, 0, 0};
    std::vector<BYTE> arrBytes;
};

class CRectObj : public CDrawableObj {
    DECLARE_DYNCREATE(CRectObj)
    DECLARE_OBJECT_TYPEID(60000)

public:
    CRectObj();

    // Corners (left, top), (right, top), (right, bottom), (left, bottom); a side under 200
    // units makes the square of side 200 from the top-left corner. The rotation centre is the
    // centre of the bounds.
    void SetPlaceholderRect(int nLeft, int nTop, int nRight, int nBottom);
    const POINT* GetCorners() const { return m_ptCorners; }
    void SetSecondRect(const RECT& rc) { m_rcSecond = rc; }

    BOOL HasRawRecord() const { return m_raw.wTypeId != 0 ? TRUE : FALSE; }
    const CRawObjectRecord& GetRawRecord() const { return m_raw; }
    // Takes the record this stand-in was made from; it must have its state from it already.
    void SetRawRecord(CRawObjectRecord raw);
    // Reads the common part of the stored record (the first 78 bytes) into this object; FALSE
    // when the record is shorter.
    BOOL LoadDrawableBaseFromRecord(const std::vector<BYTE>& arrRecord);
    // The stored record as it is written back: as it was read while the stand-in is unchanged;
    // once it was moved, sized or turned, the entry head's rectangles and the record's common
    // part as the stand-in has them now, so that the change is kept.
    CRawObjectRecord GetRecordToWrite() const;
    // A record of a type and form this program reads, that failed to read, stands in as damage;
    // any other as an object of a newer program. Either way its bytes are kept.
    void SetDamaged(BOOL bDamaged) { m_bDamaged = bDamaged; }
    BOOL IsDamaged() const { return m_bDamaged; }

    [[nodiscard]] BOOL Save(CArchive& ar) override;
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    void WriteState(CEasyFile* pFile) override;
    void ReadState(CEasyFile* pFile, void* pContext) override;
    void WriteUndoState(CEasyFile* pFile, int nUnused) override;
    void WriteRedoState(CEasyFile* pFile, int nUnused) override;
    void ReadUndoState(CEasyFile* pFile, int nRecordKind) override;
    void ReadRedoState(CEasyFile* pFile, int nUnused) override;
    // The journal's entry points: the states above in the document's undo and redo streams.
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    void OffsetBy(int dx, int dy) override;
    int HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused = 0) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void GetDisplayName(CString& strName) const override;

    // The selection's tracks (the record is the selection tool's track record): a move
    // offsets the corners by each step; a resize by the remembered corner moves that corner
    // alone by each step, one by a handle scales the corners from the bounds at the track's
    // begin into those bounds moved by the handle; a rotation turns, and a shear slants, the
    // corners of the begin about the track's centre or anchor.
    void TrackMove(LPARAM lRecord) override;
    void BeginResizeTrack(LPARAM lRecord) override;
    void TrackResize(LPARAM lRecord) override;
    void EndResizeTrack(LPARAM lRecord) override;
    void BeginRotateTrack(LPARAM lRecord) override;
    void TrackRotate(LPARAM lRecord) override;
    void EndRotateTrack(LPARAM lRecord) override;
    void BeginShearTrack(LPARAM lRecord) override;
    void TrackShear(LPARAM lRecord) override;
    void EndShearTrack(LPARAM lRecord) override;

    // The corner a handle hit remembered; -1 none.
    int GetDraggedCorner() const { return m_nDraggedCorner; }
    // The resize steps. The remembered corner alone moves by the offset.
    void MoveDraggedCorner(int dx, int dy);
    // Each corner is scaled from the old bounds into the new ones.
    void ScaleCornersInto(const RECT& rcOld, const RECT& rcNew);

private:
    void RecomputeBoundsFromCorners();
    void WriteCorners(CEasyFile* pFile) const;
    void ReadCorners(CEasyFile* pFile);

    // Sets the corners from those of the track's begin.
    void RestoreTrackCorners();

    POINT m_ptCorners[4] = {};
    int m_nDraggedCorner = -1;
    // The bounds and corners at the begin of the running track.
    RECT m_rcTrackBegin = {0, 0, 0, 0};
    POINT m_ptTrackCorners[4] = {};
    CRawObjectRecord m_raw;
    BOOL m_bDamaged = FALSE;
    // The common part as the stand-in had it when it took its record: while it stays so, the
    // record goes back byte for byte.
    std::vector<BYTE> m_arrCommonAtRead;
};
