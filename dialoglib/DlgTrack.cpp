/*
 * Moves the sample count between the edit and m_nSampleNum, with the range check directly after
 * the transfer it applies to.
 */
#include "dialoglib/DlgTrack.h"

#include "platform/ui/DataExchange.h"

namespace dlg_track {

constexpr int kSampleEdit = 44050;
constexpr int kFewestSamples = 3;
constexpr int kMostSamples = 100000000;

} // namespace dlg_track

void CDlgTrack::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, dlg_track::kSampleEdit, m_nSampleNum);
    DDV_MinMaxInt(pDX, m_nSampleNum, dlg_track::kFewestSamples, dlg_track::kMostSamples);
}
