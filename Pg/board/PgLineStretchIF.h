#pragma once
// The extension of a line beyond one of its ends: it starts at that end and ends at a point of
// its own that slides only along the source's carrier and is pushed back outside the source
// segment whenever it comes to rest inside it. Drawn dashed. Type id 10204.

#include "Pg/board/PgLineIFBase.h"
#include "Pg/board/PgParentLink.h"

// The bytes after the line record, before the end point's handle record: side, 8 reserved,
// source id.
constexpr UINT kPgLineStretchFieldsSize = 16;

class CPgPtOnLineIF;

class CPgLineStretchIF : public CPgLineIFBase {
    DECLARE_DYNCREATE(CPgLineStretchIF)
    DECLARE_OBJECT_TYPEID(10204)

public:
    CPgLineStretchIF() = default;
    ~CPgLineStretchIF() override;
    CPgLineStretchIF(const CPgLineStretchIF&) = delete;
    CPgLineStretchIF& operator=(const CPgLineStretchIF&) = delete;

    // Parent 0 is the source line; the second word the side (0 beyond its end, 1 before its
    // start); a third word of 1 places the end at the click point's place on the carrier.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;
    int GetSide() const { return m_nSide; }

    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { Recompute(); }
    void BeginScale() override { m_ptEndCached = Point2(); }
    void EndScale() override { Recompute(); }
    void MoveStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* /*pRecord*/) override { RecomputeBoundRect(); }
    void BeginReshape(PgDragRecord* /*pRecord*/) override {}
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

private:
    const CPgLineIFBase* Source() const;
    CPgPtOnLineIF* EndOnLine() const;
    // The source's end the extension leaves from.
    void TakeStartFromSource();
    void PlaceEndAt(double t);
    void PushOutOfSource();
    void FinishEndChange();
    void NewEndPoint();
    void DeleteEndPoint();
    void WriteFields(CEasyFile* pFile) const;
    void ReadFields(CEasyFile* pFile);

    LONG m_nSide = 0;
    BYTE m_reserved[8] = {};
    PgParentLink m_source;
};
