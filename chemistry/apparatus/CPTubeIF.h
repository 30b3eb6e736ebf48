#pragma once
// The base of the delivery tubes: a tube is a chain of points in document units whose two ends
// own point elements (CPgPtRefDepIF) that fasten onto connection points of other elements and
// follow them. The base keeps the points and the end point elements and gives what the tubes
// share: snapping an end, following the ends, the move, reshape and scale tracks, the
// dependencies, the relinking after a load, and the framing of every record (the class block
// and its style records, then the two end points). Not an element of its own.

#include <array>
#include <vector>

#include "Pg/PgElementSites.h"
#include "Pg/board/PgInterface.h"
#include "chemistry/apparatus/CPFramedIF.h"

class CPgPtRefDepIF;

class CCPTubeIF : public CPgInterface, public CPgConnectorSite {
    DECLARE_DYNAMIC(CCPTubeIF)

public:
    // The first two points are the ends; the corner or the bends follow.
    static constexpr int kFirstEnd = 0;
    static constexpr int kSecondEnd = 1;
    static constexpr int kMostPoints = 4;

    CCPTubeIF() = default;
    ~CCPTubeIF() override;
    CCPTubeIF(const CCPTubeIF&) = delete;
    CCPTubeIF& operator=(const CCPTubeIF&) = delete;

    POINT GetPoint(int nIndex) const { return m_points[static_cast<size_t>(nIndex)]; }
    CPgBase* GetEndPoint(int nEnd) const { return m_ends[static_cast<size_t>(nEnd)]; }
    CPgPtRefDepIF* EndRef(int nEnd) const { return m_refs[static_cast<size_t>(nEnd)]; }
    // The element the end is fastened to; null when it stands free.
    CPgBase* GetEndTarget(int nEnd) const;

    // ---- CPgConnectorSite
    CPgBase* GetConnectorEnd(int nIndex) const override;
    void ReattachEnds() override { RelinkEnds(); }

    int GetFamilyId() const override { return kPgFamilyBase; }
    BOOL CanHighlight() const override { return TRUE; }
    BOOL IsAttached() const override { return FALSE; }
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    BOOL ResolveParents() override;
    void RelinkEnds() override;
    void Recompute() override;

    void BeginMove(PgDragRecord* pRecord) override;
    void MoveStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* pRecord) override;
    void BeginReshape(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    void BeginScale() override;
    void ScaleByRects(const RECT& rcSource, const RECT& rcTarget) override;
    void EndScale() override;

    void SetStyleItem(int nKind, const void* pValue) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

protected:
    // The stream a class block is written in: the document, the clipboard or the journal.
    enum class RecordForm { Document, Copy, Journal };

    // ---- What each tube gives.
    virtual int GetPointCount() const = 0;
    // Its block and style records; a short block throws before anything changes.
    virtual void WriteFields(CEasyFile* pFile, RecordForm form) const = 0;
    virtual void ReadFields(CEasyFile* pFile, RecordForm form) = 0;
    virtual std::vector<CPStyleRecord> GetStyleRecords() = 0;
    virtual LineAttr* GetOutlineRecord() = 0;
    virtual SFillStyle* GetBackgroundRecord() = 0;
    // The points other than the ends after the ends moved from old to where they are now.
    virtual void FollowEnds(const std::array<POINT, kMostPoints>& /*old*/) {}
    // The handles DrawControlPoints shows, in document units.
    virtual std::vector<POINT> GetControlPoints() const = 0;
    // Whether the end point elements take the tube's ends once their targets are resolved.
    virtual BOOL PlacesEndsOnResolve() const { return FALSE; }
    // Whether the scale track recomputes the bounding rectangle at every step.
    virtual BOOL BoundsFollowScaleSteps() const { return TRUE; }

    // ---- What the tubes use.
    void SetPoint(int nIndex, POINT pt) { m_points[static_cast<size_t>(nIndex)] = pt; }
    POINT GetSavedPoint(int nIndex) const { return m_saved[static_cast<size_t>(nIndex)]; }
    void SavePoints() { m_saved = m_points; }
    POINT GetEndPos(int nEnd) const;
    // Snaps the end at the point: fastened (and marked) on the element the select tool finds
    // there, else free at the point. TRUE when fastened.
    BOOL SnapEnd(int nEnd, POINT pt);
    // Fastens the end on an element found at the point; a free end changes nothing otherwise.
    void SnapEndIfFound(int nEnd, POINT pt);
    // The end point made free and put at the point.
    void PlaceEnd(int nEnd, POINT pt);
    // The transient marker at an end that is fastened (drawing it twice erases it).
    void MarkEnd(int nEnd) const;
    // The end point elements set to the tube's ends (a fastened one stays on its target).
    void PutEndPointsOnEnds();
    // The end takes its end point's position.
    void TakeEndPos(int nEnd) { SetPoint(nEnd, GetEndPos(nEnd)); }
    void RememberTargets();
    // The tube, the targets remembered and the current ones, for the view's undo of the edit.
    void NoteTouchedElements(BOOL bWithRemembered) const;
    // The end handle of a reshape: the end snapped at the pointer and taken over.
    void ReshapeEnd(int nEnd, const PgDragRecord* pRecord);
    void ShiftPoints(SIZE sz);
    // How far the end has moved from where the old points had it.
    SIZE EndShift(int nEnd, const std::array<POINT, kMostPoints>& old) const
    {
        const POINT& ptOld = old[static_cast<size_t>(nEnd)];
        return SIZE{GetPoint(nEnd).x - ptOld.x, GetPoint(nEnd).y - ptOld.y};
    }
    // Style records written raw in the order given; read into copies first, so that a short
    // record throws before any record changes.
    static void WriteStyleRecords(CEasyFile* pFile, const std::vector<CPStyleRecord>& records);
    static void ReadStyleRecords(CEasyFile* pFile, const std::vector<CPStyleRecord>& records);
    static RECT* NormalizeRectInPlace(RECT* pRect);
    // A closed figure in device pixels filled and then stroked.
    static void DrawFilledFigure(CDC* pDC, const std::vector<POINT>& points, const std::vector<BYTE>& types,
                                 const SFillStyle* pFill, const LineAttr* pLine);

    // The sheet every tube shows: outline, sleeve line, background and sleeve fill, the sleeves'
    // check items (string id and flag bit each) and the radius and sleeve length in millimetres.
    // On OK the bits named are set from the boxes (the others stay) and the answer is 1.
    struct TubeSheet {
        LineAttr* pOutline;
        LineAttr* pSleeveLine;
        SFillStyle* pBackground;
        SFillStyle* pSleeveFill;
        BYTE* pFlags;
        std::vector<std::pair<UINT, BYTE>> arrChecks;
        int* pRadius;
        int* pSleeveLength;
    };
    int ShowTubeSheet(const TubeSheet& sheet);

private:
    void DeleteEnds();
    void NewEnds(BOOL bFromParams);
    void FindEndRefs();
    void ReadEnds(CEasyFile* pFile, RecordForm form, DWORD dwFlags);
    BOOL IsJournalKind(int nRecordKind, BOOL bRedo) const;

    std::array<POINT, kMostPoints> m_points = {};
    // Meaningful between the begin and the end of a move, reshape or scale track.
    std::array<POINT, kMostPoints> m_saved = {};
    std::array<CPgBase*, 2> m_ends = {};       // owned: destroyed with the tube
    // The end points' implementations, kept beside their handles; null while a handle is.
    std::array<CPgPtRefDepIF*, 2> m_refs = {};
    std::array<CPgBase*, 2> m_touched = {};    // links: the ends' targets when the track began
};
