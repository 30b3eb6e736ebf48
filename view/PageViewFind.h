#pragma once
// The editing view's find and replace over the texts of one page container: the text frames,
// notes and texts on its pages, page by page in their list order. A match is selected in its
// text (the page switched and the match scrolled into view); a replacement goes through the
// text's own editing path so that it is one undo step, and replacing all is one undo group.
// Formulas are not searched.

#include <vector>

#include "platform/base/WinTypes.h"
#include "view/FindReplaceRequest.h"
#include "view/TextMatcher.h"

class CDrawableObj;
class CQLView;
class CRichTextObj;
class CTextEditObj;

class CPageViewFind {
public:
    // The request's state is written as the search goes; the view and container outlive it.
    CPageViewFind(CQLView& view, CRichTextObj& container, FINDREPLACEREQUEST& request);
    CPageViewFind(const CPageViewFind&) = delete;
    CPageViewFind& operator=(const CPageViewFind&) = delete;

    // Find: 1 when a match was selected. Replace: 1 when the selection was replaced or a
    // next match selected. Replace all: the count.
    int Run();

private:
    // One searchable text of the page container, in search order.
    struct SearchTarget {
        int nPage = 0;
        CDrawableObj* pObject = nullptr;   // what the selection tool selects
        CTextEditObj* pText = nullptr;
    };
    // A place to search from: a target and a character offset in it.
    struct SearchCursor {
        int nTarget = -1;
        int nOffset = 0;
    };

    static std::vector<SearchTarget> CollectTargets(CRichTextObj& container);
    // The searched characters of a text: all but its final paragraph mark.
    static int SearchLength(CTextEditObj* pText);
    static const WCHAR* SearchChars(CTextEditObj* pText);
    static int TextLength(const WCHAR* pszText);

    BOOL IsForward() const { return (m_request.nFlags & kFindForward) != 0; }
    int ReplacementLength() const { return TextLength(m_request.szReplace); }
    int FindTargetByObjectId(LONG nObjectId) const;
    // The target the view edits now, with its selection; -1 when no text is edited.
    int GetEditedTarget(int* pStart, int* pEnd) const;
    SearchCursor GetStartCursor() const;
    // The next match from the cursor in the search direction; FALSE at the end of the pages.
    BOOL FindFrom(SearchCursor cursor, int* pTarget, int* pStart) const;
    // Selects the match in its text; bScroll also brings it into view.
    void ShowMatch(int nTarget, int nStart, int nEnd, BOOL bScroll = TRUE);
    void WritePosition(FINDREPLACEPOSITION& pos, int nTarget, int nStart, int nEnd) const;
    int RunFind(SearchCursor cursor);

    // (PageViewFindReplace.cpp)
    BOOL IsSelected(int nTarget, int nStart, int nEnd) const;
    // Replaces the match the text has selected; FALSE when it did not change as asked.
    BOOL ReplaceShownMatch(int nTarget, int nStart, int nEnd);
    int RunReplace();
    int RunReplaceAll();

    CQLView& m_view;
    CRichTextObj& m_container;
    FINDREPLACEREQUEST& m_request;
    std::vector<SearchTarget> m_arrTargets;
    CTextMatcher m_matcher;
};
