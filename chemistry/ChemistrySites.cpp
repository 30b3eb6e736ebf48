// The view's sites bound to chemical structures: the creation tool's element kind, snap search
// and merge, the selection tool's parts, the merge command and template files, and the keys
// that go to a label being edited.

#include <vector>

#include "chemistry/structures/CDCollect.h"
#include "chemistry/structures/CDPointIF.h"
#include "chemistry/structures/CDTextIF.h"
#include "framework/EasyFile.h"
#include "view/ObjCreateToolSites.h"
#include "view/QLViewSites.h"
#include "view/SelectToolSites.h"

namespace chem_sites {

// Connects the view's creation tool, selection tool and label editing to chemical structures. The
// three site classes keep no state of their own: each call receives a general drawable pointer,
// narrows it through StructureOf and forwards to the CCDCollect it finds. A null pointer or
// another kind of object narrows to null, which turns setters into no-ops and makes queries return
// a neutral answer. The single g_sites object owns one site of each class and registers their
// addresses for as long as it exists.
CCDCollect* StructureOf(CDrawableObj* pObject)
{
    return dynamic_cast<CCDCollect*>(pObject);
}

class CStructureCreateSite : public CCreateStructureSite {
public:
    void SetElementKind(CDrawableObj* pStructure, LONG nKind, LONG nStyle) override
    {
        if (CCDCollect* pCollect = StructureOf(pStructure))
            pCollect->SetDrawingType(static_cast<int>(nKind), static_cast<int>(nStyle));
    }
    // Writes *pptAtom only on a hit, so the caller's point is unchanged after FALSE. pptAtom
    // itself must not be null. Index 0 is a valid atom; only a negative index means a miss.
    BOOL FindAtomAt(CDrawableObj* pStructure, POINT pt, POINT* pptAtom) override
    {
        CCDCollect* pCollect = StructureOf(pStructure);
        const int nIndex = pCollect != nullptr ? pCollect->FindAtomAt(pt) : -1;
        if (nIndex < 0)
            return FALSE;
        *pptAtom = static_cast<CCDPointIF*>(pCollect->GetElement(nIndex))->GetPos();
        return TRUE;
    }
    void SetSnapPoint(CDrawableObj* pStructure, POINT pt) override
    {
        if (CCDCollect* pCollect = StructureOf(pStructure))
            pCollect->SetSnapPoint(pt);
    }
    BOOL IsDrawingBond(CDrawableObj* pStructure) override
    {
        CCDCollect* pCollect = StructureOf(pStructure);
        return pCollect != nullptr && pCollect->GetDrawingType() == kTypeIdChemBond ? TRUE : FALSE;
    }
    BOOL IsDrawingTemplate(CDrawableObj* pStructure) override
    {
        CCDCollect* pCollect = StructureOf(pStructure);
        return pCollect != nullptr && pCollect->GetDrawingType() == kTypeIdChemRingTemplate ? TRUE : FALSE;
    }
    void SetTemplate(CDrawableObj* pStructure, LONG nCount, const WCHAR* pszFile, CDrawableObj* pTarget) override
    {
        // A null file name is passed on as an empty string, and a target that is no structure as
        // null.
        if (CCDCollect* pCollect = StructureOf(pStructure))
            pCollect->SetDrawingTemplate(static_cast<int>(nCount), CString(pszFile != nullptr ? pszFile : u""), StructureOf(pTarget));
    }
    BOOL HasElementAt(CDrawableObj* pStructure, POINT pt) override
    {
        CCDCollect* pCollect = StructureOf(pStructure);
        return pCollect != nullptr && pCollect->HitElement(pt, kChemFlagAtomItself) >= 0 ? TRUE : FALSE;
    }
    // Kind 1 searches atoms alone; any other value takes whatever element is hit.
    CDocObject* FindElementAt(CDrawableObj* pStructure, int nKind, POINT pt, POINT* pptPos) override
    {
        constexpr int kAtoms = 1;
        constexpr int kBonds = 2;
        CCDCollect* pCollect = StructureOf(pStructure);
        if (pCollect == nullptr)
            return nullptr;
        const int nIndex = nKind == kAtoms ? pCollect->FindAtomAt(pt) : pCollect->HitElement(pt, kChemFlagAtomItself);
        if (nIndex < 0)
            return nullptr;
        CCDBase* pElement = pCollect->GetElement(nIndex);
        // The hit is filtered afterwards, not searched again: with nKind 2 and an atom under the
        // point, the result is null.
        if (nKind == kBonds && pElement->GetClassTypeId() != kTypeIdChemBond)
            return nullptr;
        // Only an atom fills in *pptPos. A bond is still returned, but leaves the position as the
        // caller set it.
        if (auto* pAtom = dynamic_cast<CCDPointIF*>(pElement); pAtom != nullptr && pptPos != nullptr)
            *pptPos = pAtom->GetPos();
        return pElement;
    }
};

class CStructureSelectSite : public CSelectStructureSite {
public:
    BOOL HasSelectedParts(CDrawableObj* pStructure) override
    {
        CCDCollect* pCollect = StructureOf(pStructure);
        return pCollect != nullptr && !pCollect->Selection().empty() ? TRUE : FALSE;
    }
    BOOL DeletesWholeStructure(CDrawableObj* pStructure) override
    {
        CCDCollect* pCollect = StructureOf(pStructure);
        // An object that is no structure answers TRUE here, unlike the other queries, since it has
        // no parts to delete singly.
        return pCollect == nullptr || pCollect->IsWholeStructureSelected() ? TRUE : FALSE;
    }
    void MergeStructures(const std::vector<CDrawableObj*>& arrStructures) override
    {
        // Objects that are not structures are dropped and the rest keep their order. The call
        // below needs its leading :: because the plain name would find this member instead.
        std::vector<CCDCollect*> arrCollects;
        for (CDrawableObj* pObject : arrStructures) {
            if (CCDCollect* pCollect = StructureOf(pObject))
                arrCollects.push_back(pCollect);
        }
        ::MergeStructures(arrCollects);
    }
    BOOL WriteTemplate(CDrawableObj* pStructure, CFile* pFile) override
    {
        CCDCollect* pCollect = StructureOf(pStructure);
        if (pCollect == nullptr || pFile == nullptr)
            return FALSE;
        CEasyFile file(pFile);
        pCollect->WriteElementList(&file);
        return TRUE;
    }
};

class CStructureLabelSite : public CChemLabelSite {
public:
    BOOL IsEditingLabel(CDrawableObj* pStructure) override
    {
        CCDCollect* pCollect = StructureOf(pStructure);
        return pCollect != nullptr && pCollect->IsEditingLabel() ? TRUE : FALSE;
    }
    int GetLabelScript(CDrawableObj* pStructure) override
    {
        CCDTextIF* pLabel = EditedLabelOf(pStructure);
        return pLabel != nullptr ? pLabel->GetSelectionScript() : kScriptNormal;
    }
    void SetLabelScript(CDrawableObj* pStructure, int nScript) override
    {
        if (CCDCollect* pCollect = StructureOf(pStructure))
            pCollect->SetEditedLabelScript(nScript);
    }

private:
    // Asks for the edited label only while editing is under way; otherwise null, which
    // GetLabelScript reports as kScriptNormal.
    static CCDTextIF* EditedLabelOf(CDrawableObj* pStructure)
    {
        CCDCollect* pCollect = StructureOf(pStructure);
        return pCollect != nullptr && pCollect->IsEditingLabel() ? static_cast<CCDTextIF*>(pCollect->GetEditedLabel())
                                                                 : nullptr;
    }
};

// Bound for the life of the program.
struct CBoundSites {
    CStructureCreateSite create;
    CStructureSelectSite select;
    CStructureLabelSite labels;
    CBoundSites()
    {
        SetCreateStructureSite(&create);
        SetSelectStructureSite(&select);
        SetChemLabelSite(&labels);
    }
    ~CBoundSites()
    {
        // The destructor body runs before the members are destroyed, so the pointers are cleared
        // while the sites still exist.
        SetCreateStructureSite(nullptr);
        SetSelectStructureSite(nullptr);
        SetChemLabelSite(nullptr);
    }
};
// Nothing refers to this object by name; its constructor does the work during static
// initialisation. The order against other source files is unspecified, so the setters must not
// depend on their initialisers.
const CBoundSites g_sites;

} // namespace chem_sites
