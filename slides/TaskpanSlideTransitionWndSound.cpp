// The sound part of the transition settings: the list of built-in sounds and user files, the
// choice by text or path, the file dialog behind "浏览..." and the sound of the record.

#include "slides/TaskpanSlideTransitionWnd.h"

#include <algorithm>

#include "framework/DocData.h"
#include "framework/UniqueFileArray.h"
#include "graphics/FileReference.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/WinApp.h"
#include "slides/ActionSounds.h"
#include "slides/SlidePanData.h"

namespace slide_transition_sound {

// Usage flag of a store entry that a slide refers to.
constexpr int kStoreEntryUsed = 1;

CString LoadText(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

// The part after the last folder separator.
CString FileNameOf(const CString& strPath)
{
    const int nSlash = std::max(strPath.ReverseFind(u'\\'), strPath.ReverseFind(u'/'));
    return nSlash >= 0 ? strPath.Mid(nSlash + 1) : strPath;
}

CUniqueFileArray* SoundStore()
{
    CDocData* pDocData = GetActiveDocData();
    return pDocData != nullptr ? pDocData->GetUniqueFiles() : nullptr;
}

// The built-in entry whose display text is strText, or -1.
int BuiltInOfText(const CString& strText)
{
    for (int k = 0; k < kActionSoundCount; ++k) {
        if (strText.CompareNoCase(LoadText(IDS_ACTION_SOUND_FIRST + static_cast<UINT>(k))) == 0)
            return k;
    }
    return -1;
}

} // namespace slide_transition_sound

void CTaskpanSlideTransitionWnd::FillSoundList()
{
    using namespace slide_transition_sound;
    if (m_comboSound.m_hWnd == nullptr)
        return;
    m_comboSound.ResetContent();
    for (int k = 0; k < kActionSoundCount; ++k) {
        const int nItem = m_comboSound.AddString(LoadText(IDS_ACTION_SOUND_FIRST + static_cast<UINT>(k)));
        m_comboSound.SetItemData(nItem, static_cast<DWORD_PTR>(static_cast<INT_PTR>(-(k + 1))));
    }
    for (int i = 0; i < static_cast<int>(m_arrUserSoundFiles.GetSize()); ++i) {
        const int nItem = m_comboSound.AddString(FileNameOf(m_arrUserSoundFiles[i]));
        m_comboSound.SetItemData(nItem, static_cast<DWORD_PTR>(static_cast<INT_PTR>(i)));
    }
    const int nBrowse = m_comboSound.AddString(LoadText(IDS_SOUND_BROWSE));
    m_comboSound.SetItemData(nBrowse, static_cast<DWORD_PTR>(static_cast<INT_PTR>(kSoundBrowseItemData)));
}

int CTaskpanSlideTransitionWnd::SoundItemData(int nItem) const
{
    return static_cast<int>(static_cast<INT_PTR>(m_comboSound.GetItemData(nItem)));
}

int CTaskpanSlideTransitionWnd::FindSoundItem(int nData) const
{
    for (int i = 0; i < m_comboSound.GetCount(); ++i) {
        if (SoundItemData(i) == nData)
            return i;
    }
    return -1;
}

void CTaskpanSlideTransitionWnd::LoadSound(const SlideTransitionRecord& transition)
{
    const DWORD dwKind = transition.dwSoundFlags & kTransSoundKindMask;
    if (dwKind == kTransSoundNone || dwKind == kTransSoundStopPrevious) {
        m_comboSound.SetCurSel(static_cast<int>(dwKind));
        return;
    }
    if (transition.nSoundFile < 0) {
        WCHAR szName[MAX_PATH];
        // An index the built-in list does not know shows as no sound.
        if (GetActionSoundName(szName, -transition.nSoundFile) == nullptr)
            m_comboSound.SetCurSel(0);
        else
            SelectSound(szName, /*bApply=*/FALSE);
        return;
    }
    CUniqueFileArray* pStore = slide_transition_sound::SoundStore();
    int nIndex = transition.nSoundFile;
    const SUniqueFileInfo* pEntry = pStore != nullptr ? pStore->GetEntry(&nIndex) : nullptr;
    if (pEntry == nullptr || pEntry->szName[0] == 0) {
        m_comboSound.SetCurSel(0);
        return;
    }
    SelectSound(pEntry->szName, /*bApply=*/FALSE);
}

void CTaskpanSlideTransitionWnd::SelectSound(const CString& strGiven, BOOL bApply)
{
    using namespace slide_transition_sound;
    if (m_comboSound.m_hWnd == nullptr)
        return;
    CString strText = strGiven;
    const int nBuiltIn = GetActionSoundIndex(FileNameOf(strText));
    if (nBuiltIn >= 0)
        strText = LoadText(IDS_ACTION_SOUND_FIRST + static_cast<UINT>(nBuiltIn));
    const int nCurrent = m_comboSound.GetCurSel();
    const int nCurrentData = nCurrent >= 0 ? SoundItemData(nCurrent) : -1;
    if (nCurrentData >= 0 && nCurrentData < m_arrUserSoundFiles.GetSize() && m_arrUserSoundFiles[nCurrentData] == strText)
        return;
    // A file picked again is applied like a new one, so the slide gets what the list shows.
    for (int i = 0; i < static_cast<int>(m_arrUserSoundFiles.GetSize()); ++i) {
        if (m_arrUserSoundFiles[i] == strText) {
            m_comboSound.SetCurSel(FindSoundItem(i));
            if (bApply)
                OnSoundChanged();
            return;
        }
    }
    int nFound = m_comboSound.FindStringExact(-1, FileNameOf(strText));
    // A file that happens to be named like the browse entry is a file, not a new browse.
    if (nFound >= 0 && SoundItemData(nFound) == kSoundBrowseItemData)
        nFound = -1;
    if (nFound < 0) {
        m_arrUserSoundFiles.Add(strText);
        FillSoundList();
        SelectSound(strText, bApply);
        return;
    }
    m_comboSound.SetCurSel(nFound);
    if (bApply)
        OnSoundChanged();
}

void CTaskpanSlideTransitionWnd::OnSoundChanged()
{
    const int nItem = m_comboSound.GetCurSel();
    if (nItem < 0 || nItem != m_comboSound.GetCount() - 1) {
        ApplySettings();
        return;
    }
    WCHAR szFile[MAX_PATH] = {};
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = AfxGetMainWnd() != nullptr ? AfxGetMainWnd()->GetSafeHwnd() : nullptr;
    ofn.lpstrFilter = u"(*.WAV)\0*.WAV\0";
    ofn.lpstrFile = szFile;
    ofn.nMaxFile = MAX_PATH;
    ofn.Flags = OFN_HIDEREADONLY;
    // Cancelled: nothing is sent, and "浏览..." stays selected.
    if (!GetOpenFileNameW(&ofn))
        return;
    SelectSound(szFile, /*bApply=*/TRUE);
}

BOOL CTaskpanSlideTransitionWnd::UserFileSound(int nFile, DWORD* pdwKind, LONG* pnIndex)
{
    using namespace slide_transition_sound;
    const CString& strFile = m_arrUserSoundFiles[nFile];
    const int nBuiltIn = BuiltInOfText(strFile);
    if (nBuiltIn >= 0) {
        *pdwKind = nBuiltIn == kActionSoundNone ? kTransSoundNone
                   : nBuiltIn == kActionSoundStopPrevious ? kTransSoundStopPrevious : kTransSoundPlay;
        *pnIndex = nBuiltIn >= kFirstActionSoundFile ? -nBuiltIn : 0;
        return TRUE;
    }
    CUniqueFileArray* pStore = SoundStore();
    if (pStore == nullptr)
        return FALSE;
    int nIndex = -1;
    pStore->AddFile(&nIndex, strFile, kStoreEntryUsed, /*bCreate=*/TRUE);
    if (nIndex < 0)
        return FALSE;
    *pdwKind = kTransSoundPlay;
    *pnIndex = nIndex;
    return TRUE;
}

void CTaskpanSlideTransitionWnd::BuildSound(SlideTransitionRecord* pRecord)
{
    pRecord->dwSoundFlags = 0;
    pRecord->nSoundFile = 0;
    const int nItem = m_comboSound.m_hWnd != nullptr ? m_comboSound.GetCurSel() : -1;
    if (nItem < 0)
        return;
    const int nData = SoundItemData(nItem);
    DWORD dwKind = kTransSoundNone;
    LONG nIndex = 0;
    // The slide's own sound stays while the list names none that can be stored: "浏览..." left
    // selected after a cancelled dialog, or a user file that cannot be read.
    const SlideTransitionRecord& shown = GetSlidePanData()->GetTransition();
    const DWORD dwShownKind = shown.dwSoundFlags & kTransSoundKindMask;
    const LONG nShownIndex = dwShownKind == kTransSoundPlay ? shown.nSoundFile : 0;
    if (nData == -1) {
        dwKind = kTransSoundNone;
    } else if (nData == -2) {
        dwKind = kTransSoundStopPrevious;
    } else if (nData == kSoundBrowseItemData) {
        dwKind = dwShownKind;
        nIndex = nShownIndex;
    } else if (nData < 0) {
        dwKind = kTransSoundPlay;
        nIndex = nData + 1;
    } else if (nData >= m_arrUserSoundFiles.GetSize() || !UserFileSound(nData, &dwKind, &nIndex)) {
        dwKind = dwShownKind;
        nIndex = nShownIndex;
    }
    pRecord->dwSoundFlags = dwKind | (m_bLoop ? kTransSoundLoop : 0);
    pRecord->nSoundFile = nIndex;
}
