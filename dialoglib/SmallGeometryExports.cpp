// The small geometry exports: the division of a segment, the points of a polyline (alone or
// with its line, point radius and rotation), the terminal counts of a circuit connection piece
// and the text and font of a mark, each with the program's own dialog.

#include <memory>
#include <vector>

#include "dialoglib/AttribExportSheet.h"
#include "dialoglib/LocalResource.h"
#include "dialoglib/OrvaneExport.h"
#include "dialoglib/PolylinePointPage.h"
#include "dialoglib/SmallGeometryRecords.h"
#include "graphics/LineAttr.h"
#include "graphics/LineAttrDlg.h"
#include "graphics/PageCommonEditDlg.h"
#include "graphics/PgRotateDlg.h"
#include "graphics/SmallObjectDialogs.h"
#include "physics/LinkObjectDlg.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinUser.h"

namespace small_geometry_exports {

constexpr UINT kIdsPolylineSheet = 5260;
constexpr UINT kIdsLineAttrCaption = 5031;
constexpr UINT kIdsPointRadius = 5120;
constexpr int kRadiusScale = 100;  // 1/100 mm shown in millimetres

// The polyline sheet: the point page, and with attributes the pages of the targets that exist.
// The line and the rotation go back on Cancel.
class CPolylineSheet {
public:
    // nCount is the number of points to start with and nCapacity the room for the result; they
    // differ when the caller's array is output only. The point page is added first and so leads
    // the tabs.
    CPolylineSheet(const DPOINT* pPoints, int nCount, int nCapacity) : m_points(nCapacity)
    {
        m_sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
        m_points.SetPoints(pPoints, nCount);
        m_sheet.AddPage(&m_points);
    }
    // The sheet holds the addresses of m_points and the other pages, so a copy would refer to
    // pages inside the object it was copied from.
    CPolylineSheet(const CPolylineSheet&) = delete;
    CPolylineSheet& operator=(const CPolylineSheet&) = delete;

    // Call this before Run and at most once: a second call would replace, and so destroy, pages
    // whose addresses the sheet already holds. The pages get the host's own pointers, which must
    // stay valid until Run returns.
    void AddAttributePages(const KRVDS_AG_MULTILINE_ATTR& record)
    {
        if (record.pLine != nullptr) {
            m_pLine = std::make_unique<CLineAttrDlg>(record.pLine, kIdsLineAttrCaption);
            m_sheet.AddPage(m_pLine.get());
        }
        if (record.pRadius != nullptr) {
            m_radiusItem.strCaption.LoadString(kIdsPointRadius);
            CString strUnit;
            strUnit.LoadString(kIdsMillimetreUnit);
            // With the divisor of 100 a stored radius of 250 reads as 2.50, followed by the unit
            // text.
            m_radiusItem.strFormat = CString(u"%.2f ") + strUnit;
            m_radiusItem.nDivisor = kRadiusScale;
            m_radiusItem.pValue = record.pRadius;
            m_pRadius = std::make_unique<CPageCommonEditDlg>();
            m_pRadius->SetItems(&m_radiusItem, 1);
            m_pRadius->m_strCaption = m_radiusItem.strCaption;
            m_sheet.AddPage(m_pRadius.get());
        }
        if (record.pRotation != nullptr) {
            m_pRotationTarget = record.pRotation;
            // The angle is saved before the page gets the pointer, because the rotation page
            // writes to the target while the user types.
            m_nRotationKept = *record.pRotation;
            m_pRotation = std::make_unique<CPgRotateDlg>(record.pRotation);
            m_sheet.AddPage(m_pRotation.get());
        }
    }
    // Anything but OK puts the rotation back: 4500 changed to 9000 becomes 4500 again. The points
    // need no such step, since they reach the caller's array only through CopyResult.
    BOOL Run()
    {
        if (m_sheet.DoModal() == IDOK)
            return TRUE;
        if (m_pRotationTarget != nullptr)
            *m_pRotationTarget = m_nRotationKept;
        return FALSE;
    }
    CPolylinePointPage& Points() { return m_points; }

private:
    CPropertySheet m_sheet{kIdsPolylineSheet};
    CPolylinePointPage m_points;
    std::unique_ptr<CLineAttrDlg> m_pLine;
    // Declared before m_pRadius, so the item whose address the radius page was given is destroyed
    // after that page.
    EDIT_ITEM m_radiusItem;
    std::unique_ptr<CPageCommonEditDlg> m_pRadius;
    std::unique_ptr<CPgRotateDlg> m_pRotation;
    // Stays null when no rotation page was added, which tells Run that there is nothing to
    // restore.
    int* m_pRotationTarget = nullptr;
    int m_nRotationKept = 0;
};

} // namespace small_geometry_exports

using namespace small_geometry_exports;

KRVDLG_EXPORT int KRVDLGGetPgDengFenXianduan(int* pnParts, int* pnIndex)
{
    if (pnParts == nullptr || pnIndex == nullptr)
        return 0;
    CLocalResource resource;
    return RunDivideSegmentDialog(pnParts, pnIndex);
}

// The incoming count is the room of the caller's array.
KRVDLG_EXPORT int KRVDLGGetPgAgMultiLineParam(DPOINT* pPoints, int* pnCount)
{
    if (pPoints == nullptr || pnCount == nullptr)
        return 0;
    CLocalResource resource;
    // The sheet starts without points because the array's present contents are not taken as input.
    CPolylineSheet sheet(nullptr, 0, *pnCount);
    if (!sheet.Run())
        return 0;
    *pnCount = -1;
    const int nCount = sheet.Points().CopyResult(pPoints);
    if (nCount == 0)
        return 0;
    *pnCount = nCount;
    return 1;
}

KRVDLG_EXPORT int KRVDLGGetPgAgMultiLineParamAttr(KRVDS_AG_MULTILINE_ATTR* pRecord, int nWithAttributes)
{
    if (pRecord == nullptr)
        return 0;
    // Must come before the sheet: AddAttributePages loads its caption and unit by id while the
    // library's resources are selected.
    CLocalResource resource;
    // nCount serves as both the points held and the room, so a list of 4 can be changed or
    // shortened but not grow to 5. Without an array the capacity is 0, and the attribute pages can
    // still be used.
    const int nCapacity = pRecord->pPoints != nullptr ? pRecord->nCount : 0;
    CPolylineSheet sheet(pRecord->pPoints, nCapacity, nCapacity);
    if (nWithAttributes != 0)
        sheet.AddAttributePages(*pRecord);
    if (!sheet.Run())
        return 0;
    if (pRecord->pPoints != nullptr) {
        // A result of 0 leaves the record's points and nCount as they were. The call still answers
        // 1, since the attribute pages may have changed their values.
        if (const int nCount = sheet.Points().CopyResult(pRecord->pPoints); nCount > 0)
            pRecord->nCount = nCount;
    }
    return 1;
}

KRVDLG_EXPORT int KRVDLGGetGPLinkObjectNum(int* pnLeft, int* pnRight)
{
    if (pnLeft == nullptr || pnRight == nullptr)
        return 0;
    CLocalResource resource;
    return AskCircuitTerminalCounts(pnLeft, pnRight);
}

KRVDLG_EXPORT int KRVDLGGetPgMarkParam(KRVDLG_PG_MARK_PARAM* pParam)
{
    if (pParam == nullptr)
        return 0;
    CLocalResource resource;
    // Only the label goes to the dialog; the reserved bytes of the record are not handed over.
    return EditMarkLabel(&pParam->label);
}
