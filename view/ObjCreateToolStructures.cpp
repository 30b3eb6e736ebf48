// The creation tool with chemical structures: the atom of an existing structure under the
// mouse becomes the snap point of the element drawn, and the structures drawn onto are merged
// into the new one after the release.

#include "view/ObjCreateTool.h"

#include <algorithm>
#include <vector>

#include "framework/DrawableObj.h"
#include "framework/UndoRedo.h"
#include "framework/UndoElementContainer.h"
#include "platform/base/Array.h"
#include "slides/RichTextObj.h"
#include "view/ObjCreateToolSites.h"
#include "view/QLView.h"
#include "view/QLViewEditCommands.h"

namespace obj_create_structures {

// The snap point of an element that starts or ends on no atom.
constexpr POINT kNoSnap = {-1000, -1000};
// The structures found under the press and under the release.
constexpr int kPressSlot = 0;
constexpr int kReleaseSlot = 1;

} // namespace obj_create_structures

BOOL CObjCreateTool::IsDrawingStructure() const
{
    return m_pObject != nullptr && m_pObject->GetTypeId() == kTypeIdChemStructure ? TRUE : FALSE;
}

// The topmost structure of the page with an atom under pt, other than the one being drawn.
CDrawableObj* CObjCreateTool::FindStructureAtom(POINT pt, POINT* pptAtom) const
{
    CRichTextObj* pContainer = GetPageContainer();
    if (pContainer == nullptr || m_nPageIndex < 0)
        return nullptr;
    CPtrArray arrObjects;
    pContainer->GetPageObjects(m_nPageIndex, &arrObjects);
    for (INT_PTR i = arrObjects.GetSize() - 1; i >= 0; --i) {
        auto* pObject = static_cast<CDrawableObj*>(arrObjects[i]);
        if (pObject == m_pObject || pObject->GetTypeId() != kTypeIdChemStructure)
            continue;
        if (GetCreateStructureSite()->FindAtomAt(pObject, pt, pptAtom))
            return pObject;
    }
    return nullptr;
}

// Tells the structure drawn where its element snaps at pt, and remembers the structure found
// in the record's slot.
void CObjCreateTool::SnapStructureAt(POINT pt, int nSlot)
{
    POINT ptAtom = obj_create_structures::kNoSnap;
    CDrawableObj* pFound = FindStructureAtom(pt, &ptAtom);
    if (pFound == nullptr)
        ptAtom = obj_create_structures::kNoSnap;
    if (nSlot >= 0)
        m_geometry.apSnapped[nSlot] = pFound;
    GetCreateStructureSite()->SetSnapPoint(m_pObject, ptAtom);
}

// A ring template attaches to the structure whose atom or bond lies under the press, which
// then joins the merge after the release.
void CObjCreateTool::ArmStructureTemplate(POINT pt)
{
    CCreateStructureSite* pSite = GetCreateStructureSite();
    if (!pSite->IsDrawingTemplate(m_pObject))
        return;
    CDrawableObj* pTarget = m_geometry.apSnapped[obj_create_structures::kPressSlot];
    CRichTextObj* pContainer = GetPageContainer();
    if (pTarget == nullptr && pContainer != nullptr && m_nPageIndex >= 0) {
        CPtrArray arrObjects;
        pContainer->GetPageObjects(m_nPageIndex, &arrObjects);
        for (INT_PTR i = arrObjects.GetSize() - 1; i >= 0 && pTarget == nullptr; --i) {
            auto* pObject = static_cast<CDrawableObj*>(arrObjects[i]);
            if (pObject != m_pObject && pObject->GetTypeId() == kTypeIdChemStructure && pSite->HasElementAt(pObject, pt))
                pTarget = pObject;
        }
        m_geometry.apSnapped[obj_create_structures::kPressSlot] = pTarget;
    }
    pSite->SetTemplate(m_pObject, m_geometry.anOptions[0], m_geometry.szItemPath, pTarget);
}

void CObjCreateTool::MergeSnappedStructures(CDrawableObj* pStructure)
{
    using namespace obj_create_structures;
    std::vector<CDrawableObj*> arrStructures = {pStructure};
    for (int nSlot : {kPressSlot, kReleaseSlot}) {
        CDrawableObj* pFound = m_geometry.apSnapped[nSlot];
        m_geometry.apSnapped[nSlot] = nullptr;
        if (pFound != nullptr && pFound != pStructure &&
            std::find(arrStructures.begin(), arrStructures.end(), pFound) == arrStructures.end())
            arrStructures.push_back(pFound);
    }
    if (arrStructures.size() > 1 && m_pView != nullptr)
        CViewEditCommands::MergeStructures(m_pView, arrStructures);
}

// A bond's release point snaps too, and the structure under it joins the merge; the new
// structure and the merge are one undo step.
void CObjCreateTool::ReleaseStructure(UINT nFlags, POINT pt)
{
    using namespace obj_create_structures;
    CDrawableObj* pStructure = m_pObject;
    SnapStructureAt(pt, GetCreateStructureSite()->IsDrawingBond(pStructure) ? kReleaseSlot : -1);
    pStructure->EndDrawing(nFlags, pt.x, pt.y);
    CUndoRedo* pJournal = GetJournal();
    if (pJournal != nullptr)
        pJournal->BeginGroup();
    FinishCreatedObject(nFlags, pt);
    MergeSnappedStructures(pStructure);
    if (pJournal != nullptr)
        pJournal->EndGroup();
}
