#pragma once
// A track (type 10740): the locus of a construction. While a driver (a point on a line,
// circle or polygon, or a constant) runs through its range, the traced element takes a series
// of positions and the track keeps a free copy of it at each, styled as its template. A traced
// point gives a dotted or joined curve; a segment, circle, polygon or ellipse a family of them.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Pg/board/PgInterface.h"
#include "dialoglib/TrackSampleNum.h"

struct ANIBTNPARAM;

// Flag bits: join a point track's samples, close the line, draw no sample points.
constexpr LONG kPgTrackJoined = 0x1;
constexpr LONG kPgTrackClosed = 0x2;
constexpr LONG kPgTrackNoPoints = 0x4;

// The sample count the author is offered for a new track.
constexpr int kPgTrackOfferedSamples = 30;
// A locus is sampled at most this often, whatever count it stores: more samples draw nothing a
// person could tell apart, and a count of millions (a damaged record, or one typed) would hold the
// program for minutes. The stored count is kept as it is.
constexpr int kPgTrackMostComputedSamples = 5000;

// The dialog library's sample-count dialog, bound by name on first use; null when the library
// or its export cannot be bound (the library manager has told the user).
PgTrackSampleNumFn GetPgTrackSampleNumDlg();
// Puts another dialog in its place, so that tests answer for the author; null binds the
// library's dialog again on the next use.
void SetPgTrackSampleNumDlg(PgTrackSampleNumFn pfnDialog);
// Asks the author for a new track's sample count, offering 30: TRUE with the count on OK;
// FALSE on Cancel or without the dialog.
BOOL AskPgTrackSampleCount(int* pnCount);

// The classes a stored template may have: free point, line, circle, polygon and ellipse.
BOOL IsPgTrackTemplateClass(int nClass);

class CPgTrackIF : public CPgInterface {
    DECLARE_DYNCREATE(CPgTrackIF)
    DECLARE_OBJECT_TYPEID(10740)

public:
    CPgTrackIF() = default;
    ~CPgTrackIF() override;
    CPgTrackIF(const CPgTrackIF&) = delete;
    CPgTrackIF& operator=(const CPgTrackIF&) = delete;

    CPgBase* GetDriver() const { return m_pDriver; }
    CPgBase* GetTraced() const { return m_pTraced; }
    CPgBase* GetTemplate() const { return m_pTemplate; }
    int GetSampleCount() const { return m_nSampleCount; }
    void SetSampleCount(int nCount) { m_nSampleCount = nCount; }
    LONG GetTrackFlags() const { return m_nFlags; }
    void SetTrackFlags(LONG nFlags) { m_nFlags = nFlags; }
    const std::vector<CPgBase*>& GetSamples() const { return m_arrSamples; }
    BOOL IsPointTrack() const;
    // Appends the sample unless an equal one is there already; the sample is then deleted. Equal
    // samples have equal bounds, so only the kept samples of the same bounds are compared.
    void AddSample(CPgBase* pSample);
    void ClearSamples();

    void GetDisplayName(CString& strOut) const override;
    BOOL IsPlaneFigure() const override { return FALSE; }
    BOOL CanHighlight() const override { return FALSE; }
    RECT* ComputeExtent(RECT* pOut) override;
    void RecomputeBoundRect() override;
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override;
    int ShowProperties(int x, int y, UINT nFlags) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void SetStyleItem(int nKind, const void* pValue) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawDragOutline(CDC* pDC) override;
    int ShowAnimationSheet(void* pRecord, BOOL bFillOnly) override;
    int ApplySheetSettings(void* pRecord) override;

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

private:
    void MakeTemplate();
    void WriteTrackRecord(CEasyFile* pFile) const;
    void ReadTrackRecord(CEasyFile* pFile);
    void DrawJoinedLine(CDC* pDC) const;
    void WriteJournalPart(CEasyFile* pFile, int nRecordKind, int nWholeKind, BOOL bRedo);
    void ReadJournalPart(CEasyFile* pFile, int nRecordKind, int nWholeKind, BOOL bRedo);

    LONG m_nTracedId = 0;
    LONG m_nDriverId = 0;
    int m_nSampleCount = 0;
    LONG m_nFlags = 0;
    CPgBase* m_pTraced = nullptr;   // link
    CPgBase* m_pDriver = nullptr;   // link
    CPgBase* m_pTemplate = nullptr;   // owned
    std::vector<CPgBase*> m_arrSamples;   // owned: deleted by ClearSamples
    // The kept samples by a hash of their bounds when they were added.
    std::unordered_multimap<std::uint64_t, CPgBase*> m_mapSamplesByBounds;
};
