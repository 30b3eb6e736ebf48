/*
 * Lets the user choose among the added formats that the clipboard holds at that moment. DoModal
 * builds two parallel lists, names and formats, sends the names to the host and uses the index it
 * answers to pick the format.
 */
#include "platform/ui/PasteFormatDialog.h"

#include "platform/base/Resource.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/UiHost.h"

namespace paste_special {
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
} // namespace paste_special

void CPasteFormatDialog::AddFormat(UINT nFormat, UINT nIdsName)
{
    if (nFormat != 0)
        m_arrEntries.push_back(Entry{nFormat, nIdsName});
}

CString CPasteFormatDialog::NameOf(UINT nIdsName)
{
    int nLength = 0;
    const char16_t* pszText = LumoraFindString(nIdsName, &nLength);
    if (pszText == nullptr)
        return CString();
    CString strText(pszText, nLength);
    // "Text\nInserts plain text" gives "Text"; a string without a break is used whole.
    const int nBreak = strText.Find(u'\n');
    return nBreak >= 0 ? strText.Left(nBreak) : strText;
}

int CPasteFormatDialog::DoModal(HWND hWndOwner)
{
    using namespace paste_special;
    m_nSelectedFormat = 0;
    m_arrListedNames.clear();
    m_arrListedFormats.clear();
    CString strList;
    for (const Entry& entry : m_arrEntries) {
        if (!::IsClipboardFormatAvailable(entry.nFormat))
            continue;
        m_arrListedFormats.push_back(entry.nFormat);
        m_arrListedNames.push_back(NameOf(entry.nIdsName));
        // Counting names instead of testing strList for emptiness keeps the separators right when
        // a first name is empty, so line positions still match the indexes.
        if (m_arrListedNames.size() > 1)
            strList += u"\n";
        strList += m_arrListedNames.back();
    }
    if (m_arrListedFormats.empty())
        return kIdCancel;
    const CommonDialogAnswer answer =
        lumora::commdlg::Ask(u"PasteSpecial", lumora::commdlg::ResolveOwner(hWndOwner), CString(), strList);
    // An index past the list counts as a cancel, and the selected format stays 0.
    if (answer.nResult != kIdOk || answer.dwValue >= m_arrListedFormats.size())
        return kIdCancel;
    m_nSelectedFormat = m_arrListedFormats[answer.dwValue];
    return kIdOk;
}
