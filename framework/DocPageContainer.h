#pragma once
// What the document data asks of the five page containers it owns: their kind, their page
// count, their record in the document stream (also in the form of older writers) and the page
// operations that turn an older document into the present layout. The page container class
// implements it.

#include "platform/base/WinTypes.h"

class CDocData;
class CDrawableObj;
class CEasyFile;

// The containers' kinds.
constexpr int kPageKindSlides = 1;
constexpr int kPageKindSlideMasters = 2;
constexpr int kPageKindNotesMasters = 3;
constexpr int kPageKindHandoutMasters = 4;
constexpr int kPageKindNotesPages = 5;
constexpr int kPageKindCount = 5;

class CDocPageContainer {
public:
    virtual ~CDocPageContainer() = default;

    // The container as the drawable object that the document data destroys and sends the
    // preview message to.
    virtual CDrawableObj* GetContainerDrawable() = 0;
    virtual int GetContainerKind() const = 0;
    virtual int GetPageCount() = 0;
    // The document data whose progress flag decides whether loading reports progress.
    virtual void SetDocData(CDocData* pDocData) = 0;
    // The document data the container belongs to, also while it is being read into data that
    // its document does not hold yet; null when the container cannot tell.
    virtual CDocData* GetDocData() const { return nullptr; }

    // The container's whole record at the stream position; the reader leaves the stream at
    // the record's end or throws CArchiveException.
    [[nodiscard]] virtual BOOL SaveToStream(CEasyFile* pFile) = 0;
    [[nodiscard]] virtual BOOL LoadFromStream(CEasyFile* pFile) = 0;
    // The record form of writer versions up to 0x07010101.
    [[nodiscard]] virtual BOOL LoadOldFromStream(CEasyFile* pFile) = 0;

    // A new document's pages of the container's kind, with their placeholders.
    virtual void InitNewContent() = 0;
    // Page operations of the older reader.
    virtual void ResetToDefaultPages() = 0;
    virtual void DeleteAllPages() = 0;
    virtual void InsertNotesPageFor(int nSlide) = 0;
    virtual void TakeOverFromMasters() = 0;
};
