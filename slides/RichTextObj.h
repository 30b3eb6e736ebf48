#pragma once
// The page container: one of the five containers that hold a document's pages (slides, slide
// masters, notes masters, handout masters, notes pages). It frames its record in the document
// stream with its class id and length, so that a reader always finds the record's end, and the
// slide-masters container writes the preview block of the file.
//
// Pages hold their objects in z-order; the container owns them and destroys them with itself.
// FIXME: page records (design, transition, animation) are not held yet, and the stream record
// does not carry the pages: a container is written as one without pages, and a stored record's
// page data is skipped by its length.

#include <memory>
#include <vector>

#include "framework/DocPageContainer.h"
#include "framework/DrawableObj.h"

class CDocData;
class CEasyFile;

constexpr int kContainerSlides = kPageKindSlides;
constexpr int kContainerSlideMasters = kPageKindSlideMasters;
constexpr int kContainerNotesMasters = kPageKindNotesMasters;
constexpr int kContainerHandoutMasters = kPageKindHandoutMasters;
constexpr int kContainerNotesPages = kPageKindNotesPages;

// The default slide page, 254 x 190.5 mm, in document units (1/1024 inch).
constexpr int kDefaultPageWidth = 10240;
constexpr int kDefaultPageHeight = 7680;

// The bytes of the record head: class id and length.
constexpr UINT kRichTextRecordHead = 2 + 4;
constexpr UINT kRichTextZeroBlock = 64;
constexpr int kPreviewWidth = 144;
constexpr int kPreviewHeight = 108;
constexpr int kPreviewJpegQuality = 75;

class CRichTextObj : public CDrawableObj, public CDocPageContainer {
    DECLARE_DYNCREATE(CRichTextObj)
    DECLARE_OBJECT_MESSAGE_MAP()
    DECLARE_OBJECT_TYPEID(4000)

public:
    CRichTextObj() = default;
    // Destroys the objects of every page.
    ~CRichTextObj() override;

    // Takes the container kind of the creation record.
    BOOL OnPreCreate(OBJCREATE* pCreate) override;
    int GetKind() const { return m_nKind; }

    // CDocPageContainer
    CDrawableObj* GetContainerDrawable() override { return this; }
    int GetContainerKind() const override { return m_nKind; }
    void SetDocData(CDocData* pDocData) override { m_pDocData = pDocData; }

    int GetPageCount() override { return static_cast<int>(m_arrPages.size()); }
    // Inserts an empty page after nAfter (-1: at the front; past the end: appended) and
    // returns its index.
    int InsertEmptyPage(int nAfter);
    int GetCurPageIndex() const;
    void SetCurPageIndex(int nIndex) { m_nCurPage = nIndex; }
    // Into the page the object's page index names; a null object is TRUE without change, a
    // page that does not exist takes nothing (FALSE, the caller keeps the object).
    BOOL InsertObject(CDrawableObj* pObject);
    // FALSE when the object is on none of the pages; the caller owns it afterwards.
    BOOL RemoveChild(CDrawableObj* pObject);
    // This container for its own id, else the object with that id on any page, or null.
    CDrawableObj* FindObjectById(LONG nId);
    CDrawableObj* GetObjectAt(int nPage, int nIndex) const;
    BOOL ContainsObject(const CDrawableObj* pObject) const;

    // The whole record at the stream position: class id 4000, the length of what follows the
    // length field, 64 zero bytes and the content.
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;
    // Throws CArchiveException (badClass for another class id, endOfFile for a length beyond
    // the data) and leaves the stream at the record's end.
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    // The record form of writer versions up to 0x07010101.
    [[nodiscard]] BOOL LoadOldFromStream(CEasyFile* pFile) override;

    // Page operations of the older reader.
    void ResetToDefaultPages() override {}
    void DeleteAllPages() override {}
    void InsertNotesPageFor(int /*nSlide*/) override {}
    void TakeOverFromMasters() override {}

    // Message 2330: writes the preview block; returns the JPEG length.
    LONG OnWritePreview(LPARAM lParam);
    LONG OnTakeChild(LPARAM lParam);
    LONG OnContainsObject(WPARAM wParam);
    LONG OnGetPageRect(LPARAM lParam);
    LONG OnCurrentPage();
    LONG OnIsPageContainer() { return 1; }

protected:
    virtual void SaveContent(CEasyFile* pFile);
    virtual void LoadContent(CEasyFile* pFile, ULONGLONG nRecordEnd);

private:
    [[nodiscard]] BOOL LoadFramed(CEasyFile* pFile);
    BOOL IsProgressWanted() const;

    struct CPage {
        std::vector<CDrawableObj*> arrObjects;   // owned: destroyed with the container
    };

    int m_nKind = kPageKindSlides;
    std::vector<std::unique_ptr<CPage>> m_arrPages;
    int m_nCurPage = 0;
    CDocData* m_pDocData = nullptr;   // link: the document data owns the container
};
