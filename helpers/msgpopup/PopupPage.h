#pragma once
// What the popup shows of a page: its text in runs, the links among them, and the page's close
// element "BtnClose" (by id or name). No browser is at hand, so the page's markup is read for
// its text only: scripts, styles and comments are dropped, block elements and <br> break lines,
// character references are resolved.

#include <string>
#include <string_view>
#include <vector>

namespace halvex {

struct PageRun {
    std::u16string strText;
    std::u16string strLink;  // the run is a link to this address when not empty
    bool bBreakBefore = false;
};

struct PopupPage {
    std::vector<PageRun> arrRuns;
    bool bHasClose = false;
    std::u16string strCloseText;  // the close element's own text (may be empty)
};

// Pages are read up to this size; the rest is left unread.
inline constexpr size_t kMaxPageBytes = 64 * 1024;
inline constexpr size_t kMaxPageRuns = 2000;

PopupPage ReadPopupPage(std::string_view html);

}  // namespace halvex
