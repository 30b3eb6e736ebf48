/*
 * Builds the animation option sheet for one kind of object and holds the working record its pages
 * edit. The sheet owns a sound block that the record points to from construction on. SetOptionData
 * and GetOptionData copy records in and out, moving the sound's contents and never its pointer.
 */
#include "legacydialogs/AniOptionSheet.h"

#include "legacydialogs/VarnetApp.h"

namespace ani_option_sheet {

// Indexed by the sheet's kind; kinds 2 and 3 share a title.
constexpr UINT kTitles[] = {3300, 3301, 3302, 3302};
constexpr int kFreshCarried1 = 65535;
constexpr int kFreshCarried2 = 500;

} // namespace ani_option_sheet

CAniOptionSheet::CAniOptionSheet(int nKind, const WCHAR* pszCaption, CWnd* pParent, int nStartPage)
    : CPropertySheet(pszCaption, pParent, static_cast<UINT>(nStartPage < 0 ? 0 : nStartPage)), m_nKind(nKind),
      m_pSound(std::make_unique<ANISOUNDBLOCK>())
{
    m_psh.hInstance = VarnetApp().m_hResourceInstance;
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_record = FreshOptionRecord(m_pSound.get());
    // Kind 3 pairs the sound effect page with the movie setup page. An unknown kind adds no page.
    switch (nKind) {
    case 0: AddPage(&m_objectPage); AddPage(&m_timePage); break;
    case 1: AddPage(&m_audioPage); AddPage(&m_timePage); AddPage(&m_audioSetupPage); break;
    case 2: AddPage(&m_videoPage); AddPage(&m_timePage); AddPage(&m_videoSetupPage); break;
    case 3: AddPage(&m_audioPage); AddPage(&m_timePage); AddPage(&m_videoSetupPage); break;
    default: break;
    }
}

CAniOptionSheet::~CAniOptionSheet() = default;

ANIOPTIONPARAM CAniOptionSheet::FreshOptionRecord(ANISOUNDBLOCK* pSound)
{
    ANIOPTIONPARAM record{};
    record.pSound = pSound;
    record.nCarried1 = ani_option_sheet::kFreshCarried1;
    record.nCarried2 = ani_option_sheet::kFreshCarried2;
    return record;
}

void CAniOptionSheet::ExchangeOptionRecord(ANIOPTIONPARAM* pDest, const ANIOPTIONPARAM& source)
{
    // Kept across the assignment, which would otherwise leave both records pointing to the
    // source's block.
    ANISOUNDBLOCK* pOwnSound = pDest->pSound;
    *pDest = source;
    pDest->pSound = pOwnSound;
    // Without a block on either side, the destination's sound stays as it was.
    if (pOwnSound != nullptr && source.pSound != nullptr && pOwnSound != source.pSound)
        *pOwnSound = *source.pSound;
}

int CAniOptionSheet::SetOptionData(const ANIOPTIONPARAM* pRecord)
{
    if (pRecord == nullptr)
        return 0;
    ExchangeOptionRecord(&m_record, *pRecord);
    return 1;
}

// The caller's pSound is read before anything is copied, so it must be null or point to a block
// that can take the sound.
int CAniOptionSheet::GetOptionData(ANIOPTIONPARAM* pRecord) const
{
    if (pRecord == nullptr)
        return 0;
    ExchangeOptionRecord(pRecord, m_record);
    return 1;
}

BOOL CAniOptionSheet::OnInitDialog()
{
    const BOOL bResult = CPropertySheet::OnInitDialog();
    const bool bKnown = m_nKind >= 0 && m_nKind < static_cast<int>(std::size(ani_option_sheet::kTitles));
    // The loaded string is a temporary that lasts until SetTitle returns, so its pointer holds for
    // the call.
    SetTitle(bKnown ? LoadVarnetString(m_psh.hInstance, ani_option_sheet::kTitles[m_nKind]).GetString() : u"");
    return bResult;
}
