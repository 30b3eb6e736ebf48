#pragma once
// The base of every element of a chemical structure (type id 27020): atoms, bonds, labels,
// ellipses and ring templates. An element is a document object, never a page object: it lives
// in its structure, which stores, draws, hit-tests and moves it. The base gives the element its
// object id, its bounds, its link to the structure and the operations the structure drives.

#include "chemistry/structures/ChemForward.h"
#include "framework/DocObject.h"
#include "framework/ObjectEx.h"
#include "platform/base/Rect.h"

class CDC;
class CEasyFile;
class CUnitMapper;
class CDocumentSite;

// Element type ids.
constexpr WORD kTypeIdChemElement = 27020;
constexpr WORD kTypeIdChemBond = 27025;
constexpr WORD kTypeIdChemText = 27030;
constexpr WORD kTypeIdChemAtom = 27035;
constexpr WORD kTypeIdChemEllipse = 27040;
constexpr WORD kTypeIdChemRingTemplate = 27012;

// Element flag: free placement (Alt held, or the point snapped onto an atom).
constexpr UINT kChemFlagFree = 0x20;
constexpr UINT kChemFlagShift = 0x4;
constexpr UINT kChemFlagCtrl = 0x8;
// HitElement flag: an atom answers for itself, not for its label.
constexpr UINT kChemFlagAtomItself = 0x8;
// An element's answer for a hit.
constexpr int kChemHit = -1;

// The values a stored element may hold: positions far beyond any page and sizes (1/100 mm,
// or percent of a line width) far beyond any drawing, small enough that the sums and outlines
// made of them stay within int. A record beyond them is not one the program wrote.
constexpr LONG kChemMostCoordinate = 1L << 26;
constexpr LONG kChemMostSize = 100000;
inline BOOL IsStoredCoordinate(LONG n)
{
    return n >= -kChemMostCoordinate && n <= kChemMostCoordinate ? TRUE : FALSE;
}
inline BOOL IsStoredSize(LONG n)
{
    return n >= 0 && n <= kChemMostSize ? TRUE : FALSE;
}

// The drag mode of a key nudge: atoms move without snapping.
constexpr int kChemDragNudge = 2;

// The drag record the structure fills and its elements read while they are moved, scaled or
// turned.
struct ChemDragRecord {
    POINT ptStart = {0, 0};
    POINT ptPrev = {0, 0};
    POINT ptCur = {0, 0};
    int nHandle = 0;
    int dxStep = 0;
    int dyStep = 0;
    int dxTotal = 0;
    int dyTotal = 0;
    POINT ptCentre = {0, 0};
    double dStepAngle = 0.0;   // radians
    double dTotalAngle = 0.0;  // radians
    int nFlags = 0;
    // 1 while the whole structure moves by the page's tools, 0 while its selection is dragged,
    // kChemDragNudge while a key nudges it.
    int nMode = 0;
};

class CCDBase : public CDocObject {
    DECLARE_DYNCREATE(CCDBase)
    DECLARE_OBJECT_TYPEID(27020)

public:
    CCDBase() = default;
    ~CCDBase() override = default;
    CCDBase(const CCDBase&) = delete;
    CCDBase& operator=(const CCDBase&) = delete;

    int GetClassTypeId() const override { return kTypeId; }
    LONG GetObjectId() const override { return m_nId; }

    // The element record: packed parameters, object id.
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;

    virtual LONG GetId() const { return m_nId; }
    virtual void SetId(LONG nId) { m_nId = nId; }
    // Pointers rebuilt from the stored ids through the structure.
    virtual void ResolveLinks() {}
    virtual CCDCollect* GetCollect() const { return m_pCollect; }
    virtual void SetCollect(CCDCollect* pCollect) { m_pCollect = pCollect; }
    virtual void GetBounds(RECT* pRect) const { *pRect = m_rcBounds; }
    // Stores the normalised rectangle of the two corners.
    virtual void SetBounds(int x1, int y1, int x2, int y2);
    virtual void GetPaddedBounds(RECT* pRect) const;
    virtual void UpdateBounds();
    virtual void ComputeBounds(RECT* pRect) { *pRect = m_rcBounds; }
    virtual void InitDefaults() { OnInitDefaults(); }
    virtual void OnInitDefaults() {}
    virtual BOOL IsBond() const { return FALSE; }
    // The text rectangle that bond ends stop at; FALSE for elements without one.
    virtual BOOL GetTextRect(RECT* /*pRect*/) const { return FALSE; }
    // A label's atom; null for every other element.
    virtual CCDPointIF* GetLabelAtom() const { return nullptr; }
    virtual void SetLabelAtom(CCDPointIF* /*pAtom*/) {}

    virtual BOOL OnChar(UINT /*nChar*/) { return FALSE; }
    virtual BOOL OnKeyDown(UINT /*nKey*/, UINT /*nRepeat*/, UINT /*nFlags*/) { return FALSE; }
    virtual BOOL OnKeyUp(UINT /*nKey*/, UINT /*nRepeat*/, UINT /*nFlags*/) { return FALSE; }

    virtual void ScaleStep(const RECT& /*rcOld*/, const RECT& /*rcNew*/) {}
    virtual void BeginScale() {}
    virtual void EndScale() {}
    virtual void BeginMove(const ChemDragRecord& /*drag*/) {}
    virtual void MoveStep(const ChemDragRecord& /*drag*/) {}
    virtual void EndMove(const ChemDragRecord& /*drag*/) {}
    virtual void BeginRotate(const ChemDragRecord& /*drag*/) {}
    virtual void RotateStep(const ChemDragRecord& /*drag*/) {}
    virtual void EndRotate(const ChemDragRecord& /*drag*/) {}

    // kChemHit for a hit, 0 for a miss.
    virtual int HitTest(POINT /*pt*/, UINT /*nFlags*/, int /*nExtra*/) { return 0; }
    virtual void DrawPlain(CDC* /*pDC*/, CUnitMapper* /*pMapper*/, int /*nFlags*/) {}
    virtual void Draw(CDC* /*pDC*/, CUnitMapper* /*pMapper*/, int /*nFlags*/) {}
    virtual void DrawSelection(CDC* /*pDC*/, CUnitMapper* /*pMapper*/, int /*nFlags*/) {}
    virtual void DrawTracking(CDC* /*pDC*/) {}

    DWORD GetPackedParams() const { return m_dwPacked; }
    void SetPackedParams(DWORD dwPacked) { m_dwPacked = dwPacked; }

    // Document points of the structure's page to device pixels, in place: through the mapper
    // the page drawing hands in, else through the active view.
    void ToDevice(CUnitMapper* pMapper, POINT* pPoints, int nCount) const;
    // A document length to device pixels along x.
    int LengthToDevice(CUnitMapper* pMapper, int nLength) const;

protected:
    LONG m_nId = -1;
    RECT m_rcBounds = {0, 0, 0, 0};
    // Bonds: bits 0-8 the bracket height, bits 9-15 the bracket arm length, in millimetres.
    DWORD m_dwPacked = 0;
    CCDCollect* m_pCollect = nullptr;   // not owned
};

// A new element of one of the registered element classes (bonds, labels, atoms, ellipses);
// null for any other type. With bNewId set it takes the document's next object id.
CCDBase* CreateElementByType(WORD wTypeId, BOOL bNewId, CDocumentSite* pDoc, CCDCollect* pCollect);

// A coordinate of the saved box mapped from the old box onto the new one on one axis; a box
// without extent on that axis keeps the saved coordinate.
int ScaleChemCoordinate(int nSaved, LONG nOldLow, LONG nOldHigh, LONG nNewLow, LONG nNewHigh);
