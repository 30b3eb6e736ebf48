// The sheets of the structure, 3-D and small geometry exports as they open, saved headless as
// PNG pictures into the test root ("orvane-<name>.png"), then cancelled.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "dialoglib/ChemStructRecords.h"
#include "dialoglib/Graph3DRecords.h"
#include "dialoglib/SmallGeometryRecords.h"
#include "dialoglib/tests/ExportPictureScript.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"
#include "platform/gdi/FontTypes.h"

namespace struct_export_pictures_test {

// Fills one record for each export with plausible values and hands a callable that opens its
// dialog to the shared picture script, together with the name of the picture. Exports that take a
// single record pointer go through one template helper; those with other parameters are wrapped in
// lambdas. The records are locals of the tests and are passed by address, so they must outlive the
// picture call that uses them. The value checks at the ends show that a cancelled dialog leaves
// its record alone.
class StructExportPicturesTest : public OrvaneHeadlessTest {
protected:
    template <typename Record>
    std::function<int()> Over(const char* pszName, Record* pRecord)
    {
        // Looked up now, called later. A missing export gives -1, which differs from the 0 of a
        // cancelled dialog.
        auto pfn = Export<int (*)(Record*)>(pszName);
        return [pfn, pRecord] { return pfn != nullptr ? pfn(pRecord) : -1; };
    }
    void Picture(const std::string& strName, const std::function<int()>& show)
    {
        export_picture_script::SavePicture(Host(), strName, show);
    }
};

TEST_F(StructExportPicturesTest, EachStructureExportsDialogIsSaved)
{
    BONDATTRIBDATA bond{0xFF0000, 20, 60, 30, 40, 1, 1, 0, 0, 3, 2, 0};
    CDTEXTATTRIBDATA text{0x000000, 0xFFFFFF, 1, 16, 0, 0};
    CDPOINTATTRIBDATA point{1000, 2000, 50, 0};
    CDELLIPSEATTRIBDATA ellipse{0, 0, 2000, 1000, 4500, 1, 0};
    Picture("chembond", Over("KRVDLGGetChemBondProperty", &bond));
    Picture("chemtext", Over("KRVDLGGetChemTextProperty", &text));
    Picture("chempoint", Over("KRVDLGGetChemPointProperty", &point));
    Picture("chemellipse", Over("KRVDLGGetChemEllipseProperty", &ellipse));
    LineAttr lines[3]{};
    SFillStyle fills[2]{};
    LOGFONTW font{};
    font.lfHeight = 120;
    int crLabel = 0, n3D = 1;
    // Points at the bond, text, ellipse and point already used above and adds lines, fills and a
    // font, so one sheet covers them all.
    CDCOLLECTATTRIBDATA collect{&bond,     &text,     &ellipse,  &point, &lines[0], &lines[1], &lines[2],
                                &fills[0], &fills[1], &font,     &crLabel, &n3D,  0};
    Picture("cdcollect", Over("KRVDLGGetCDCollectProperty", &collect));
    EXPECT_EQ(bond.nLineWidth, 20);
}

TEST_F(StructExportPicturesTest, EachThreeDAndSmallGeometryExportsDialogIsSaved)
{
    Coord3DAttr coord;
    KRVDS_3D_COORD_ATTR coordAttr{0, &coord};
    Picture("3dcoord", Over("KRVDLGGet3DCoordAttr", &coordAttr));
    // Raw bytes in place of the host's object, zero except for the frame rectangle. That is copied
    // in with memcpy because a byte array promises neither the type nor the alignment of a RECT.
    BYTE object[640] = {};
    const RECT rc{0, 0, 4000, 4000};
    std::memcpy(object + kHost3DObjectFrame, &rc, sizeof rc);
    auto pDef = std::make_unique<KRVDS_3D_SURFACE_DEF>();
    // Clears the whole definition, so the single unit stored in szZ below is followed by a
    // terminator.
    std::memset(pDef.get(), 0, sizeof(KRVDS_3D_SURFACE_DEF));
    pDef->nKind = 1;
    pDef->szZ[0] = u'x';
    Graphic3DAttr attr;
    attr.nRows = attr.nColumns = 8;
    KRVDS_3D_GRAPHIC_ATTR surface{0, object, pDef.get(), &attr, 0};
    Picture("3dgraphic-edit", Over("KRVDLGGet3DGraphicAttr", &surface));
    // Nothing else in the record changes, so the two pictures differ by this flag alone.
    surface.nCreate = 1;
    Picture("3dgraphic-create", Over("KRVDLGGet3DGraphicAttr", &surface));

    int nParts = 3, nIndex = 1, nLeft = 3, nRight = 3;
    // Two int pointers do not fit the one-record helper, so this export and the similar ones below
    // are called through a lambda.
    Picture("dengfen", [&] { return Export<int (*)(int*, int*)>("KRVDLGGetPgDengFenXianduan")(&nParts, &nIndex); });
    Picture("linkobject", [&] { return Export<int (*)(int*, int*)>("KRVDLGGetGPLinkObjectNum")(&nLeft, &nRight); });
    DPOINT points[3] = {{0, 0}, {10, 5}, {20, 0}};
    int nCount = 3;
    Picture("multiline", [&] { return Export<int (*)(DPOINT*, int*)>("KRVDLGGetPgAgMultiLineParam")(points, &nCount); });
    LineAttr line{};
    int nRotation = 0, nRadius = 100;
    // A radius is given here, so the attribute sheet has its radius page too; a null pointer would
    // leave that page out.
    KRVDS_AG_MULTILINE_ATTR multiLine{points, 3, &line, &nRotation, &nRadius, 0};
    Picture("multilineattr", [&] {
        return Export<int (*)(KRVDS_AG_MULTILINE_ATTR*, int)>("KRVDLGGetPgAgMultiLineParamAttr")(&multiLine, 1);
    });
    KRVDLG_PG_MARK_PARAM mark{};
    mark.label.lf.lfHeight = -16;
    mark.label.szText[0] = u'H';
    mark.label.szSubscript[0] = u'2';
    Picture("mark", Over("KRVDLGGetPgMarkParam", &mark));
    EXPECT_EQ(nCount, 3);
}

} // namespace struct_export_pictures_test
