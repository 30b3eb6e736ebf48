#pragma once
// A persistent object that belongs to a document: it knows its document, the object that
// contains it and its owner, keeps a copy of the message being sent to it, and defines the
// operations every document object shares (stream forms, undo entry points, lookup by id,
// display name, creation hook and the object message dispatch). Drawable objects and the
// non-drawable document objects derive from it.

#include "framework/CmdObject.h"
#include "platform/base/String.h"

class CEasyFile;
class CDocumentSite;
struct OBJCREATE;

// The kind GetClassTypeId and GetBaseTypeId answer for a plain document object.
constexpr int kClassTypeDocObject = 9997;
// The string the display name is made from ("对象").
constexpr UINT kIdsObjectName = 1853;

class CDocObject;

// The object's own copy of the request in progress; the pre-filter receives a pointer to it.
struct OBJECTMSG {
    CDocObject* pTarget = nullptr;
    UINT nMessage = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // Never written by the framework.
    DWORD dwExtra[3] = {0, 0, 0};
};

class CDocObject : public CCmdObject {
    DECLARE_DYNAMIC(CDocObject)

public:
    ~CDocObject() override = default;

    const AFX_OBJMSGMAP* GetMessageMap() const override;

    // The one way to send an object message: 1 when the pre-filter swallows it, otherwise
    // what OnObjectMessage answers. A nested send to the same object overwrites the record.
    LONG SendObjectMessage(UINT nMessage, WPARAM wParam, LPARAM lParam);

    [[nodiscard]] virtual BOOL LoadFromStream(CEasyFile* pFile);
    [[nodiscard]] virtual BOOL SaveToStream(CEasyFile* pFile);
    // The object's fields one by one (clipboard and length-prefixed page form).
    virtual void WriteState(CEasyFile* pFile);
    virtual void ReadState(CEasyFile* pFile, void* pContext);
    // The object's state into and out of the document's undo and redo journals.
    virtual void SaveUndoState(int nRecordKind);
    virtual void SaveRedoState(int nRecordKind);
    virtual void RestoreUndoState(int nRecordKind);
    virtual void RestoreRedoState(int nRecordKind);
    virtual CDocObject* FindObjectById(LONG nId);
    [[nodiscard]] virtual BOOL InsertObject(CDocObject* pObject);
    virtual void SetOwner(CDocObject* pOwner);
    // The kind callers test, and the kind whose behaviour the class extends.
    virtual int GetClassTypeId() const;
    virtual int GetBaseTypeId() const;
    // String 1853 of the current UI language, a blank and the object id.
    virtual void GetDisplayName(CString& strName) const;
    // 0 stops the creation.
    virtual BOOL OnPreCreate(OBJCREATE* pCreate);
    // Nonzero swallows the message: it reaches no handler.
    virtual BOOL PreFilterMessage(OBJECTMSG* pMsg);
    virtual LONG OnObjectMessage(UINT nMessage, WPARAM wParam, LPARAM lParam);
    virtual LONG DefObjectMessage(UINT nMessage, WPARAM wParam, LPARAM lParam);
    // Looks the message up in the map chain and calls the first entry that lists it; FALSE
    // (and *pResult untouched) when no map does.
    virtual BOOL DispatchObjectMessage(UINT nMessage, WPARAM wParam, LPARAM lParam, LONG* pResult);
    virtual int BeginElementDrawing(WPARAM wParam, LPARAM lParam, LPARAM lExtra);
    virtual int TrackElementDrawing(WPARAM wParam, LPARAM lParam, LPARAM lExtra);
    virtual int EndElementDrawing(WPARAM wParam, LPARAM lParam, LPARAM lExtra);

    // The topmost object of the parent chain; null when the object has no parent.
    CDocObject* GetRootParent() const;
    // The first link a derived class keeps: the active child of a drawable object, the
    // implementation of a geometry handle.
    void* GetLinkedObject() const { return m_pLinkedObject; }

    CDocumentSite* GetDocument() const { return m_pDocument; }
    void SetDocument(CDocumentSite* pDoc) { m_pDocument = pDoc; }
    CDocObject* GetParent() const { return m_pParent; }
    void SetParent(CDocObject* pParent) { m_pParent = pParent; }
    CDocObject* GetOwner() const { return m_pOwner; }
    const OBJECTMSG& GetLastMessage() const { return m_msg; }

protected:
    CDocObject() = default;
    static const AFX_OBJMSGMAP* GetThisObjectMessageMap();

    CDocumentSite* m_pDocument = nullptr;
    CDocObject* m_pParent = nullptr;
    CDocObject* m_pOwner = nullptr;
    OBJECTMSG m_msg;
    // Derived classes keep their first link here; see GetLinkedObject.
    void* m_pLinkedObject = nullptr;
};

// 1 when one of the first nCount characters is below U+0009 or in U+0012..U+001F.
BOOL ContainsControlChars(const WCHAR* pszText, int nCount);
