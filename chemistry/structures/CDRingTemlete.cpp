// The ring template's life through one gesture: building the ring or loading the stored
// template, the press, the moves, the modifier keys and the release.

#include "chemistry/structures/CDRingTemlete.h"

#include "chemistry/structures/CDBondIF.h"
#include "chemistry/structures/CDCollect.h"
#include "chemistry/structures/CDEllipseIF.h"
#include "chemistry/structures/CDPointIF.h"
#include "chemistry/structures/ChemTemplateFile.h"
#include "framework/DocumentSite.h"
#include "framework/DrawableObjView.h"
#include "framework/TypeRegistration.h"
#include "platform/base/File.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/WinUser.h"

IMPLEMENT_DYNCREATE(CCDRingTemlete, CCDBase)

namespace chem_ring_template {

constexpr UINT kIdsTemplateMissing = 34088;
constexpr UINT kIdsNewerChemistry = 1445;
constexpr UINT kVirtualControl = 17;
constexpr UINT kVirtualAlt = 18;
// The circle of a ring drawn by a press takes 3/5 of the ring's box, after a drag 1/2.
constexpr int kCirclePressDivisor = 5;
constexpr int kCircleDragDivisor = 4;

void ShowMessage(UINT nId)
{
    CString strText;
    strText.LoadString(nId);
    AfxMessageBox(strText, MB_OK);
}

} // namespace chem_ring_template

CCDRingTemlete::CCDRingTemlete() = default;

CCDRingTemlete::~CCDRingTemlete() = default;

// Must run before the press, which reads the kind to choose between building and loading. nCount
// is a ring size, a template number or, as kChemTemplateUserFile, the sign to read strUserFile.
void CCDRingTemlete::Setup(int nKind, int nCount, CCDCollect* pTarget, const CString& strUserFile)
{
    m_nKind = nKind;
    m_nCount = nCount;
    m_pTarget = pTarget;
    m_nAttachIndex = -1;
    m_strUserFile = strUserFile;
}

// ---- Building

void CCDRingTemlete::BuildRing()
{
    const int n = GetRingSize();
    CDocumentSite* pDoc = m_pOwn->GetDocument();
    // For six atoms, slots 0 to 5 hold the atoms and 6 to 11 the bonds, so bond i is found at n +
    // i. All of them are made before they are linked, because atom 0 already needs the closing
    // bond.
    m_arrRing.assign(static_cast<size_t>(2 * n), nullptr);
    for (int i = 0; i < n; ++i) {
        CCDBase* pAtom = CreateElementByType(kTypeIdChemAtom, /*bNewId=*/TRUE, pDoc, m_pOwn.get());
        CCDBase* pBond = CreateElementByType(kTypeIdChemBond, /*bNewId=*/TRUE, pDoc, m_pOwn.get());
        m_pOwn->AddElement(pAtom);
        m_pOwn->AddElement(pBond);
        m_arrRing[static_cast<size_t>(i)] = pAtom;
        m_arrRing[static_cast<size_t>(n + i)] = pBond;
    }
    // Bond j joins atom j to atom j + 1; the last closes the ring. Atom j holds bond j first.
    for (int j = 0; j < n; ++j) {
        // In a ring of six, atom 0 takes bond 0 and then bond 5, and bond 5 runs from atom 5 back
        // to atom 0.
        const int nPrevious = j == 0 ? n - 1 : j - 1;
        const int nNext = (j + 1) % n;
        auto* pAtom = static_cast<CCDPointIF*>(m_arrRing[static_cast<size_t>(j)]);
        auto* pBond = static_cast<CCDBondIF*>(m_arrRing[static_cast<size_t>(n + j)]);
        pAtom->AddBond(pBond);
        pAtom->AddBond(static_cast<CCDBondIF*>(m_arrRing[static_cast<size_t>(n + nPrevious)]));
        pBond->SetFirstAtom(pAtom);
        pBond->SetSecondAtom(static_cast<CCDPointIF*>(m_arrRing[static_cast<size_t>(nNext)]));
    }
}

// The circle has to be the last element added, since FitCircle finds it by that place and puts it
// back there.
void CCDRingTemlete::AddCircle()
{
    m_pOwn->AddElement(CreateElementByType(kTypeIdChemEllipse, /*bNewId=*/TRUE, m_pOwn->GetDocument(), m_pOwn.get()));
}

// The circle leaves the structure while the ring's box is measured, then takes that box less
// 1/nDivisor of it on each side.
void CCDRingTemlete::FitCircle(int nDivisor)
{
    CCDBase* pCircle = m_pOwn->GetElement(m_pOwn->GetElementCount() - 1);
    if (pCircle->GetClassTypeId() != kTypeIdChemEllipse)
        return;
    m_pOwn->DetachElementFromList(pCircle);
    RECT rc = {0, 0, 0, 0};
    for (int i = 0; i < GetRingSize(); ++i) {
        const POINT pt = static_cast<CCDPointIF*>(m_arrRing[static_cast<size_t>(i)])->GetPos();
        // The first vertex seeds the box; starting from the zero rectangle would stretch it to the
        // origin.
        if (i == 0) {
            rc = RECT{pt.x, pt.y, pt.x, pt.y};
            continue;
        }
        rc.left = std::min(rc.left, pt.x);
        rc.top = std::min(rc.top, pt.y);
        rc.right = std::max(rc.right, pt.x);
        rc.bottom = std::max(rc.bottom, pt.y);
    }
    // A box from 0 to 1000 with divisor 5 gives a margin of 200 and a circle from 200 to 800; with
    // divisor 4 the circle runs from 250 to 750.
    const int dx = (rc.right - rc.left) / nDivisor;
    const int dy = (rc.bottom - rc.top) / nDivisor;
    static_cast<CCDEllipseIF*>(pCircle)->SetRect(RECT{rc.left + dx, rc.top + dy, rc.right - dx, rc.bottom - dy});
    pCircle->UpdateBounds();
    m_pOwn->AddElement(pCircle);
}

// Bonds 1, 3, 5, ... of the ring: ((n - 2) div 2) + 1 of them.
void CCDRingTemlete::MarkAlternatingBonds()
{
    const int n = GetRingSize();
    // Six atoms give three double bonds, 1, 3 and 5, at slots 7, 9 and 11. Five atoms give two, 1
    // and 3, which leaves the neighbours 4 and 0 both single.
    const int nCount = (n - 2) / 2 + 1;
    for (int k = 0; k < nCount && 2 * k + 1 < n; ++k)
        static_cast<CCDBondIF*>(m_arrRing[static_cast<size_t>(n + 2 * k + 1)])->SetStyle(kBondDouble);
}

// ---- Stored templates

// Any fault of either file shows the system's message and adds nothing.
BOOL CCDRingTemlete::LoadStored()
{
    const BOOL bLoaded = m_nCount == kChemTemplateUserFile ? LoadFromUserFile() : LoadFromTemplateFile();
    if (!bLoaded)
        return FALSE;
    // The snapshot comes last because its slots are matched to the elements by list index;
    // reordering the list afterwards would give an element the position of another.
    m_pOwn->RenumberElements();
    m_pOwn->BuildMoveLists(m_pOwn->Elements());
    TakeSnapshot();
    return TRUE;
}

// The user's file is an element list from its first byte, as the structure writes it.
BOOL CCDRingTemlete::LoadFromUserFile()
{
    CFile file;
    const BOOL bRead = file.Open(m_strUserFile, CFile::modeRead | CFile::shareDenyWrite) && ReadChemTemplateList(&file, m_pOwn.get());
    if (!bRead)
        chem_ring_template::ShowMessage(chem_ring_template::kIdsTemplateMissing);
    return bRead;
}

BOOL CCDRingTemlete::LoadFromTemplateFile()
{
    using namespace chem_ring_template;
    CFile file;
    // A file that cannot be opened counts as missing; only the Newer result has a message of its
    // own.
    const ChemTemplateRead read = file.Open(GetChemTemplateFilePath(), CFile::modeRead | CFile::shareDenyWrite)
                                      ? ReadChemTemplate(&file, m_nCount, m_pOwn.get())
                                      : ChemTemplateRead::Missing;
    if (read != ChemTemplateRead::Read) {
        ShowMessage(read == ChemTemplateRead::Newer ? kIdsNewerChemistry : kIdsTemplateMissing);
        return FALSE;
    }
    m_pOwn->Set3DDisplay(TRUE);
    return TRUE;
}

void CCDRingTemlete::TakeSnapshot()
{
    // One slot per element, in list order. Atoms store their position, ellipses their rectangle
    // and angle; other elements keep zeros, which PlaceStored never reads. The slots stay fixed
    // during the gesture, so each layout starts from the loaded shape.
    m_arrSnapshot.assign(static_cast<size_t>(m_pOwn->GetElementCount()), Snapshot{});
    m_nAnchorBond = m_nAnchorAtom1 = m_nAnchorAtom2 = -1;
    for (int i = 0; i < m_pOwn->GetElementCount(); ++i) {
        CCDBase* pElement = m_pOwn->GetElement(i);
        Snapshot& slot = m_arrSnapshot[static_cast<size_t>(i)];
        if (pElement->GetClassTypeId() == kTypeIdChemAtom) {
            const POINT pt = static_cast<CCDPointIF*>(pElement)->GetPos();
            slot = Snapshot{pt.x, pt.y, 0, 0, 0};
            if (m_nAnchorAtom1 < 0)
                m_nAnchorAtom1 = i;   // the anchor of a template without a bond
        } else if (pElement->GetClassTypeId() == kTypeIdChemEllipse) {
            const auto* pEllipse = static_cast<CCDEllipseIF*>(pElement);
            const RECT& rc = pEllipse->GetRect();
            slot = Snapshot{rc.left, rc.top, rc.right, rc.bottom, pEllipse->GetAngle()};
        } else if (pElement->IsBond() && m_nAnchorBond < 0) {
            const auto* pBond = static_cast<CCDBondIF*>(pElement);
            // A bond with an open end gives no length or direction, so the search goes on to the
            // next bond.
            if (pBond->GetFirstAtom() != nullptr && pBond->GetSecondAtom() != nullptr) {
                m_nAnchorBond = i;
                m_nAnchorAtom2 = m_pOwn->FindElementIndex(pBond->GetSecondAtom());
            }
        }
    }
    // The anchor bond's first atom replaces the fallback atom, so length and direction are
    // measured between the two ends of one bond.
    if (m_nAnchorBond >= 0)
        m_nAnchorAtom1 = m_pOwn->FindElementIndex(static_cast<CCDBondIF*>(m_pOwn->GetElement(m_nAnchorBond))->GetFirstAtom());
}

// ---- The gesture

int CCDRingTemlete::BeginElementDrawing(WPARAM x, LPARAM y, LPARAM lFlags)
{
    const POINT pt = {static_cast<int>(x), static_cast<int>(y)};
    // The hit is tested once at the press and its index kept: later layouts refer to the same
    // element even when the pointer is over another.
    if (m_pTarget != nullptr)
        m_nAttachIndex = m_pTarget->HitElement(pt, kChemFlagAtomItself);
    m_ptPress = m_ptCurrent = pt;
    m_nFlags = static_cast<int>(lFlags);
    m_nDrawing = 1;
    m_pOwn = std::make_unique<CCDCollect>();
    CDocumentSite* pDoc = m_pCollect != nullptr ? m_pCollect->GetDocument() : nullptr;
    m_pOwn->SetDocument(pDoc);
    if (pDoc != nullptr) {
        const LONG nId = pDoc->NewObjectId();
        if (nId != -1)
            m_pOwn->SetObjectIdDirect(nId);
    }
    // The old links point into the structure of an earlier press, which the new one above has
    // replaced.
    m_arrRing.clear();
    if (m_nKind == kChemTemplateStored) {
        if (!LoadStored()) {
            // With no own structure and the drawing mark cleared, later moves and keys change
            // nothing.
            m_pOwn.reset();
            m_nDrawing = 0;
            return 0;
        }
    } else {
        if (GetRingSize() < 3)
            return 0;
        BuildRing();
        if (m_nKind == kChemTemplateCircled)
            AddCircle();
    }
    // The layout is made on the press, so a click without a move already has a complete result.
    // The circle comes after it, because FitCircle reads the new atom positions.
    LayoutForPress();
    if (m_nKind == kChemTemplateCircled)
        FitCircle(chem_ring_template::kCirclePressDivisor);
    return 1;
}

int CCDRingTemlete::TrackElementDrawing(WPARAM x, LPARAM y, LPARAM lFlags)
{
    if (m_pOwn == nullptr)
        return 1;
    m_ptCurrent = POINT{static_cast<int>(x), static_cast<int>(y)};
    m_nFlags = static_cast<int>(lFlags);
    if (IsNearPress(m_ptCurrent))
        LayoutForPress();
    else
        LayoutForDrag();
    if (m_nKind == kChemTemplateCircled)
        FitCircle(chem_ring_template::kCircleDragDivisor);
    return 1;
}

int CCDRingTemlete::EndElementDrawing(WPARAM /*x*/, LPARAM /*y*/, LPARAM /*lFlags*/)
{
    // The last tracked layout stands, as the release point is not read. The own structure is kept
    // so that the caller can still take its elements.
    if (m_pOwn != nullptr)
        m_pOwn->ClearSelection();
    m_nDrawing = 0;
    m_arrSnapshot.clear();
    return 1;
}

BOOL CCDRingTemlete::OnKeyDown(UINT nKey, UINT /*nRepeat*/, UINT /*nFlags*/)
{
    using namespace chem_ring_template;
    // Key releases arrive here too, through OnKeyUp. Alt passes this test, but only the state of
    // Ctrl is read afterwards.
    if (m_nDrawing == 0 || m_pOwn == nullptr || (nKey != kVirtualControl && nKey != kVirtualAlt) || m_pTarget == nullptr)
        return FALSE;
    // Ctrl matters only to the press layout, where it picks the side of a bond.
    if (!IsNearPress(m_ptCurrent))
        return FALSE;
    if (m_pTarget->HitElement(m_ptCurrent, kChemFlagAtomItself) < 0 && m_pTarget->HitElement(m_ptCurrent, 0) < 0)
        return FALSE;
    // A negative key state means the key is down now, so press and release need no separate
    // handling.
    if (::GetKeyState(VK_CONTROL) < 0)
        m_nFlags |= static_cast<int>(kChemFlagCtrl);
    else
        m_nFlags &= ~static_cast<int>(kChemFlagCtrl);
    CDC* pDC = GetObjectViewLink()->GetTrackingDC();
    DrawTracking(pDC);
    LayoutForPress();
    if (m_nKind == kChemTemplateCircled)
        FitCircle(kCirclePressDivisor);
    DrawTracking(pDC);
    return TRUE;
}

void CCDRingTemlete::DrawTracking(CDC* /*pDC*/)
{
    if (m_pOwn != nullptr)
        m_pOwn->ResetTracking();
}
