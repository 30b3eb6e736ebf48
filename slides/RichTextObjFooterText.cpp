// The footer text of a master container.

#include <algorithm>
#include <iterator>

#include "slides/RichTextObj.h"

void CRichTextObj::SetFooterText(const WCHAR* pszText)
{
    std::fill(std::begin(m_szSecondText), std::end(m_szSecondText), u'\0');
    for (int i = 0; pszText != nullptr && i < kContainerTextUnits - 1 && pszText[i] != u'\0'; ++i)
        m_szSecondText[i] = pszText[i];
}
