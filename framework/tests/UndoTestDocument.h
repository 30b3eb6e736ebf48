#pragma once
// A small document for the journal's tests: one page container of two pages holding test
// objects (a number and a text beside the common record), groups of them, the selection tool
// and the journal. The document's image (every page, every object in z-order, byte for byte)
// shows whether a replay brought it back exactly.

#include <memory>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DrawableObj.h"
#include "framework/ObjectEx.h"
#include "framework/UndoRedo.h"
#include "framework/UndoSite.h"
#include "platform/base/String.h"
#include "view/SelectTool.h"

class CEasyFile;

namespace undotest {

constexpr WORD kTestObjectTypeId = 60001;
constexpr WORD kTestGroupTypeId = 60002;
constexpr int kTestPageCount = 2;
constexpr int kSlidesKind = 1;
constexpr int kNotesKind = 5;

// A drawable object whose every state (any kind) is its common record, its number and its text.
class CUndoTestObject : public CDrawableObj {
    DECLARE_DYNCREATE(CUndoTestObject)
    DECLARE_OBJECT_TYPEID(kTestObjectTypeId)

public:
    LONG m_nValue = 0;
    CString m_strText;

    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    // Kind 3 (typing) writes its redo data itself before taking the old text back.
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    void WriteTestState(CEasyFile* pFile, BOOL bRedo);
    void ReadTestState(CEasyFile* pFile, int nRecordKind, BOOL bRedo);
};

// A group owns its children while it exists.
class CUndoTestGroup : public CDrawableObj {
    DECLARE_DYNCREATE(CUndoTestGroup)
    DECLARE_OBJECT_TYPEID(kTestGroupTypeId)

public:
    ~CUndoTestGroup() override;
    CDocObject* FindObjectById(LONG nId) override;
    std::vector<CDrawableObj*> m_arrChildren;   // owned while grouped
};

class CUndoTestContainer : public CDrawableObj, public CUndoPageContainer {
public:
    CUndoTestContainer();
    ~CUndoTestContainer() override;

    LONG OnObjectMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) override;
    CDocObject* FindObjectById(LONG nId) override;
    // A page-level state: the container's page titles.
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    // CUndoPageContainer
    CDocObject* GetContainerObject() override { return this; }
    int GetPageCount() override { return kTestPageCount; }
    int GetCurPageIndex() override { return m_nCurrentPage; }
    void RemoveChild(CDrawableObj* pObject) override;
    CDrawableObj* GroupObjects(CDrawableObj* const* ppObjects, int nCount, BOOL bNoUndo) override;
    void UngroupObject(CDrawableObj* pGroup, BOOL bNoUndo) override;
    void GetGroupChildIds(CDrawableObj* pGroup, CIntArray* pIds) override;
    BOOL MarkPlaceholderDeleted(int nKind) override;
    BOOL ClearPlaceholderDeleted(int nKind) override;
    void RestoreDetachedAnimations(int nPageIndex) override;
    void BringObjectToTop(CDrawableObj* pObject) override;
    void SendObjectToBottom(CDrawableObj* pObject) override;
    void MoveObjectOneLayer(CDrawableObj* pObject, BOOL bDown) override;
    int GetObjectLayer(CDrawableObj* pObject) override;
    void MoveObjectToLayer(CDrawableObj* pObject, int nLayer) override;

    std::vector<CDrawableObj*>& Page(int nPage) { return m_arrPages[static_cast<size_t>(nPage)]; }
    // Puts the object on its page at the top; the container owns it afterwards.
    void AddToPage(CDrawableObj* pObject);
    std::vector<BYTE> Image();

    int m_nCurrentPage = 0;
    UINT m_nPlaceholderDeleted = 0;
    CString m_strTitles[kTestPageCount];
    std::vector<LONG> m_arrAnimations[kTestPageCount];
    int m_nSetPageMessages = 0;

private:
    std::vector<CDrawableObj*>* PageOf(CDrawableObj* pObject);
    std::vector<CDrawableObj*> m_arrPages[kTestPageCount];   // owned
};

class CUndoTestDocument : public CQLDoc, public CUndoSite {
public:
    CUndoTestDocument();
    ~CUndoTestDocument() override;

    // CUndoSite
    CQLDoc* GetDocument() override { return this; }
    int GetCurrentKind() override { return m_nCurrentKind; }
    void SetCurrentKind(int nKind) override { m_nCurrentKind = nKind; }
    CUndoPageContainer* GetCurrentPageContainer() override { return Container(m_nCurrentKind); }
    CDocObject* FindObjectById(LONG nId) override;
    CSelectTool* GetSelectTool() override { return &m_tool; }
    void SetModifiedFlag() override { ++m_nModified; }
    int GetFocusOwner() override { return m_nFocusOwner; }
    void GetFocusSelection(int nOwner, CIntArray* pItems, int* pCurrent) override;
    void SetFocusSelection(int nOwner, const CIntArray* pItems, int nCurrent) override;

    CUndoTestContainer* Container(int nKind) { return nKind == kNotesKind ? &m_notes : &m_slides; }
    CUndoTestObject* NewObject(int nPage, LONG nValue);
    std::vector<BYTE> Image() { return m_slides.Image(); }

    // Recording operations, as the editing commands record them.
    CUndoTestObject* InsertObject(int nPage, LONG nValue);
    void ChangeValue(CUndoTestObject* pObject, LONG nValue);
    void ChangeValues(const std::vector<CUndoTestObject*>& arrObjects, LONG nDelta);
    void DeleteObject(CUndoTestObject* pObject);
    void TypeCharacter(CUndoTestObject* pObject, WCHAR ch);
    void Click();
    void ChangeZOrder(CUndoTestObject* pObject, WORD wCode);
    void SelectOnly(CUndoTestObject* pObject);

    CUndoTestContainer m_slides;
    CUndoTestContainer m_notes;
    CSelectTool m_tool;
    int m_nCurrentKind = kSlidesKind;
    int m_nModified = 0;
    int m_nFocusOwner = kFocusOwnerPage;
    std::vector<int> m_arrBrowseItems;
    int m_nBrowseCurrent = -1;
    std::unique_ptr<CUndoRedo> m_pJournal;
};

// Writes the int32 page index after BeginRecord, as every recording operation does.
void WritePageIndex(CUndoRedo* pJournal, int nPage);
void WriteInt(CEasyFile* pFile, LONG nValue);

} // namespace undotest
