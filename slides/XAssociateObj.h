#pragma once
// An association ties one object of a page, named by its object id, to extra data of the page.
// The only kind is the hyperlink association, which carries an 8-bit link text. Associations
// are read and written with their page and journalled for undo; they are not document objects.

#include <memory>

#include "platform/base/WinTypes.h"

class CArchive;
class CDocumentSite;
class CEasyFile;

constexpr LONG kAssociationHyperlink = 1;
constexpr UINT kAssociationLinkBytes = 1024;

class CXAssociateObj {
public:
    virtual ~CXAssociateObj() = default;
    CXAssociateObj(const CXAssociateObj&) = delete;
    CXAssociateObj& operator=(const CXAssociateObj&) = delete;

    virtual LONG GetKind() const = 0;
    // The archive forms go through the archive's file, flushed first.
    [[nodiscard]] virtual BOOL LoadFromArchive(CArchive& ar);
    [[nodiscard]] virtual BOOL LoadFromStreamChecked(CEasyFile& file);
    virtual void SaveToArchive(CArchive& ar);
    [[nodiscard]] virtual BOOL SaveToStreamChecked(CEasyFile& file);
    // The record at the current position of the document's undo or redo journal; nothing
    // when the document has none.
    virtual void SaveUndoState(CDocumentSite* pDoc);
    virtual void SaveRedoState(CDocumentSite* pDoc);
    virtual void RestoreUndoState(CDocumentSite* pDoc);
    virtual void RestoreRedoState(CDocumentSite* pDoc);
    // The record itself. Load throws CArchiveException for damage.
    virtual void Save(CEasyFile& file) const;
    virtual void Load(CEasyFile& file);
    virtual BOOL IsEqual(const CXAssociateObj& other) const;
    virtual std::unique_ptr<CXAssociateObj> Clone() const = 0;

    LONG GetObjectId() const { return m_nObjectId; }
    void SetObjectId(LONG nId) { m_nObjectId = nId; }

protected:
    CXAssociateObj() = default;

    LONG m_nObjectId = -1;
};

class CXAssociateHyperlinkObj : public CXAssociateObj {
public:
    CXAssociateHyperlinkObj() = default;

    LONG GetKind() const override { return kAssociationHyperlink; }
    void Save(CEasyFile& file) const override;
    // A stored length of 1024 bytes or more does not fit the text: damage.
    void Load(CEasyFile& file) override;
    BOOL IsEqual(const CXAssociateObj& other) const override;
    std::unique_ptr<CXAssociateObj> Clone() const override;

    const char* GetLinkText() const { return m_szLink; }
    // Cut to 1023 bytes.
    void SetLinkText(const char* pszLink);

private:
    LONG m_nValue1 = 0;
    LONG m_nValue2 = 1;
    char m_szLink[kAssociationLinkBytes] = {};
};

// A new association of the kind, or null for a kind this program does not know.
std::unique_ptr<CXAssociateObj> CreateAssociation(LONG nKind);
