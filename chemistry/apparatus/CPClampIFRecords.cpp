// The clamp's fields after the frame head, and its property sheet.

#include "chemistry/apparatus/CPClampIF.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Pg/PgSheetItems.h"
#include "framework/EasyFile.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/PageCommonEditDlg.h"
#include "platform/base/Exception.h"

namespace cp_clamp_records {

// Gauze flag, loop size, four reserved bytes, jaw and boss ratios.
constexpr UINT kFieldsSize = 28;
// The frame head must take the other 36 bytes. If either size changes, the build stops here,
// before saved fields can shift.
static_assert(kCPFrameHeadSize + kFieldsSize == 64);
constexpr UINT kIdsOutlinePage = 1324;
constexpr UINT kIdsBackgroundPage = 1327;
constexpr UINT kIdsGauze = 1335;
constexpr UINT kIdsClipPage = 1336;
constexpr UINT kIdsCustomSizePage = 1357;

// The finite test comes first because a NaN passes through std::clamp unchanged. With a default of
// 0.2, a stored 1.7 becomes 0.99, -3 becomes 0.01, and a NaN or an infinity becomes 0.2.
double HeldRatio(double d, double dDefault)
{
    return std::isfinite(d) ? std::clamp(d, 0.01, 0.99) : dDefault;
}

// The loop size page keeps its item while the sheet runs.
class CLoopSizePage : public CPageCommonEditDlg {
public:
    explicit CLoopSizePage(int* pLoopSize)
    {
        PgMillimetreItem(&m_item, kIdsGauze, pLoopSize);
        SetItems(&m_item, 1);
    }

private:
    EDIT_ITEM m_item;
};

} // namespace cp_clamp_records

void CCPClampIF::WriteClassFields(CEasyFile* pFile) const
{
    using namespace cp_clamp_records;
    // Each field is copied to its own offset because the doubles start at 12 and 20, where a plain
    // struct would normally pad them to 16 and 24. ReadClassFields uses the same offsets, so the
    // two must change together.
    BYTE fields[kFieldsSize] = {};
    memcpy(fields, &m_nGauzeFlag, 4);
    memcpy(fields + 4, &m_nGauzeLoopSize, 4);
    memcpy(fields + 8, &m_nReserved, 4);
    memcpy(fields + 12, &m_dJawRatio, 8);
    memcpy(fields + 20, &m_dBossRatio, 8);
    pFile->Write(fields, kFieldsSize);
}

// Ratios of a damaged record are held within the range a drag keeps them in.
void CCPClampIF::ReadClassFields(CEasyFile* pFile)
{
    using namespace cp_clamp_records;
    BYTE fields[kFieldsSize] = {};
    // A short read throws before any member is assigned, so the fields keep their earlier values.
    if (pFile->Read(fields, kFieldsSize) != kFieldsSize)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // The ratios are read into locals so that the members only receive values already held in
    // range.
    double dJaw = 0.0;
    double dBoss = 0.0;
    memcpy(&m_nGauzeFlag, fields, 4);
    memcpy(&m_nGauzeLoopSize, fields + 4, 4);
    memcpy(&m_nReserved, fields + 8, 4);
    memcpy(&dJaw, fields + 12, 8);
    memcpy(&dBoss, fields + 20, 8);
    m_dJawRatio = HeldRatio(dJaw, 0.647);
    m_dBossRatio = HeldRatio(dBoss, 0.2);
}

void CCPClampIF::AddSheetPages(CAttribSheetDlg& sheet, CPSheetPages& pages, int /*flagCopies*/[kCPFlagCopies])
{
    using namespace cp_clamp_records;
    AddLinePage(sheet, pages, &m_outlineStyle, kIdsOutlinePage);
    AddFillPage(sheet, pages, &m_backgroundFill, nullptr, kIdsBackgroundPage);
    AddLinePage(sheet, pages, &m_gauzeStyle, kIdsGauze);
    AddFillPage(sheet, pages, &m_clipFill, nullptr, kIdsClipPage);
}

void CCPClampIF::AddPagesAfterRotation(CAttribSheetDlg& sheet, CPSheetPages& pages, int /*flagCopies*/[kCPFlagCopies])
{
    using namespace cp_clamp_records;
    // The sheet is given a raw pointer, and moving the owner into pages leaves that address
    // unchanged. The list must therefore live as long as the sheet uses the page.
    auto pPage = std::make_unique<CLoopSizePage>(&m_nGauzeLoopSize);
    sheet.AddPage(pPage.get(), kAttribPageOther, IDD_PAGE_COMMON_EDIT, kIdsCustomSizePage, 0, 0u);
    pages.push_back(std::move(pPage));
}
