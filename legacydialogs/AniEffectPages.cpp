/*
 * Moves values between the controls of the effect pages and the option sheet's working record.
 * Each OnInitDialog shows the record in the controls, and the handlers for lost focus and radio
 * clicks write changes back at once, mostly through the sheet's EditOption. Sound rows, their
 * texts and their file names are tied together by one shared index. The pages use the sheet
 * without a null test, so they must be shown on a CAniOptionSheet.
 */
#include "legacydialogs/AniEffectPages.h"

#include <algorithm>
#include <memory>

#include "legacydialogs/AniOptionSheet.h"
#include "legacydialogs/VarnetApp.h"
#include "platform/base/Module.h"
#include "platform/base/Number.h"
#include "platform/base/Path.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/WinUser.h"

namespace ani_effect_pages {

// The first of 21 consecutive strings, 3309 to 3329, one for each sound row.
constexpr UINT kFirstSoundText = 3309;
// These are rows of the sound box; the kBlock values below are what ANISOUNDBLOCK::nKind holds. A
// file is kind 6 whichever row it came from.
constexpr int kSoundNone = 0, kSoundStop = 1;
constexpr int kBlockNone = 0, kBlockStop = 1, kBlockFile = 6;
// Length in characters of one name buffer given to Sorvel, its terminating zero included.
constexpr int kDirectionUnits = 256;
// A Sorvel that reports more directions than this is not believed.
constexpr int kMostReportedDirections = 65536;
constexpr int kSpinMaximum = 0x0FFFFFFF;
// Negative marks share the record's fields with real numbers. The value -1 means from the start in
// nStartPlay but on a click in nStopPlay, so the two sets must not be mixed.
constexpr int kFromStart = -1, kFromLast = -2, kOnClick = -1, kAfterSlide = -2;

// The order is binding: a row's index picks both its key here and its text. Row 6 is CLICK.WAV and
// shows string 3315, so inserting a key means shifting the strings and kSoundEntries with it.
const char16_t* const kSoundKeys[kSoundEntries] = {
    u"none",      u"stop prev",   u"EXPLODE.WAV",  u"SUCTION.WAV",  u"HAMMER.WAV", u"TYPE.WAV",  u"CLICK.WAV",
    u"VOLTAGE.WAV", u"CHIMES.WAV", u"WIND.WAV",    u"DRUMROLL.WAV", u"APPLAUSE.WAV", u"LASER.WAV", u"WHOOSH.WAV",
    u"ARROW.WAV", u"CASHREG.WAV", u"PUSH.WAV",     u"BREEZE.WAV",   u"COIN.WAV",   u"BOMB.WAV",  u"CAMERA.WAV",
};

// After-animation kinds by box entry; entries 0 and 1 dim to the box's colour.
constexpr int kAfterOfEntry[] = {1, 1, 0, 2, 3};
constexpr int kDim = 1;

using PFNGETSORVELDIRECTION = int (*)(int nEffect, WCHAR** ppNames, int* pCodes);

// A path too long for the block is cut to kSoundPathLength - 1 characters, which leaves room for
// the zero.
void CopyPath(const CString& str, WCHAR* pDest)
{
    const int n = std::min(str.GetLength(), kSoundPathLength - 1);
    std::copy_n(str.GetString(), n, pDest);
    pDest[n] = 0;
}

// The box entry that shows an after-animation kind; -1 for none.
int EntryOfAfter(int nAfter)
{
    // Reverses kAfterOfEntry, except that kind 1 always comes back as entry 0, the swatch, and not
    // as entry 1, which only opens the dialog.
    switch (nAfter) {
    case 0: return 2;
    case 1: return 0;
    case 2: return 3;
    case 3: return 4;
    default: return -1;
    }
}

} // namespace ani_effect_pages

CString SoundFilePath(int nEntry)
{
    // Entries 0 and 1 are no sound and stop, which have no file, so they give an empty string like
    // any entry out of range.
    if (nEntry < 2 || nEntry >= kSoundEntries)
        return CString();
    return lumora::ProgramFolder() + u"/MEDIA/" + ani_effect_pages::kSoundKeys[nEntry];
}

// Turns the block into a key and looks that up. A null block, another kind or a file outside the
// table ends at entry 0.
int SoundEntryOf(const ANISOUNDBLOCK* pSound)
{
    using namespace ani_effect_pages;
    CString strKey = u"none";
    if (pSound != nullptr && pSound->nKind == kBlockStop)
        strKey = u"stop prev";
    if (pSound != nullptr && pSound->nKind == kBlockFile) {
        // The search stops at the end of the array, so a path that fills it without a zero is
        // still read within bounds.
        const WCHAR* pEnd = std::find(pSound->szPath, pSound->szPath + kSoundPathLength, u'\0');
        const WCHAR* pName = pEnd;
        // Only the part after the last separator counts: a path ending in /MEDIA/Coin.wav gives
        // Coin.wav, which matches entry 18 whatever folder it lies in.
        while (pName > pSound->szPath && !lumora::IsPathSeparator(pName[-1]))
            --pName;
        strKey = CString(pName, static_cast<int>(pEnd - pName));
    }
    for (int i = 0; i < kSoundEntries; ++i)
        if (strKey.CompareNoCase(kSoundKeys[i]) == 0)
            return i;
    return kSoundNone;
}

// ---- Shared ------------------------------------------------------------------------------

CAniOptionPage::CAniOptionPage(UINT nIDTemplate) : CPropertyPage(nIDTemplate)
{
    m_hTemplateInstance = VarnetApp().m_hResourceInstance;
}

// Gives null when the page sits on another kind of sheet.
CAniOptionSheet* CAniOptionPage::GetOptionSheet() const { return dynamic_cast<CAniOptionSheet*>(GetSheet()); }

CString CAniOptionPage::LoadText(UINT nID) const { return LoadVarnetString(m_hTemplateInstance, nID); }

void CAniOptionPage::Enable(UINT nID, BOOL bEnable) { ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(nID)), bEnable); }

void CAniOptionPage::Check(UINT nID, BOOL bChecked)
{
    ::CheckDlgButton(m_hWnd, static_cast<int>(nID), bChecked ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CAniOptionPage::IsChecked(UINT nID) const { return ::IsDlgButtonChecked(m_hWnd, static_cast<int>(nID)) == BST_CHECKED; }

void CAniOptionPage::FillSounds(UINT nID)
{
    // Rows are appended in table order. The box must not sort, or its row numbers would no longer
    // be sound entries.
    for (int i = 0; i < kSoundEntries; ++i)
        ::SendDlgItemMessageW(m_hWnd, static_cast<int>(nID), CB_ADDSTRING, 0,
                              reinterpret_cast<LPARAM>(LoadText(ani_effect_pages::kFirstSoundText + static_cast<UINT>(i)).GetString()));
}

void CAniEffectPage::BindAfterBox()
{
    // Subclassing runs the box's PreSubclassWindow, which adds the rows and selects the first, so
    // it must come before the colour and selection are set below.
    m_afterBox.SubclassDlgItem(1302, this);
    const ANIOPTIONPARAM& record = GetOptionSheet()->GetWorkingCopy();
    // For the other kinds crDim is not taken over, and the box keeps its own starting colour.
    if (record.nAfter == ani_effect_pages::kDim)
        m_afterBox.SetCurrentColor(record.crDim);
    // An unknown kind gives -1, which clears the selection; OnAfterLeft then leaves the record
    // alone.
    m_afterBox.SetCurSel(ani_effect_pages::EntryOfAfter(record.nAfter));
}

void CAniEffectPage::OnAfterLeft()
{
    const int nEntry = m_afterBox.GetCurSel();
    if (nEntry < 0 || nEntry >= kAniComboEntries)
        return;
    const int nAfter = ani_effect_pages::kAfterOfEntry[nEntry];
    const COLORREF crColour = m_afterBox.GetCurrentColor();
    GetOptionSheet()->EditOption([&](ANIOPTIONPARAM& record) {
        record.nAfter = nAfter;
        if (nAfter == ani_effect_pages::kDim)
            record.crDim = crColour;
    });
    // Entries 0 and 1 both store kind 1, so the box goes back to the swatch and shows the colour
    // just stored.
    if (nAfter == ani_effect_pages::kDim)
        m_afterBox.SetCurSel(kAniComboColourEntry);
}

// ---- Object effect -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAniEffectObjectPage, CAniEffectPage)
    ON_CBN_KILLFOCUS(1304, OnDirectionLeft)
    ON_CBN_KILLFOCUS(1302, OnAfterLeft)
    ON_CBN_KILLFOCUS(1301, OnSoundLeft)
END_MESSAGE_MAP()

BOOL CAniEffectObjectPage::OnInitDialog()
{
    CAniEffectPage::OnInitDialog();
    for (UINT nID : {1101u, 1102u, 1303u, 1203u})
        Enable(nID, FALSE);
    const ANIOPTIONPARAM& record = GetOptionSheet()->GetWorkingCopy();
    // Fills the two direction vectors that the code below and OnDirectionLeft read, so it must run
    // before the box is filled.
    LoadDirections(record.nEffect);
    if (m_arrDirectionNames.empty()) {
        Enable(1304, FALSE);
    } else {
        // Row i of the box stands for index i in both vectors. If no code equals the record's
        // direction, nothing is selected and leaving the box changes nothing.
        for (size_t i = 0; i < m_arrDirectionNames.size(); ++i) {
            ::SendDlgItemMessageW(m_hWnd, 1304, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_arrDirectionNames[i].GetString()));
            if (m_arrDirectionCodes[i] == record.nDirection)
                ::SendDlgItemMessageW(m_hWnd, 1304, CB_SETCURSEL, i, 0);
        }
    }
    FillSounds(1301);
    ::SendDlgItemMessageW(m_hWnd, 1301, CB_SETCURSEL, static_cast<WPARAM>(SoundEntryOf(GetOptionSheet()->GetSoundBlock())), 0);
    BindAfterBox();
    return TRUE;
}

// The effect's directions from Sorvel beside this library: at most 64, each name within its
// buffer; without the library, its export or a believable count, none.
void CAniEffectObjectPage::LoadDirections(int nEffect)
{
    using namespace ani_effect_pages;
    HMODULE hSorvel = ::LoadLibrary((VarnetFolder() + u"/Sorvel.dll").GetString());
    if (hSorvel == nullptr)
        return;
    const auto pfnGet = reinterpret_cast<PFNGETSORVELDIRECTION>(::GetProcAddress(hSorvel, "GetSorvelDirection"));
    // The first call, with null arrays, only asks for the count; the second fills buffers made to
    // that size.
    const int nReported = pfnGet != nullptr ? pfnGet(nEffect, nullptr, nullptr) : 0;
    // The limit also bounds the memory: 65536 names of 256 characters are 16,777,216 characters.
    if (nReported > 0 && nReported <= kMostReportedDirections) {
        // Sorvel writes every direction it reported: the buffers hold them all.
        std::vector<WCHAR> arrText(size_t(nReported) * kDirectionUnits, u'\0');
        std::vector<WCHAR*> arrNames(static_cast<size_t>(nReported));
        std::vector<int> arrCodes(size_t(nReported), 0);
        // Each name gets its own stretch of the one text block; name 2 starts at character 512.
        for (int i = 0; i < nReported; ++i)
            arrNames[size_t(i)] = arrText.data() + size_t(i) * kDirectionUnits;
        pfnGet(nEffect, arrNames.data(), arrCodes.data());
        m_arrDirectionNames.clear();
        m_arrDirectionCodes.clear();
        // The list is cut to 64 only after the call, since the buffers had to suit the full count.
        // The names are copied into strings, so they outlive the buffers and the library.
        for (int i = 0; i < std::min(nReported, kMaxSorvelDirections); ++i) {
            WCHAR* pName = arrText.data() + size_t(i) * kDirectionUnits;
            // Ends a name that fills its whole buffer, which would otherwise run on into the next
            // one.
            pName[kDirectionUnits - 1] = 0;
            m_arrDirectionNames.push_back(CString(pName));
            m_arrDirectionCodes.push_back(arrCodes[size_t(i)]);
        }
    }
    ::FreeLibrary(hSorvel);
}

void CAniEffectObjectPage::OnDirectionLeft()
{
    // CB_GETCURSEL gives -1 when nothing is selected, hence the test for a negative row.
    const LRESULT nItem = ::SendDlgItemMessageW(m_hWnd, 1304, CB_GETCURSEL, 0, 0);
    if (nItem < 0 || size_t(nItem) >= m_arrDirectionCodes.size())
        return;
    const int nCode = m_arrDirectionCodes[size_t(nItem)];
    GetOptionSheet()->EditOption([&](ANIOPTIONPARAM& record) { record.nDirection = nCode; });
}

// The page writes the sheet's own sound block: a file, or no sound or stop, keeping the path.
void CAniEffectObjectPage::OnSoundLeft()
{
    using namespace ani_effect_pages;
    const LRESULT nItem = ::SendDlgItemMessageW(m_hWnd, 1301, CB_GETCURSEL, 0, 0);
    ANISOUNDBLOCK* pSound = GetOptionSheet()->GetSoundBlock();
    if (nItem < 0 || nItem >= kSoundEntries || pSound == nullptr)
        return;
    // Only the kind changes here.
    if (nItem == kSoundNone || nItem == kSoundStop) {
        pSound->nKind = nItem == kSoundNone ? kBlockNone : kBlockStop;
        return;
    }
    pSound->nKind = kBlockFile;
    CopyPath(SoundFilePath(static_cast<int>(nItem)), pSound->szPath);
}

// ---- Sound effect ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAniEffectAudioPage, CAniEffectPage)
    ON_CONTROL_RANGE(BN_CLICKED, 1601, 1603, OnStartClicked)
    ON_EN_KILLFOCUS(1201, OnStartLeft)
    ON_CONTROL_RANGE(BN_CLICKED, 1604, 1606, OnStopClicked)
    ON_EN_KILLFOCUS(1202, OnStopLeft)
    ON_CBN_KILLFOCUS(1302, OnAfterLeft)
END_MESSAGE_MAP()

BOOL CAniEffectAudioPage::OnInitDialog()
{
    using namespace ani_effect_pages;
    CAniEffectPage::OnInitDialog();
    for (UINT nID : {1301u, 1303u, 1203u})
        Enable(nID, FALSE);
    const ANIOPTIONPARAM& record = GetOptionSheet()->GetWorkingCopy();
    const int nStart = record.nStartPlay;
    Check(1601, nStart == kFromStart);
    Check(1602, nStart == kFromLast);
    // Any value but the two marks counts as a number, even another negative one: -3 checks 1603
    // and is shown as 0. Only the display is limited; the record keeps its value until a control
    // is used.
    Check(1603, nStart != kFromStart && nStart != kFromLast);
    Enable(1201, nStart != kFromStart && nStart != kFromLast);
    CString str;
    if (nStart != kFromStart && nStart != kFromLast) {
        str.Format(u"%d", std::max(nStart, 0));
        SetDlgItemText(1201, str);
    }
    const int nStop = record.nStopPlay;
    Check(1604, nStop == kOnClick);
    Check(1605, nStop == kAfterSlide);
    Check(1606, nStop != kOnClick && nStop != kAfterSlide);
    Enable(1202, nStop != kOnClick && nStop != kAfterSlide);
    if (nStop != kOnClick && nStop != kAfterSlide) {
        // Stopping counts from 1, so a stored 0 is shown as 1.
        str.Format(u"%d", std::max(nStop, 1));
        SetDlgItemText(1202, str);
    }
    BindAfterBox();
    ::SendDlgItemMessageW(m_hWnd, 1901, UDM_SETRANGE32, 0, kSpinMaximum);
    ::SendDlgItemMessageW(m_hWnd, 1902, UDM_SETRANGE32, 1, kSpinMaximum);
    return TRUE;
}

// Empty or non-numeric text reads as 0 and -5 is raised to 0, while 12abc reads as 12. The lower
// limit also keeps typed text from becoming one of the negative marks.
int CAniEffectAudioPage::ReadStart() const
{
    CString str;
    GetDlgItemText(1201, str);
    return std::max(_wtoi(str.GetString()), 0);
}

// As for the start but with a floor of 1, so an empty box reads as 1.
int CAniEffectAudioPage::ReadStop() const
{
    CString str;
    GetDlgItemText(1202, str);
    return std::max(_wtoi(str.GetString()), 1);
}

void CAniEffectAudioPage::OnStartClicked(UINT nID)
{
    using namespace ani_effect_pages;
    Enable(1201, nID == 1603);
    // 1601 stores -1 and 1602 stores -2, while 1603 takes whatever number the edit box holds at
    // that moment.
    const int nStart = nID == 1601 ? kFromStart : nID == 1602 ? kFromLast : ReadStart();
    GetOptionSheet()->EditOption([&](ANIOPTIONPARAM& record) { record.nStartPlay = nStart; });
}

// Stores the number and writes it back, so that text such as -5 is replaced by the 0 that was
// stored. If a radio click takes the focus away, this runs first and the click handler then stores
// its own choice.
void CAniEffectAudioPage::OnStartLeft()
{
    const int nStart = ReadStart();
    GetOptionSheet()->EditOption([&](ANIOPTIONPARAM& record) { record.nStartPlay = nStart; });
    CString str;
    str.Format(u"%d", nStart);
    SetDlgItemText(1201, str);
}

void CAniEffectAudioPage::OnStopClicked(UINT nID)
{
    using namespace ani_effect_pages;
    Enable(1202, nID == 1606);
    // 1604 stores -1, 1605 stores -2, and 1606 the number in the box, at least 1.
    const int nStop = nID == 1604 ? kOnClick : nID == 1605 ? kAfterSlide : ReadStop();
    GetOptionSheet()->EditOption([&](ANIOPTIONPARAM& record) { record.nStopPlay = nStop; });
}

void CAniEffectAudioPage::OnStopLeft()
{
    // Leaving the box empty stores 1 and shows it.
    const int nStop = ReadStop();
    GetOptionSheet()->EditOption([&](ANIOPTIONPARAM& record) { record.nStopPlay = nStop; });
    CString str;
    str.Format(u"%d", nStop);
    SetDlgItemText(1202, str);
}

// ---- Movie effect ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAniEffectVideoPage, CAniEffectPage)
    ON_CBN_KILLFOCUS(1301, OnSoundLeft)
    ON_CBN_KILLFOCUS(1302, OnAfterLeft)
END_MESSAGE_MAP()

BOOL CAniEffectVideoPage::OnInitDialog()
{
    CAniEffectPage::OnInitDialog();
    FillSounds(1301);
    ::SendDlgItemMessageW(m_hWnd, 1301, CB_SETCURSEL, 0, 0);
    Enable(1303, FALSE);
    Enable(1201, FALSE);
    BindAfterBox();
    return TRUE;
}

void CAniEffectVideoPage::OnSoundLeft()
{
    const LRESULT nItem = ::SendDlgItemMessageW(m_hWnd, 1301, CB_GETCURSEL, 0, 0);
    // Rows 0 and 1 are passed over, so leaving the box on its opening row does not disturb the
    // record's sound.
    if (nItem < 2 || nItem >= kSoundEntries)
        return;
    const CString strPath = SoundFilePath(static_cast<int>(nItem));
    GetOptionSheet()->EditOption([&](ANIOPTIONPARAM& record) {
        // The sound is written through the record's pointer, which may be null; then there is
        // nowhere to put it.
        if (record.pSound == nullptr)
            return;
        record.pSound->nKind = ani_effect_pages::kBlockFile;
        ani_effect_pages::CopyPath(strPath, record.pSound->szPath);
    });
}
