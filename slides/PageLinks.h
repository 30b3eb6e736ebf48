#pragma once
// What following a page's hyperlinks during the show needs of the running show: the show
// order with its position, the jumps to a slide, and the way targets outside the program are
// opened. Web and mail addresses go to the desktop as one argument; a local document opens
// only after the user agrees; programs and scripts never open.
//
// The show runner binds this to its order at start-up; without the runner the process's
// CPageLinkShowRecord reads the order the show preparation left and keeps the jumps it is asked
// for.

#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CPageLinkShowSite {
public:
    virtual ~CPageLinkShowSite() = default;
    virtual int GetOrderCount() = 0;
    virtual int GetPosition() = 0;
    // Moves the order's cursor there and shows that entry's slide, without searching.
    virtual void MoveToPosition(int nPosition) = 0;
    // Shows the slide, searching the order for it.
    virtual void JumpToSlide(int nSlide) = 0;
    // Hands an address or an agreed document to the desktop opener; FALSE when it could not.
    virtual BOOL OpenWithDesktop(const CString& strTarget);
    // Asks the user whether the document may be opened.
    virtual BOOL ConfirmOpenDocument(const CString& strPath);
};

// The show order as the preparation left it, and every jump asked for.
class CPageLinkShowRecord : public CPageLinkShowSite {
public:
    int GetOrderCount() override;
    int GetPosition() override;
    void MoveToPosition(int nPosition) override;
    void JumpToSlide(int nSlide) override;

    std::vector<int> m_arrJumpedSlides;
    std::vector<int> m_arrMovedPositions;
};

CPageLinkShowSite* GetPageLinkShowSite();
// Null goes back to the process's own record.
void SetPageLinkShowSite(CPageLinkShowSite* pSite);

// "要打开文档“%s”吗？"
constexpr UINT IDS_CONFIRM_OPEN_LINKED_DOCUMENT = 1799;
