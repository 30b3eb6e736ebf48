#pragma once
// The ring template (type id 27012): the element that places a whole ring, or a stored
// structure, into a chemical structure in one gesture. It lives only while the button is down:
// the structure's drawing step makes it, feeds it the press, the moves, the release and the
// modifier keys, and at the end takes the elements it built and deletes it. It is never stored.

#include <array>
#include <memory>
#include <vector>

#include "chemistry/structures/CDBase.h"
#include "platform/base/String.h"

// Kinds of template.
enum ChemTemplateKind : int {
    kChemTemplateRing = 0,
    kChemTemplateAlternating = 1,
    kChemTemplateStored = 2,
    kChemTemplateCircled = 3,
};
// The count of a stored template read from a file the user picked.
constexpr int kChemTemplateUserFile = 10000;

class CCDRingTemlete : public CCDBase {
    DECLARE_DYNCREATE(CCDRingTemlete)
    DECLARE_OBJECT_TYPEID(27012)

public:
    CCDRingTemlete();
    ~CCDRingTemlete() override;

    int GetClassTypeId() const override { return kTypeId; }

    // What the gesture places: the kind, the ring size or the template number, the structure
    // edited (null for none) and, for kChemTemplateUserFile, the file.
    void Setup(int nKind, int nCount, CCDCollect* pTarget, const CString& strUserFile);

    // 1 when the template was built; 0 (after the system's message) when a stored template
    // cannot be loaded.
    int BeginElementDrawing(WPARAM x, LPARAM y, LPARAM lFlags) override;
    int TrackElementDrawing(WPARAM x, LPARAM y, LPARAM lFlags) override;
    int EndElementDrawing(WPARAM x, LPARAM y, LPARAM lFlags) override;
    BOOL OnKeyDown(UINT nKey, UINT nRepeat, UINT nFlags) override;
    BOOL OnKeyUp(UINT nKey, UINT nRepeat, UINT nFlags) override { return OnKeyDown(nKey, nRepeat, nFlags); }
    void DrawTracking(CDC* pDC) override;

    // The structure holding what the template built; the caller merges it and then deletes
    // the template.
    CCDCollect* GetOwnStructure() const { return m_pOwn.get(); }
    int GetAttachIndex() const { return m_nAttachIndex; }

private:
    using Snapshot = std::array<int, 5>;

    int GetRingSize() const { return m_nCount; }
    BOOL IsRing() const { return m_nKind != kChemTemplateStored ? TRUE : FALSE; }
    void BuildRing();
    void AddCircle();
    void FitCircle(int nDivisor);
    void MarkAlternatingBonds();
    [[nodiscard]] BOOL LoadStored();
    [[nodiscard]] BOOL LoadFromTemplateFile();
    [[nodiscard]] BOOL LoadFromUserFile();
    void TakeSnapshot();

    void LayoutForPress();
    void LayoutForDrag();
    void LayoutRing(POINT ptStart, double dLength, double dAngle);
    void PlaceStored(POINT ptStart, double dLength, double dAngle);
    void FinishLayout();
    // The stored template's anchor atoms' snapshot positions.
    POINT AnchorPoint(int nIndex) const;
    double StoredLength() const;
    double StoredDirection() const;
    BOOL IsNearPress(POINT pt) const;

    std::unique_ptr<CCDCollect> m_pOwn;
    // Atoms 0..n-1, then bonds 0..n-1, of the own structure; rings only.
    std::vector<CCDBase*> m_arrRing;   // links into m_pOwn
    CCDCollect* m_pTarget = nullptr;   // not owned
    std::vector<Snapshot> m_arrSnapshot;
    int m_nKind = 0;
    int m_nCount = 0;
    int m_nAttachIndex = -1;
    int m_nFlags = 0;
    POINT m_ptPress = {0, 0};
    POINT m_ptCurrent = {0, 0};
    int m_nDrawing = 0;
    // Element-list indices of the stored template's first bond and its atoms; -1 for none.
    int m_nAnchorBond = -1;
    int m_nAnchorAtom1 = -1;
    int m_nAnchorAtom2 = -1;
    CString m_strUserFile;
};
