#pragma once
// The message server's answer: three lines, the show flag, "width,height", and the page's
// address; each may end with a carriage return before its line feed.

#include <string>
#include <string_view>

namespace halvex {

struct PopupReply {
    int nWidth = 0;
    int nHeight = 0;
    int nShow = 0;         // 1: show the page; any other value closes the popup unshown
    std::u16string strUrl;  // the page to show (possibly empty)
};

// False when the reply has fewer than two line feeds or a size that is not positive.
bool ParsePopupReply(std::string_view bytes, PopupReply& reply);

}  // namespace halvex
