#pragma once
// Ranges of text that carry a field record (hyperlinks, animation triggers). Ranges may nest;
// each follows text edits on its own. The list keeps links to the field records and never
// deletes them: the document's field table owns them.

#include "framework/NodeChain.h"
#include "framework/ObjectEx.h"
#include "platform/base/WinTypes.h"

class CArchive;
class CPtrArray;

struct LRObjectNode {
    LRObjectNode* pNext;
    LRObjectNode* pPrev;
    LONG nStart;
    LONG nLength;
    CObjectEx* pObject;   // a link to the field record
};

class CLRObjectList : public CObjectEx {
    DECLARE_DYNAMIC(CLRObjectList)

public:
    // Makes the empty field record that each loaded range reads itself into; the text engine
    // installs it at start-up.
    using FieldFactory = CObjectEx* (*)();
    static void SetFieldFactory(FieldFactory pfnCreate);

    explicit CLRObjectList(WORD wListId = 0) : m_wListId(wListId) {}
    ~CLRObjectList() override { RemoveAll(); }

    int GetCount() const { return m_chain.GetCount(); }
    WORD GetListId() const { return m_wListId; }
    LRObjectNode* GetHead() const { return m_chain.GetHead(); }

    BOOL AddRange(int nStart, int nLength, CObjectEx* pObject);
    // Adds every range node with start <= position < start + length; TRUE when any was added.
    BOOL CollectRangesAt(int nPosition, CPtrArray* pOut);
    void DeleteChars(int nPosition, int nCount);
    // Ranges starting at or after the position move; one that holds it grows. Text inserted
    // exactly at a range's start thus lies before that range.
    void InsertChars(int nPosition, int nDeleted, int nInserted);

    // Count form, WORD list id, per range int32 start, int32 length and the field's own record.
    // Ranges without a field record are left out of the form. Loading empties the list first;
    // a bad count, a missing factory or a field that fails to load gives FALSE.
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    // Empties the list; the field records stay alive.
    void RemoveAll() { m_chain.RemoveAll(); }
    void FreeExtra() { m_chain.Compact(); }

private:
    void DropLoadedFields();

    CNodeChain<LRObjectNode> m_chain;
    WORD m_wListId = 0;
};
