// The picture's sheet: its frame line, its length, width and transparency, its turn and the
// image's format. The sides are set from vertex 0, which stays.

#include "Pg/shapes/PgPictureIF.h"

#include <algorithm>
#include <cmath>

#include "Pg/PgRounding.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/LineStylePage.h"
#include "graphics/PageCommonEditDlg.h"
#include "graphics/PageRotateDlg.h"
#include "graphics/PictureRef.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Path.h"

namespace pg_picture_sheet {

constexpr UINT kIdsPicturePage = 33219;
constexpr UINT kIdsLength = 34010;
constexpr UINT kIdsWidth = 34012;
constexpr UINT kIdsTransparency = 33217;
constexpr UINT kIdsMillimetres = 1277;
constexpr UINT kIdsRotationPage = 1329;
constexpr UINT kIdsFormat = 34044;
constexpr int kHundredths = 100;
constexpr int kTenths = 10;
constexpr int kPerMille = 1000;
constexpr int kFullTurn = 36000;
constexpr int kMostOpaque = 255;

int SideHiMetric(POINT a, POINT b)
{
    return LengthToHiMetric(TruncToInt(std::fmin(PointDistance(a, b), 1e9)));
}

// Each coordinate a half added and cut toward zero.
POINT AddHalfTruncate(double x, double y)
{
    return POINT{PgClampCoordinate(TruncToInt(x + 0.5)), PgClampCoordinate(TruncToInt(y + 0.5))};
}

// From a along a -> b, at the ratio of the new length to the old; an old length of 0 keeps b.
POINT Stretched(POINT a, POINT b, int nNew, int nOld)
{
    if (nOld == 0 || nNew == nOld)
        return b;
    const double r = static_cast<double>(nNew) / nOld;
    return AddHalfTruncate(a.x + (b.x - a.x) * r, a.y + (b.y - a.y) * r);
}

// The extension with its dot, with any "%" doubled so the field shows it as it is.
CString FormatText(const CString& strPath)
{
    const int nDot = strPath.ReverseFind(u'.');
    const int nSlash = std::max(strPath.ReverseFind(u'\\'), strPath.ReverseFind(u'/'));
    CString strExtension = nDot > nSlash ? strPath.Mid(nDot) : CString();
    strExtension.Replace(u"%", u"%%");
    return strExtension;
}

} // namespace pg_picture_sheet

int CPgPictureIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace pg_picture_sheet;
    const POINT v0 = VertexPos(0);
    const int nOldLength = SideHiMetric(v0, VertexPos(3));
    const int nOldWidth = SideHiMetric(v0, VertexPos(1));
    int l = nOldLength;
    int w = nOldWidth;
    int t = GetTransparency() * kPerMille / kMostOpaque;
    int nAngle = GetRotation();
    int nNoValue = 0;
    const LineAttr savedLine = m_lineStyle;

    CString strUnit;
    strUnit.LoadString(kIdsMillimetres);
    EDIT_ITEM items[3];
    items[0].strCaption.LoadString(kIdsLength);
    items[0].pValue = &l;
    items[1].strCaption.LoadString(kIdsWidth);
    items[1].pValue = &w;
    for (int i = 0; i < 2; ++i) {
        items[i].strFormat = CString(u"%.2f ") + strUnit;
        items[i].nDivisor = kHundredths;
    }
    items[2].strCaption.LoadString(kIdsTransparency);
    items[2].strFormat = u"%.1f%%";
    items[2].nDivisor = kTenths;
    items[2].pValue = &t;
    EDIT_ITEM format;
    format.strCaption.LoadString(kIdsFormat);
    format.strFormat = FormatText(GetPictureFilePath());
    format.nDivisor = kHundredths;
    format.pValue = &nNoValue;

    CAttribSheetDlg sheet;
    CLineStylePage linePage;
    linePage.Attach(&m_lineStyle, nullptr, nullptr);
    CPageCommonEditDlg picturePage;
    picturePage.SetItems(items, 3);
    CPageRotateDlg rotatePage;
    rotatePage.Attach(&nAngle);
    CPageCommonReadOnlyEditDlg formatPage;
    formatPage.SetItems(&format, 1);
    sheet.AddPage(&linePage, kAttribPageLine, IDD_LINE_STYLE_PAGE, CString(), 0, CString());
    sheet.AddPage(&picturePage, kAttribPageOther, IDD_PAGE_COMMON_EDIT, kIdsPicturePage, 0, 0u);
    if (IsRotatable())
        sheet.AddPage(&rotatePage, kAttribPageOther, IDD_PAGE_ROTATE, kIdsRotationPage, 0, 0u);
    sheet.AddPage(&formatPage, kAttribPageOther, IDD_PAGE_COMMON_EDIT, kIdsFormat, 0, 0u);
    if (sheet.DoModal() != IDOK) {
        m_lineStyle = savedLine;
        return 0;
    }
    // Rounded to nearest, so that OK on an unchanged page gives t back.
    SetTransparency(static_cast<BYTE>(std::clamp((t * kMostOpaque + kPerMille / 2) / kPerMille, 0, kMostOpaque)));
    const LineAttr line = m_lineStyle;
    const SFillStyle fill = m_fillStyle;
    SetStyles(&line, &fill);
    const POINT v1 = Stretched(v0, VertexPos(1), w, nOldWidth);
    const POINT v3 = Stretched(v0, VertexPos(3), l, nOldLength);
    POINT mid{};
    MidpointRounded(&mid, v1, v3);
    SetVertexPos(1, v1);
    SetVertexPos(3, v3);
    SetVertexPos(2, AddHalfTruncate(v0.x + 2.0 * (mid.x - v0.x), v0.y + 2.0 * (mid.y - v0.y)));
    const int a = nAngle % kFullTurn;
    const int nTurn = (a < 0 ? a + kFullTurn : a) - GetRotation();
    // An unchanged turn is not applied again: it would round the corners once more.
    if (IsRotatable() && nTurn != 0)
        RotateBy(nTurn, m_ptRef.x, m_ptRef.y);
    RecomputeBoundRect();
    return 1;
}
