#pragma once
// The clipboard form of whole pages ("LMR_SLIDE_PAGE" for slides, "LMR_MASTER_PAGE" for master
// pairs): the document tables block, an int32 page count, then each page in the container's
// transfer form, every slide followed by its notes page. Reading checks the whole payload
// before anything of the document changes; pasting then inserts the pages as one undo step.

#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"

class CDocTables;
class CPageInfo;
class CRichTextObj;

// The growth of the shared memory block the payload is written into.
constexpr UINT kSlidePayloadGrowBytes = 256 * 1024;

class CSlidePagePayload {
public:
    struct PAGE {
        std::unique_ptr<CPageInfo> pPage;
        // Slides only: the notes page with the slide's index.
        std::unique_ptr<CPageInfo> pNotes;
    };

    CSlidePagePayload();
    ~CSlidePagePayload();
    CSlidePagePayload(const CSlidePagePayload&) = delete;
    CSlidePagePayload& operator=(const CSlidePagePayload&) = delete;

    // The pages of the ascending list written into a moveable, shareable global block (with
    // the notes pages for slides); null when nothing could be written.
    [[nodiscard]] static HGLOBAL Write(CRichTextObj* pContainer, const std::vector<int>& arrPages);

    // Reads a payload for the container: every count and length is checked against the data
    // left, and every object must be one the program reads. FALSE for a damaged payload, with
    // nothing read kept and the document as it was.
    [[nodiscard]] BOOL Read(const BYTE* pData, size_t nSize, CRichTextObj* pContainer);
    int GetPageCount() const { return static_cast<int>(m_arrPages.size()); }

    // Inserts the pages read at nInsertAt, in one undo group holding one pasted-pages entry
    // (kind 28, code 267) with recording suspended for the inner steps. Each page loses its
    // group mark and title; a slide takes the notes page read with it and the master of the
    // slide before it (slide 0's at the front). The pages' table indexes are mapped onto this
    // document's tables. Returns the index of the last page pasted; -1 when nothing was.
    int Paste(CRichTextObj* pContainer, int nInsertAt);

private:
    void ReadPages(const BYTE* pData, size_t nSize, CRichTextObj* pContainer);
    void ImportTables();

    std::vector<PAGE> m_arrPages;
    std::unique_ptr<CDocTables> m_pTables;   // null: the payload came from this document
};
