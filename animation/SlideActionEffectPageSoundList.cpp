// The sound list of the "效果" pages: fixed entries, the files added while the page is open,
// and the effect's sound setting kept in step with the chosen entry.

#include "animation/SlideActionEffectPageEnhancements.h"

#include <algorithm>

#include "animation/EffectOptionsSheetSounds.h"
#include "animation/EffectOptionsSheetStrings.h"
#include "animation/SlideActionEffectPageIds.h"
#include "animation/SXBuild.h"
#include "framework/DocData.h"
#include "framework/UniqueFileArray.h"
#include "graphics/FileReference.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/WinApp.h"

namespace effect_sound_list {

// The kind a played file gets: bits 0 and 3 cleared, bits 1 and 2 set.
constexpr DWORD kFileKindClear = 0x9;
constexpr DWORD kFileKindSet = 0x6;
constexpr UINT kSoundFilePathUnits = 260;
constexpr LPCWSTR kSoundFileFilter = u"(*.WAV)|*.WAV||";

// The name of a path after its folder; both separators count.
CString FileNameOf(const CString& strPath)
{
    // ReverseFind gives -1 for a separator that is absent, so the larger result is the last
    // separator of either kind: "a\b/c.wav" has them at 1 and 3 and yields "c.wav".
    const int nSlash = std::max(strPath.ReverseFind(u'\\'), strPath.ReverseFind(u'/'));
    return nSlash >= 0 ? strPath.Mid(nSlash + 1) : strPath;
}

// Data of the fixed entry of action sound n (0..20).
INT_PTR ActionSoundData(int n) { return -static_cast<INT_PTR>(n) - 1; }

// Null when no document is active; callers treat that as having no stored files.
CUniqueFileArray* DocumentFileStore()
{
    CDocData* pDocData = GetActiveDocData();
    return pDocData != nullptr ? pDocData->GetUniqueFiles() : nullptr;
}

} // namespace effect_sound_list

// The edit and its spin are switched together so that the spin cannot change a disabled box.
void CSlideActionEffectPageEnhancements::EnableVolume(BOOL bEnable)
{
    EnableItem(IDC_EFFECT_VOLUME, bEnable);
    EnableItem(IDC_EFFECT_VOLUME_SPIN, bEnable);
}

// Rebuilds the list from nothing, which also drops the selection; callers select an entry again
// afterwards.
void CSlideActionEffectPageEnhancements::FillSoundList()
{
    using namespace effect_sound_list;
    m_soundList.ResetContent();
    for (UINT nId = IDS_ACTION_SOUND_FIRST; nId <= IDS_ACTION_SOUND_LAST; ++nId) {
        CString strName;
        strName.LoadString(nId);
        const int nEntry = m_soundList.AddString(strName);
        // Fixed entries carry negative data: sound 0 gets -1 and sound 1 gets -2, the same as
        // kSoundNoneData and kSoundStopData, and sound 20 gets -21.
        m_soundList.SetItemData(nEntry, static_cast<DWORD_PTR>(ActionSoundData(static_cast<int>(nId - IDS_ACTION_SOUND_FIRST))));
    }
    for (size_t i = 0; i < m_arrAddedSounds.size(); ++i) {
        const int nEntry = m_soundList.AddString(FileNameOf(m_arrAddedSounds[i].strPath));
        // Added files carry their index in m_arrAddedSounds, so that array may only grow at its
        // end while the list is in use.
        m_soundList.SetItemData(nEntry, static_cast<DWORD_PTR>(i));
    }
    CString strBrowse;
    strBrowse.LoadString(IDS_SOUND_BROWSE);
    const int nEntry = m_soundList.AddString(strBrowse);
    m_soundList.SetItemData(nEntry, static_cast<DWORD_PTR>(kSoundBrowseData));
}

INT_PTR CSlideActionEffectPageEnhancements::SoundEntryData(int nEntry) const
{
    // Item data is kept unsigned; the cast brings the negative values of the fixed entries back.
    return static_cast<INT_PTR>(m_soundList.GetItemData(nEntry));
}

void CSlideActionEffectPageEnhancements::SelectSoundEntryData(INT_PTR nData)
{
    for (int i = 0; i < m_soundList.GetCount(); ++i) {
        if (SoundEntryData(i) == nData) {
            m_soundList.SetCurSel(i);
            return;
        }
    }
    // Data that no entry carries clears the selection rather than leaving an old one.
    m_soundList.SetCurSel(-1);
}

// Moves the list to what the build says and never writes the build, so it also serves to undo a
// selection.
void CSlideActionEffectPageEnhancements::SelectSoundFromSetting()
{
    using namespace effect_sound_list;
    const SoundSetting& sound = m_pBuild->effect.sound;
    const DWORD dwKind = sound.GetKind();
    EnableVolume(dwKind != kSoundNone && dwKind != kSoundStopAll);
    if (dwKind == kSoundNone || dwKind == kSoundStopAll) {
        SelectSoundEntryData(dwKind == kSoundNone ? kSoundNoneData : kSoundStopData);
        return;
    }
    // Below -1 the number is a negated action sound: -5 means sound 5, whose entry data is -6. 0
    // and upwards is an index in the document's file store.
    if (sound.nSound < -1) {
        const int n = -sound.nSound;
        if (n >= effect_sounds::kFirstBuiltInSoundFile && n < effect_sounds::kActionSoundCount)
            SelectSoundEntryData(ActionSoundData(n));
        else
            m_soundList.SetCurSel(-1);
        return;
    }
    CUniqueFileArray* pStore = DocumentFileStore();
    int nIndex = sound.nSound;
    const SUniqueFileInfo* pEntry = pStore != nullptr && nIndex >= 0 ? pStore->GetEntry(&nIndex) : nullptr;
    // When the index finds no entry, the store's first file is shown instead; with no file at all
    // the selection is cleared.
    if (pEntry == nullptr && pStore != nullptr) {
        nIndex = 0;
        pEntry = pStore->GetEntry(&nIndex);
    }
    if (pEntry == nullptr) {
        m_soundList.SetCurSel(-1);
        return;
    }
    // Passing the store index along spares a second copy of the file if the user picks this entry
    // later.
    AddSoundFileEntry(pEntry->szName, /*bApply=*/FALSE, nIndex);
}

void CSlideActionEffectPageEnhancements::AddSoundFile(const CString& strPath, BOOL bApply)
{
    AddSoundFileEntry(strPath, bApply, -1);
}

// Compares file names without folders and skips the fixed entries, whose data is negative.
int CSlideActionEffectPageEnhancements::FindAddedSoundEntry(const CString& strName) const
{
    for (int i = 0; i < m_soundList.GetCount(); ++i) {
        const INT_PTR nData = SoundEntryData(i);
        if (nData >= 0 && nData < static_cast<INT_PTR>(m_arrAddedSounds.size()) &&
            effect_sound_list::FileNameOf(m_arrAddedSounds[static_cast<size_t>(nData)].strPath) == strName)
            return i;
    }
    return -1;
}

// Searches the shown text of all entries, fixed ones included.
int CSlideActionEffectPageEnhancements::FindSoundEntryText(const CString& strText) const
{
    for (int i = 0; i < m_soundList.GetCount(); ++i) {
        CString strEntry;
        m_soundList.GetLBText(i, strEntry);
        if (strEntry == strText)
            return i;
    }
    return -1;
}

void CSlideActionEffectPageEnhancements::AddSoundFileEntry(const CString& strPath, BOOL bApply, int nStoreIndex)
{
    CString strName = effect_sound_list::FileNameOf(strPath);
    // A built-in sound's file takes the shown name of its entry, so the text search below finds
    // that entry and no file is added.
    if (const int n = effect_sounds::FindBuiltInSound(strName); n >= 0)
        strName.LoadString(IDS_ACTION_SOUND_FIRST + static_cast<UINT>(n));
    const int nSelected = m_soundList.GetCurSel();
    // The file is already the selected entry, so nothing is applied again, even with bApply.
    if (nSelected >= 0 && nSelected == FindAddedSoundEntry(strName))
        return;
    int nEntry = FindAddedSoundEntry(strName);
    // Files count as equal by name alone: a second "a.wav" from another folder selects the entry
    // that is there.
    if (nEntry < 0 && FindSoundEntryText(strName) < 0) {
        m_arrAddedSounds.push_back(AddedSound{strPath, nStoreIndex});
        FillSoundList();
        nEntry = FindAddedSoundEntry(strName);
    }
    if (nEntry < 0)
        nEntry = FindSoundEntryText(strName);
    if (nEntry >= 0)
        m_soundList.SetCurSel(nEntry);
    if (bApply)
        OnSoundChosen();
}

// Resets the setting first and then builds it up for the chosen entry, so nothing of the previous
// sound stays behind.
void CSlideActionEffectPageEnhancements::OnSoundChosen()
{
    using namespace effect_sound_list;
    const int nEntry = m_soundList.GetCurSel();
    // Handled before any write, because a cancelled dialog must leave the setting untouched.
    if (nEntry >= 0 && SoundEntryData(nEntry) == kSoundBrowseData) {
        BrowseSoundFile();
        return;
    }
    EnableVolume(FALSE);
    if (nEntry < 0)
        return;
    SoundSetting& sound = m_pBuild->effect.sound;
    sound.dwFlags &= ~kSoundKindMask;
    sound.nSound = 0;
    const INT_PTR nData = SoundEntryData(nEntry);
    if (nData == kSoundNoneData)
        return;
    if (nData == kSoundStopData) {
        sound.dwFlags |= kSoundStopAll;
        return;
    }
    EnableVolume(TRUE);
    // With the low four bits all set, 0xF becomes 0x6; bits above them are kept.
    sound.dwFlags = (sound.dwFlags & ~kFileKindClear) | kFileKindSet;
    if (nData < 0) {
        // Turns entry data into the stored number: sound 5 has data -6 and is stored as -5, which
        // SelectSoundFromSetting reads back.
        sound.nSound = static_cast<LONG>(nData + 1);
        return;
    }
    if (nData < static_cast<INT_PTR>(m_arrAddedSounds.size()))
        ApplyAddedSound(m_arrAddedSounds[static_cast<size_t>(nData)]);
}

// Expects OnSoundChosen to have set the file kind and enabled the volume already; the branches
// below only correct that where needed.
void CSlideActionEffectPageEnhancements::ApplyAddedSound(AddedSound& added)
{
    using namespace effect_sound_list;
    SoundSetting& sound = m_pBuild->effect.sound;
    const CString strName = FileNameOf(added.strPath);
    // A file named exactly like a fixed entry is stored as that entry, not as a document file.
    for (UINT nId = IDS_ACTION_SOUND_FIRST; nId <= IDS_ACTION_SOUND_LAST; ++nId) {
        CString strText;
        strText.LoadString(nId);
        if (strText != strName)
            continue;
        const int n = static_cast<int>(nId - IDS_ACTION_SOUND_FIRST);
        if (n == 0 || n == 1) {
            EnableVolume(FALSE);
            sound.dwFlags = (sound.dwFlags & ~kSoundKindMask) | (n == 0 ? kSoundNone : kSoundStopAll);
        } else {
            sound.nSound = -n;
        }
        return;
    }
    // The store index is remembered in the entry, so choosing the same file again does not add it
    // a second time. It stays -1 without a store or when AddFile sets no index.
    if (added.nStoreIndex < 0) {
        CUniqueFileArray* pStore = DocumentFileStore();
        int nIndex = -1;
        if (pStore != nullptr)
            pStore->AddFile(&nIndex, added.strPath, 1, /*bCreate=*/TRUE);
        added.nStoreIndex = nIndex;
    }
    if (added.nStoreIndex >= 0) {
        sound.nSound = added.nStoreIndex;
        return;
    }
    // A file that cannot be copied into the document plays nothing, and the list says so.
    sound.dwFlags &= ~kSoundKindMask;
    EnableVolume(FALSE);
    SelectSoundEntryData(kSoundNoneData);
}

void CSlideActionEffectPageEnhancements::BrowseSoundFile()
{
    using namespace effect_sound_list;
    CFileDialog dialog(/*bOpenFileDialog=*/TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kSoundFileFilter, AfxGetMainWnd());
    dialog.m_ofn.nMaxFile = kSoundFilePathUnits;
    if (dialog.DoModal() != IDOK) {
        // The setting stays as it was, and so does the entry that shows it.
        SelectSoundFromSetting();
        return;
    }
    // The browse entry is still selected here, so the early return for an already selected file
    // does not apply and the sound is stored.
    AddSoundFile(dialog.GetPathName(), /*bApply=*/TRUE);
}
