// The 3-D exports: a coordinate system's attribute block edited in the tree sheet with the
// axis, label and line pages, and a function surface either edited (its function page, its
// rotation-and-fill page, its line page) or made new on one of the four function pages. Both
// work on copies and write the caller's blocks only when the user's input was accepted.

#include <algorithm>
#include <cstring>
#include <memory>

#include "dialoglib/AttribExportSheet.h"
#include "dialoglib/Graph3DRecords.h"
#include "dialoglib/LocalResource.h"
#include "dialoglib/OrvaneExport.h"
#include "graph3d/Coordinate3D.h"
#include "graph3d/Fun3DDef.h"
#include "graph3d/Graphic3D.h"
#include "graph3d/Page3DCoordDlg.h"
#include "graph3d/PageFun3DDlg.h"
#include "graph3d/PagePropGraphic3DDlg.h"
#include "graphics/LineStylePage.h"
#include "graphics/MyPropertySheet.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/WinUser.h"

namespace graph3d_exports {

constexpr UINT kAxisTemplate = 13031;
constexpr UINT kLabelTemplate = 13032;
constexpr UINT kPropTemplate = 13033;
// By surface kind 1 to 4.
constexpr UINT kFunctionTemplates[5] = {0, 13027, 13029, 13028, 13030};
constexpr UINT kIdsAxesGroup = 5416;
constexpr UINT kIdsAxisLineCaptions[3] = {5086, 5417, 5418};
constexpr UINT kIdsTickLineCaptions[3] = {5419, 5420, 5421};
constexpr UINT kIdsBadExpression = 5422;
// The group of the edit sheet and the caption of the create sheet, both naming the surface.
constexpr UINT kIdsSurfaceGroup = 5960;
constexpr UINT kIdsNewSurfaceSheet = 5961;

// The pages edit every field but the frame, the origin offset and the reserved words, which
// stay the caller's.
Coord3DAttr MergeEditedCoordinate(const Coord3DAttr& original, const Coord3DAttr& edited)
{
    Coord3DAttr merged = original;
    std::copy(std::begin(edited.axisLine), std::end(edited.axisLine), merged.axisLine);
    std::copy(std::begin(edited.tickLine), std::end(edited.tickLine), merged.tickLine);
    std::copy(std::begin(edited.arrow), std::end(edited.arrow), merged.arrow);
    std::copy(std::begin(edited.options), std::end(edited.options), merged.options);
    std::copy(std::begin(edited.tickSpacing), std::end(edited.tickSpacing), merged.tickSpacing);
    merged.nTickLength = edited.nTickLength;
    std::copy(std::begin(edited.minorCount), std::end(edited.minorCount), merged.minorCount);
    std::copy(std::begin(edited.labelStep), std::end(edited.labelStep), merged.labelStep);
    for (int i = 0; i < 4; ++i)
        merged.names[i].chName = edited.names[i].chName;
    merged.nLabelSize = edited.nLabelSize;
    std::copy(std::begin(edited.percent), std::end(edited.percent), merged.percent);
    return merged;
}

// The pages of the coordinate sheet; they outlive the frame, whose sheet goes first.
struct CCoordinatePages {
    CPage3DCoordAxisDlg axis;
    CPage3DCoordLabelDlg label;
    CLineStylePage axisLines[3];
    CLineStylePage tickLines[3];
};

// The host object's frame and its centre: the frame's centre (halves towards zero) moved by
// the object's two offsets.
struct HostFrame {
    RECT rc;
    POINT ptCentre;
};

HostFrame ReadHostFrame(const BYTE* pObject)
{
    HostFrame frame{};
    int dx = 0, dy = 0;
    std::memcpy(&dx, pObject + kHost3DObjectOffsetX, sizeof dx);
    std::memcpy(&dy, pObject + kHost3DObjectOffsetY, sizeof dy);
    std::memcpy(&frame.rc, pObject + kHost3DObjectFrame, sizeof frame.rc);
    const long long cx = (static_cast<long long>(frame.rc.left) + frame.rc.right) / 2 + dx;
    const long long cy = (static_cast<long long>(frame.rc.top) + frame.rc.bottom) / 2 + dy;
    frame.ptCentre = {static_cast<LONG>(std::clamp<long long>(cx, INT32_MIN, INT32_MAX)),
                      static_cast<LONG>(std::clamp<long long>(cy, INT32_MIN, INT32_MAX))};
    return frame;
}

// The page's compute step on the host's frame; its new definition goes into the caller's block.
BOOL ComputeInto(CPageFun3DDlg& page, const HostFrame& frame, KRVDS_3D_SURFACE_DEF* pDef)
{
    if (!page.AreEntriesValid() ||
        !page.ApplyDefinition(frame.rc.left, frame.rc.top, frame.rc.right, frame.rc.bottom, frame.ptCentre.x,
                              frame.ptCentre.y))
        return FALSE;
    SurfaceBlockFromDef(page.GetFunction(), pDef);
    return TRUE;
}

void ShowBadExpression()
{
    CString str;
    str.LoadString(kIdsBadExpression);
    AfxMessageBox(str, MB_OK);
}

// The surface of the caller's blocks, in a coordinate system of the host's frame.
CGraphic3D* MakeEditedSurface(CCoordinate3D& coordinate, const Fun3DDef& def, const Graphic3DAttr& attr,
                              const HostFrame& frame)
{
    coordinate.SetFrameRect(frame.rc);
    auto pSurface = std::make_unique<CGraphic3D>(nullptr);
    pSurface->SetAttributes(attr);
    pSurface->AllocateGrid();
    CString strIgnored;
    // A formula that does not compute leaves the surface empty; its page shows why.
    (void)pSurface->Compute(def, frame.rc.left, frame.rc.top, frame.rc.right, frame.rc.bottom, frame.ptCentre.x,
                            frame.ptCentre.y, &strIgnored);
    CGraphic3D* p = pSurface.release();
    coordinate.Add(p);
    return p;
}

int EditSurface(const KRVDS_3D_GRAPHIC_ATTR& record)
{
    const int nKind = record.pDef->nKind;
    // No function page could ever accept OK.
    if (nKind < kSurfaceZOfXY || nKind > kSurfaceParametric)
        return 0;
    Fun3DDef def;
    SurfaceDefFromBlock(*record.pDef, &def);
    const HostFrame frame = ReadHostFrame(record.pObject);
    CCoordinate3D coordinate(nullptr);
    CGraphic3D* pSurface = MakeEditedSurface(coordinate, def, *record.pAttr, frame);
    std::unique_ptr<CPageFun3DDlg> pFunction = CreateFun3DPageForKind(nKind);
    CPagePropGraphic3DDlg prop;
    CLineStylePage line;
    CAttribExportSheet sheet(record.dwEngineContext);
    pFunction->BindSurface(&coordinate, pSurface);
    sheet.AddPage(pFunction.get(), kAttribPageOther, kFunctionTemplates[nKind], 0, kIdsSurfaceGroup);
    (void)prop.BindSurface(pSurface, &coordinate);
    sheet.AddPage(&prop, kAttribPageOther, kPropTemplate, 0, kIdsSurfaceGroup);
    line.Attach(&pSurface->GetLineStyle(), nullptr, nullptr);
    sheet.AddPage(&line, kAttribPageOther, kOrvaneLinePageTemplate, 0, kIdsSurfaceGroup);
    for (;;) {
        if (sheet.Run() != 1)
            return 0;
        // The caller's definition changes only together with its attributes.
        auto pComputed = std::make_unique<KRVDS_3D_SURFACE_DEF>(*record.pDef);
        if (ComputeInto(*pFunction, frame, pComputed.get())) {
            Graphic3DAttr attr;
            pSurface->GetAttributes(&attr);
            // The host places the surface: its origin and the reserved words stay its own.
            attr.x = record.pAttr->x, attr.y = record.pAttr->y;
            attr.nReserved1 = record.pAttr->nReserved1, attr.nReserved2 = record.pAttr->nReserved2;
            attr.nReserved3 = record.pAttr->nReserved3;
            *record.pDef = *pComputed;
            *record.pAttr = attr;
            return 1;
        }
        ShowBadExpression();
    }
}

int CreateSurface(const KRVDS_3D_GRAPHIC_ATTR& record)
{
    const HostFrame frame = ReadHostFrame(record.pObject);
    CLocalResource resource;
    CCoordinate3D coordinate(nullptr);
    coordinate.SetFrameRect(frame.rc);
    CPageFunXY2ZDlg pageXY2Z;
    CPageFunXZ2YDlg pageXZ2Y;
    CPageFunYZ2XDlg pageYZ2X;
    CPageFunUV2XYZDlg pageUV2XYZ;
    CPageFun3DDlg* const arrPages[4] = {&pageXY2Z, &pageXZ2Y, &pageYZ2X, &pageUV2XYZ};
    CMyPropertySheet sheet(kIdsNewSurfaceSheet);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.m_psh.dwFlags &= ~PSH_HASHELP;
    for (CPageFun3DDlg* pPage : arrPages) {
        pPage->BindSurface(&coordinate, nullptr);
        pPage->m_dwFlags &= ~PSP_HASHELP;
        sheet.AddPage(pPage);
    }
    for (;;) {
        if (sheet.DoModal() != IDOK)
            return 0;
        // The sheet keeps the page that was active as the one it opens on again.
        const UINT nActive = std::min<UINT>(sheet.m_psh.nStartPage, 3);
        if (ComputeInto(*arrPages[nActive], frame, record.pDef))
            return 1;
        ShowBadExpression();
    }
}

} // namespace graph3d_exports

using namespace graph3d_exports;

KRVDLG_EXPORT int KRVDLGGet3DCoordAttr(KRVDS_3D_COORD_ATTR* pRecord)
{
    if (pRecord == nullptr || pRecord->pAttr == nullptr)
        return 0;
    const Coord3DAttr original = *pRecord->pAttr;
    CCoordinate3D coordinate(nullptr);
    coordinate.SetAttributes(original);
    auto pPages = std::make_unique<CCoordinatePages>();
    CAttribExportSheet sheet(pRecord->dwEngineContext);
    pPages->axis.BindCoordinate(&coordinate);
    sheet.AddPage(&pPages->axis, kAttribPageOther, kAxisTemplate, 0, kIdsAxesGroup);
    pPages->label.SetCoordinate(&coordinate);
    sheet.AddPage(&pPages->label, kAttribPageOther, kLabelTemplate, 0, kIdsAxesGroup);
    for (int a = 0; a < 3; ++a) {
        pPages->axisLines[a].Attach(coordinate.GetAxisLine(a), nullptr, coordinate.GetAxisArrow(a));
        sheet.AddPage(&pPages->axisLines[a], kAttribPageOther, kOrvaneLinePageTemplate, kIdsAxisLineCaptions[a],
                      kIdsAxesGroup);
    }
    for (int a = 0; a < 3; ++a) {
        pPages->tickLines[a].Attach(coordinate.GetTickLine(a), nullptr, nullptr);
        sheet.AddPage(&pPages->tickLines[a], kAttribPageOther, kOrvaneLinePageTemplate, kIdsTickLineCaptions[a],
                      kIdsAxesGroup);
    }
    if (sheet.Run() != 1)
        return 0;
    Coord3DAttr edited;
    coordinate.GetAttributes(&edited);
    *pRecord->pAttr = MergeEditedCoordinate(original, edited);
    return 1;
}

KRVDLG_EXPORT int KRVDLGGet3DGraphicAttr(KRVDS_3D_GRAPHIC_ATTR* pRecord)
{
    if (pRecord == nullptr || pRecord->pObject == nullptr || pRecord->pAttr == nullptr || pRecord->pDef == nullptr)
        return 0;
    return pRecord->nCreate == 0 ? EditSurface(*pRecord) : CreateSurface(*pRecord);
}
