#pragma once
// One page of a page container: a slide, a master, a notes page or the handout master. It owns
// the page's objects in z-order (index 0 at the bottom), its animation items in play order, the
// associations tied to its objects and the hyperlinks of whole objects, and carries the page's
// own settings: master index, colour scheme, own background, the design record of a master,
// the transition with the hidden flag, the page-group mark and title, and a page id that stays
// the same when pages are reordered.

#include <memory>
#include <vector>

#include "graphics/FillEffect.h"
#include "platform/base/WinTypes.h"
#include "slides/PageBuild.h"
#include "slides/PageRecords.h"
#include "slides/XAssociateObj.h"

class CDocData;
class CDrawableObj;
class CEasyFile;

// Stream flags of the page record.
constexpr DWORD kPageFlagHyperlinks = 0x10000000u;
constexpr DWORD kPageFlagPageId = 0x20000000u;

// The document's page ids: handed out one by one, and raised past every id a load meets, so
// that a new id never repeats a stored one.
class CPageIdCounter {
public:
    LONG Take() { return m_nNext++; }
    LONG Peek() const { return m_nNext; }
    void RaiseAbove(LONG nId)
    {
        if (nId >= m_nNext)
            m_nNext = nId + 1;
    }

private:
    LONG m_nNext = 0;
};

class CPageInfo {
public:
    CPageInfo();
    // Deletes the objects, the animation items, the associations, the background and the
    // design record.
    virtual ~CPageInfo();
    CPageInfo(const CPageInfo&) = delete;
    CPageInfo& operator=(const CPageInfo&) = delete;

    // The object list; operations compare object pointers.
    int GetObjectCount() const { return static_cast<int>(m_arrObjects.size()); }
    CDrawableObj* GetObjectAt(int nIndex) const;
    const std::vector<CDrawableObj*>& GetObjects() const { return m_arrObjects; }
    int FindObject(const CDrawableObj* pObject) const;
    // At the top unless present (FALSE then).
    BOOL AddObject(CDrawableObj* pObject);
    // Clamped into the list.
    void InsertObjectAt(int nIndex, CDrawableObj* pObject);
    // With its animation items, hyperlink entries and associations; the object is deleted.
    BOOL DeleteObject(CDrawableObj* pObject);
    // With its animation items and hyperlink entries; the caller owns the object afterwards.
    BOOL DetachObject(CDrawableObj* pObject);
    // Off the list alone: its items, hyperlinks and associations stay (a move in the z-order).
    BOOL DetachObjectKeepingReferences(CDrawableObj* pObject);
    void SendObjectToBack(CDrawableObj* pObject);
    void BringObjectToFront(CDrawableObj* pObject);
    BOOL MoveObjectOneStep(CDrawableObj* pObject, BOOL bBackward);
    // Takes every object off the list without deleting it; their items, hyperlinks and
    // associations go.
    void ClearAll();

    // Animation items; the page owns every item in its list.
    int GetAnimationItemCount() const { return static_cast<int>(m_arrBuilds.size()); }
    PageBuild* GetAnimationItem(int nIndex) const;
    const std::vector<PageBuild*>& GetAnimationItems() const { return m_arrBuilds; }
    int AddAnimationItem(PageBuild* pItem);
    int FindAnimationItem(const PageBuild* pItem) const;
    // Null deletes every item and answers -1.
    int RemoveAnimationItem(PageBuild* pItem);
    void InsertAnimationItemAt(int nIndex, PageBuild* pItem);
    // Off the list; the caller owns it.
    PageBuild* TakeAnimationItemAt(int nIndex);
    void CollectAnimationItems(const CDrawableObj* pObject, std::vector<PageBuild*>* pItems,
                               std::vector<int>* pIndexes) const;
    void RemapObjectIds(const std::vector<CDrawableObj*>& arrOld, const std::vector<CDrawableObj*>& arrNew);
    void RemapAssociationIds(const std::vector<CDrawableObj*>& arrOld, const std::vector<CDrawableObj*>& arrNew);

    // Hyperlinks of whole objects.
    int GetObjectHyperlinkCount() const { return static_cast<int>(m_arrHyperlinks.size()); }
    SXOBJECTHYPERLINK* FindObjectHyperlink(const CDrawableObj* pObject);
    void AddObjectHyperlink(const SXOBJECTHYPERLINK& link) { m_arrHyperlinks.push_back(link); }
    int RemoveObjectHyperlink(const CDrawableObj* pObject);
    // Replaces the entry of the same object id or appends one; the entry's index.
    int SetObjectHyperlink(const SXOBJECTHYPERLINK& link);
    int SetObjectHyperlinkText(LONG nObjectId, const WCHAR* pszCode);

    // Associations; the page owns every association in its list.
    int GetAssociationCount() const { return static_cast<int>(m_arrAssociations.size()); }
    CXAssociateObj* GetAssociation(int nIndex) const;
    int FindAssociation(const CXAssociateObj* pAssociation) const;
    CXAssociateObj* FindHyperlinkAssociation(const CDrawableObj* pObject) const;
    CDrawableObj* FindAssociatedObject(const CXAssociateObj* pAssociation) const;
    // Unless an equal one is present (FALSE then, and the association is dropped).
    BOOL AddAssociation(std::unique_ptr<CXAssociateObj> pAssociation);
    void InsertAssociationAt(int nIndex, std::unique_ptr<CXAssociateObj> pAssociation);
    std::unique_ptr<CXAssociateObj> TakeAssociationAt(int nIndex);
    // Null removes every association.
    void RemoveAssociation(const CXAssociateObj* pAssociation);

    // Settings.
    DWORD GetFlags() const { return m_dwFlags; }
    LONG GetMasterIndex() const { return m_nMasterIndex; }
    void SetMasterIndex(LONG nIndex) { m_nMasterIndex = nIndex; }
    const SXCOLORSCHEME& GetColorScheme() const { return m_colorScheme; }
    void SetColorScheme(const SXCOLORSCHEME& scheme) { m_colorScheme = scheme; }
    const SFillEffect* GetBackgroundFill() const { return m_pBackground.get(); }
    // Null deletes the page's own background.
    void SetBackgroundFill(const SFillEffect* pFill);
    const SXMASTERDESIGN* GetDesignRecord() const { return m_pDesign.get(); }
    SXMASTERDESIGN* GetDesignRecord() { return m_pDesign.get(); }
    // Null deletes the page's design record.
    void SetDesignRecord(const SXMASTERDESIGN* pDesign);
    SlideTransitionRecord& GetTransition() { return m_transition; }
    const SlideTransitionRecord& GetTransition() const { return m_transition; }
    BOOL IsHidden() const { return (m_transition.wFlags & kTransFlagHiddenSlide) != 0 ? TRUE : FALSE; }
    void SetHidden(BOOL bHidden);
    BOOL IsGroupStart() const { return m_byGroupStart != 0 ? TRUE : FALSE; }
    void SetGroupStart(BOOL bStart) { m_byGroupStart = bStart ? 1 : 0; }
    const WCHAR* GetGroupName() const { return m_szGroupTitle; }
    // At most 127 characters.
    void SetGroupName(const WCHAR* pszName);
    LONG GetPageId() const { return m_nPageId; }
    void SetPageId(LONG nId) { m_nPageId = nId; }
    void AssignNewPageId(CPageIdCounter& counter) { m_nPageId = counter.Take(); }

    // Stream forms (PageInfoStream.cpp). Readers throw CArchiveException for damage; the
    // document data resolves the embedded files of the background and the transition sound.
    void SaveToStream(CEasyFile* pFile, CDocData* pDocData);
    void LoadFromStream(CEasyFile* pFile, CDocData* pDocData);
    void SaveAnimationItems(CEasyFile* pFile) const;
    void LoadAnimationItems(CEasyFile* pFile);
    void SaveAssociations(CEasyFile* pFile) const;
    void LoadAssociations(CEasyFile* pFile);
    void SaveStateForUndo(CEasyFile* pFile, CDocData* pDocData) const;
    void LoadStateForUndo(CEasyFile* pFile, CDocData* pDocData);
    // Older writers' page: fills what the present page keeps and skips the rest.
    void LoadLegacy(CEasyFile* pFile, CDocData* pDocData);

private:
    void RemoveObjectReferences(const CDrawableObj* pObject, BOOL bAssociations);
    void SaveSettings(CEasyFile* pFile, CDocData* pDocData) const;
    void LoadSettings(CEasyFile* pFile, CDocData* pDocData, UINT nDesignBytes);

    std::vector<CDrawableObj*> m_arrObjects;   // owned: destroyed with the page
    DWORD m_dwFlags = 0;
    LONG m_nMasterIndex = -1;
    SXCOLORSCHEME m_colorScheme;
    std::unique_ptr<SFillEffect> m_pBackground;
    std::unique_ptr<SXMASTERDESIGN> m_pDesign;
    SlideTransitionRecord m_transition;
    std::vector<PageBuild*> m_arrBuilds;   // owned: deleted with the page
    std::vector<std::unique_ptr<CXAssociateObj>> m_arrAssociations;
    std::vector<SXOBJECTHYPERLINK> m_arrHyperlinks;
    BYTE m_byGroupStart = 0;
    WCHAR m_szGroupTitle[kGroupTitleUnits] = {};
    LONG m_nPageId = -1;
};
