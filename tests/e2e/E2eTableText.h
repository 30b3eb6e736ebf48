#pragma once
// The text of a table cell as the end-to-end tests compare it: its characters before the
// text's closing paragraph mark.

#include <string>

#include "table/TableCell.h"
#include "text/TextEditObj.h"

namespace e2e {

inline std::u16string CellTextOf(const CTableCell* pCell)
{
    const CTextEditObj* pText = pCell->GetText();
    std::u16string str;
    for (int i = 0; pText != nullptr && i < pText->GetLength(); ++i)
        str.push_back(pText->GetCharAt(i));
    if (!str.empty() && str.back() == u'\r')
        str.pop_back();
    return str;
}

} // namespace e2e
