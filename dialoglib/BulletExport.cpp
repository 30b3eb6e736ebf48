// The paragraph bullet export: the host's level and list in the bullets-and-numbering sheet,
// the kind the user chose and the edited record back on OK.

#include "dialoglib/BulletExportRecords.h"

#include "dialoglib/LocalResource.h"
#include "dialoglib/OrvaneExport.h"
#include "platform/base/Resource.h"
#include "textdialogs/BulletsAndNumSheet.h"

namespace bullet_export {

constexpr UINT kIdsBulletSheetCaption = 5180;

// Loads the record into the sheet as the kind asks; FALSE for a kind the sheet has no page for.
bool LoadRecord(CBulletsAndNumSheet& sheet, KRVDLG_GETPARABULLETATTR& record)
{
    sheet.SetListStyle(kBulletSheetMultiLevel, record.pList);
    sheet.SetSingleLevel(kBulletSheetNumber, record.pLevel);
    sheet.SetSingleLevel(kBulletSheetSymbol, record.pLevel);
    switch (record.nKind) {
    case kParaBulletMultiLevel:
        // The list-on word stays set whatever the user does later.
        record.pList->bOn = 1;
        sheet.SetListStyle(kBulletSheetMultiLevel, record.pList);
        return true;
    case kParaBulletNumber:
    case kParaBulletSymbol:
        record.pLevel->bOn = 1;
        sheet.SetSingleLevel(record.nKind, record.pLevel);
        return true;
    default:
        return false;
    }
}

// The active page's record back into the host's; FALSE for a page that has none.
bool StoreRecord(CBulletsAndNumSheet& sheet, KRVDLG_GETPARABULLETATTR& record)
{
    const int nPage = sheet.GetActivePageIndex();
    record.nKind = nPage;
    if (nPage == kBulletSheetSymbol || nPage == kBulletSheetNumber) {
        const LISTLEVEL host = *record.pLevel;
        sheet.GetSingleLevel(record.pLevel);
        KeepHostLevelFormat(host, *record.pLevel);
        return true;
    }
    if (nPage == kBulletSheetMultiLevel) {
        const LISTSTYLE host = *record.pList;
        sheet.GetListStyle(record.pList);
        KeepHostListFormats(host, *record.pList);
        return true;
    }
    return false;
}

} // namespace bullet_export

KRVDLG_EXPORT int KRVDLGGetParaBulletAttr(KRVDLG_GETPARABULLETATTR* pRecord)
{
    if (pRecord == nullptr || pRecord->pLevel == nullptr || pRecord->pList == nullptr)
        return 0;
    CLocalResource resource;
    CBulletsAndNumSheet sheet(nullptr, 0, kOrvaneBulletLayout);
    if (!bullet_export::LoadRecord(sheet, *pRecord))
        return 0;
    sheet.SetTitle(LoadText(bullet_export::kIdsBulletSheetCaption));
    if (sheet.DoModal() != IDOK)
        return 0;
    return bullet_export::StoreRecord(sheet, *pRecord) ? 1 : 0;
}
