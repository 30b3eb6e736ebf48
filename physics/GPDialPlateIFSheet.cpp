// The property sheet of a dial plate (outline, scale lines, background and its own page) or of
// a sound wave (outline and the wave gap).
#include "physics/GPDialPlateIF.h"

#include "graphics/AttribSheetDlg.h"
#include "graphics/PageCommonEditDlg.h"
#include "graphics/PropertyPageIds.h"
#include "physics/PageDialPlateDlg.h"

namespace gp_dial_sheet {

constexpr UINT kIdsOutline = 1324;
constexpr UINT kIdsScaleLines = 1326;
constexpr UINT kIdsBackground = 1327;
constexpr UINT kIdsOwnPage = 1331;
constexpr UINT kIdsSizePage = 1357;
constexpr UINT kIdsWaveGap = 1383;
constexpr UINT kIdsMillimetres = 1277;

CString DialSheetText(UINT nId)
{
    CString str;
    (void)str.LoadString(nId);
    return str;
}

} // namespace gp_dial_sheet

// Both branches hand the sheet pointers into this object, so the pages refer to the record and the
// styles themselves. The handle points and the bounding rectangle follow from the record and are
// recomputed whichever button closed the sheet.
int CGPDialPlateIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace gp_dial_sheet;
    CAttribSheetDlg sheet;
    CGPAttribPages pages;
    // The page objects and gapItem stand outside the branches because the sheet needs them in
    // DoModal, after the branch has ended.
    CPageCommonEditDlg gapPage;
    EDIT_ITEM gapItem;
    CPageDialPlateDlg ownPage;
    if (m_record.byKind == kDialKindWave) {
        pages.Add(&sheet, {{&m_outline, nullptr, nullptr}}, {kIdsOutline});
        gapItem.strCaption = DialSheetText(kIdsWaveGap);
        gapItem.strFormat = CString(u"%.2f ") + DialSheetText(kIdsMillimetres);
        // The gap is stored in 1/100 mm, so 300 with the divisor 100 reads as 3.00 in the field.
        gapItem.nDivisor = 100;
        gapItem.pValue = reinterpret_cast<int*>(&m_record.nWaveGap);
        gapPage.SetItems(&gapItem, 1);
        sheet.AddPage(&gapPage, kAttribPageOther, IDD_PAGE_COMMON_EDIT, kIdsSizePage, 0, 0u);
    } else {
        std::vector<GPAttribRecord> records;
        GetAttribRecords(&records);
        // The captions match the records by position and must follow the order of
        // GetAttribRecords.
        pages.Add(&sheet, records, {kIdsOutline, kIdsScaleLines, kIdsBackground});
        ownPage.Attach(&m_record);
        sheet.AddPage(&ownPage, kAttribPageOther, IDD_PAGE_DIAL_PLATE, kIdsOwnPage, 0, 0u);
    }
    const int nResult = sheet.DoModal() == IDOK ? 1 : 0;
    UpdateHandlePoints();
    RecomputeBoundRect();
    return nResult;
}
