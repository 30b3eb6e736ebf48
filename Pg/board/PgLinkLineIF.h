#pragma once
// A connection (a tube, a wire) between two things on a page: each end is a dependent point
// that stands free or follows a connection point or element, and between them a path of up to
// six points, routed around the frames of what the ends hang on and drawn in one of five
// shapes. Not a member of the line family. Type id 11010.

#include "Pg/PgElementSites.h"
#include "Pg/board/PgInterface.h"

class CPgPtRefDepIF;

// The shapes: straight, orthogonal polyline, smoothed polyline, and the two L shapes.
constexpr BYTE kLinkStraight = 0;
constexpr BYTE kLinkOrthogonal = 1;
constexpr BYTE kLinkSmoothed = 2;
constexpr BYTE kLinkVerticalFirst = 3;
constexpr BYTE kLinkHorizontalFirst = 4;
constexpr int kLinkMostPoints = 6;
// The bytes of the kind, the path, its count and the reserved word.
constexpr UINT kLinkFieldsSize = 60;
// The hit codes of the end handles; a middle segment's handle is its index.
constexpr int kLinkHitStart = 0;
constexpr int kLinkHitEnd = -1;

// The kind the insert command of a link line gives it: 32873 straight, 32872 orthogonal, 32871
// smoothed, 33305 vertical leg first, 33304 horizontal leg first; -1 for any other command.
LONG LinkKindOfCommand(UINT nCommand);

// What the router knows of an end: its position, the frame it goes round and its open sides.
struct LinkEndInfo {
    POINT pt = {0, 0};
    RECT rc = {0, 0, 0, 0};
    int nSides = 15;
};

class CPgLinkLineIF : public CPgInterface, public CPgConnectorSite {
    DECLARE_DYNCREATE(CPgLinkLineIF)
    DECLARE_OBJECT_TYPEID(11010)

public:
    CPgLinkLineIF() = default;
    ~CPgLinkLineIF() override;
    CPgLinkLineIF(const CPgLinkLineIF&) = delete;
    CPgLinkLineIF& operator=(const CPgLinkLineIF&) = delete;

    BYTE GetKind() const { return m_byKind; }
    int GetPathCount() const { return m_nCount; }
    const POINT* GetPath() const { return m_path; }
    CPgPtRefDepIF* StartRef() const;
    CPgPtRefDepIF* EndRef() const;
    const LineAttr& GetLinkStyle() const { return m_linkStyle; }
    void RelinkEnds() override;
    void GetEndInfo(LinkEndInfo* pStart, LinkEndInfo* pEnd) const;
    void Route(const LinkEndInfo& start, const LinkEndInfo& end);

    // ---- CPgConnectorSite
    CPgBase* GetConnectorEnd(int nIndex) const override { return nIndex == 0 ? m_pStart : nIndex == 1 ? m_pEnd : nullptr; }
    void ReattachEnds() override { RelinkEnds(); }

    // The low byte of the option word is the kind.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;
    RECT* ComputeExtent(RECT* pOut) override;
    void CollectSubObjects(std::vector<CPgBase*>* pHandles) override;
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;

    void ScaleByRects(const RECT& rcSource, const RECT& rcTarget) override;
    void BeginScale() override;
    void EndScale() override;
    void BeginMove(PgDragRecord* pRecord) override;
    void MoveStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* pRecord) override;
    void BeginReshape(PgDragRecord* pRecord) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void SetStyleItem(int nKind, const void* pValue) override;
    int ShowProperties(int x, int y, UINT nFlags) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

private:
    // Asks the page's selection tool for a target at the position; the end follows it when
    // there is one, else stands free there.
    void AttachEndAt(CPgBase* pEnd, POINT pt);
    void MarkEnd(CPgBase* pEnd) const;
    static POINT EndPos(const CPgBase* pEnd);
    void NoteChangedConnections(CPgBase* pStartBefore, CPgBase* pEndBefore) const;
    // The shape in device pixels: plain with the context's pen, or in the link style.
    void DrawPath(CDC* pDC, BOOL bPlain) const;
    int SmoothingChain(const POINT* pPath, POINT* pOut) const;
    int HitHandle(POINT pt);
    void WriteFields(CEasyFile* pFile) const;
    void ReadFields(CEasyFile* pFile);
    void NewEnds();
    void DeleteEnds();

    BYTE m_byKind = kLinkStraight;
    POINT m_path[kLinkMostPoints] = {};
    // 0 before the first routing, then 2 to 6.
    int m_nCount = 0;
    LONG m_nReserved = 0;
    POINT m_ptSavedStart = {0, 0};
    POINT m_savedPath[kLinkMostPoints] = {};
    CPgBase* m_pStart = nullptr;   // owned
    CPgBase* m_pEnd = nullptr;     // owned
    CPgBase* m_pStartTarget = nullptr;   // link: the start's target when the drag began
    CPgBase* m_pEndTarget = nullptr;     // link: the end's target when the drag began
    LineAttr m_linkStyle;
};
