#pragma once
// What a copy of a polygon at a ratio keeps, for the similar polygon and the triangle copy: the
// copy kind, the source, the ratio and three position snapshots. The copy is placed to the
// lower right of its source, ignores the source's translations and shows every change of its
// shape since the last synchronisation, scaled by the ratio.

#include <vector>

#include "Pg/board/PgParentLink.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CEasyFile;
class CPgCollect;
class CPgPolygonIFBase;
struct PgCreateParams;

class CPgRatioCopy {
public:
    // Parent 0 the source (an empty list throws the invalid-argument error); copy kind 1 a
    // congruent copy (ratio 1), else a similar one (ratio 0.6); the copy's vertices placed
    // 180 units right of the source's box, from its bottom, and held.
    void Init(CPgPolygonIFBase& copy, const PgCreateParams* pParams);
    // Own snapshot := own positions; source snapshot := source last := the source's.
    void Synchronise(const CPgPolygonIFBase& copy);
    // Follows a change of the source's shape; a pure translation only synchronises.
    void Follow(CPgPolygonIFBase& copy);
    BOOL Resolve(const CPgPolygonIFBase& copy, const CPgCollect* pBoard);
    // The ratio of the copy's box width to the source's; a source of no width keeps it.
    void UpdateRatio(const CPgPolygonIFBase& copy);
    BOOL DependsOn(LONG nId) const { return m_source.IsOrBuiltOn(nId); }

    // Copy kind, source id, ratio (14 bytes); the ratio alone for a change record.
    void WriteRecord(CEasyFile* pFile) const;
    void ReadRecord(CEasyFile* pFile, const CPgPolygonIFBase& copy);
    void WriteRatio(CEasyFile* pFile) const;
    void ReadRatio(CEasyFile* pFile, const CPgPolygonIFBase& copy);
    // A journal entry's part: the whole record for the kind that makes or removes the copy
    // (undo kind 10, redo kind 9), the ratio for kind 11, nothing for the others. Reading
    // kind 11 synchronises.
    void WriteJournal(CEasyFile* pFile, int nRecordKind, int nWholeKind) const;
    void ReadJournal(CEasyFile* pFile, int nRecordKind, int nWholeKind, const CPgPolygonIFBase& copy);

    WORD GetKind() const { return m_wKind; }
    BOOL IsCongruent() const;
    double GetRatio() const { return m_dRatio; }
    CPgBase* GetSource() const { return m_source.pHandle; }

private:
    const CPgPolygonIFBase* Source(const CPgPolygonIFBase& copy) const;
    void Allocate(const CPgPolygonIFBase& copy);

    WORD m_wKind = 0;
    PgParentLink m_source;
    double m_dRatio = 1.0;
    std::vector<POINT> m_arrSourceSnapshot;
    std::vector<POINT> m_arrSourceLast;
    std::vector<POINT> m_arrOwnSnapshot;
};
