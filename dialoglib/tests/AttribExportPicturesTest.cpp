// Every attribute export's sheet as it opens, saved headless as a PNG picture (into the test
// root), then cancelled: each opens, paints and gives its host's records back untouched.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialoglib/AgAttrRecords.h"
#include "dialoglib/AgParamRecords.h"
#include "dialoglib/GPAttrRecords.h"
#include "dialoglib/PgAttrRecords.h"
#include "dialoglib/tests/ExportPictureScript.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"
#include "graphics/QLArrow.h"
#include "platform/ui/WindowRender.h"

namespace attrib_export_pictures_test {

// Enough of every kind of host record for any export.
struct CHostRecords {
    LineAttr lines[2]{};
    // Six, because the two-segment line takes a separate arrow for each of its six pointers.
    QLArrow arrows[6]{};
    SFillStyle fill{};
    SFillBorder border{};
    int nRotation = 4500, nWidth = 1000, nLength = 2000, nSide = 1500, nAngle = 6000, nFlags = 1, nMode = 2;
    int nTransparency = 500;
    // A WORD and not an int, since the four-point curve's record points to a WORD.
    WORD wMiddle = 500;
    POINT curve[4] = {{0, 0}, {100, 300}, {300, 300}, {400, 0}};
};

// Over binds a record to an export without calling it, and Picture has the script make the call
// and save the sheet. The host records live in the fixture, so pointers to them stay valid while
// any sheet of the test is open.
class AttribExportPicturesTest : public OrvaneHeadlessTest {
protected:
    template <typename Record>
    std::function<int()> Over(const char* pszName, Record record)
    {
        // Looked up at once, while the call itself waits until the returned function runs.
        auto pfn = Export<int (*)(Record*)>(pszName);
        // The closure holds its own copy of the record, and mutable lets the export receive it as
        // writable. Only the outer record is copied: its pointers still lead to the caller's host
        // records, which must outlive the call. A missing export gives -1 in place of a call
        // through null.
        return [pfn, record]() mutable { return pfn != nullptr ? pfn(&record) : -1; };
    }
    // Opens the sheet, saves its picture, cancels it.
    void Picture(const std::string& strName, const std::function<int()>& show)
    {
        export_picture_script::SavePicture(Host(), strName, show);
    }
    CHostRecords m_h;
};

TEST_F(AttribExportPicturesTest, EachPlaneGeometryAndCountExportsSheetIsSaved)
{
    CHostRecords& h = m_h;
    // A triangle with sides 3:4:5. The angles are in hundredths of a degree: 3687 + 5313 + 9000 =
    // 18000, which is 180 degrees.
    Picture("triangle", Over("KRVDLGGetPgTriangleAttr", KRVDS_PG_TRIANGLE_ATTR{300, 400, 500, 3687, 5313, 9000, 0, &h.lines[0], &h.fill, &h.nRotation, 0}));
    Picture("rectangle", Over("KRVDLGGetPgRectangleAttr", KRVDS_PG_RECTANGLE_ATTR{&h.lines[0], &h.fill, &h.nRotation, &h.nWidth, &h.nLength, 0}));
    Picture("handdraw", Over("KRVDLGGetPgHandDrawAttr", KRVDS_PG_HANDDRAW_ATTR{&h.lines[0], &h.fill, &h.nRotation, &h.nLength, 0x10, 0}));
    Picture("angle", Over("KRVDLGGetPgAngleAttr", KRVDLG_PG_ANGLE_ATTR{&h.lines[0], &h.fill, &h.nRotation, &h.nSide, &h.nAngle, &h.nLength, 0}));
    // The null pointer opens the sheet for a polygon whose host leaves out one of the optional
    // records.
    Picture("polygon", Over("KRVDLGGetPgPolygonAttr", KRVDLG_PG_POLYGON_ATTR{&h.lines[0], &h.fill, nullptr, 0}));
    Picture("bezier", Over("KRVDLGGetPgBezierAttr", KRVDLG_PG_BEZIER_ATTR{&h.lines[0], &h.nRotation, &h.nLength, 0}));
    Picture("line", Over("KRVDLGGetPgLineAttr", KRVDLG_PG_LINE_ATTR{&h.lines[0], &h.arrows[0], &h.arrows[1], 0}));
    Picture("bezier4pts", Over("KRVDLGGetPgBezier4PtsArrowAttr",
                               KRVDLG_PG_BEZIER4PTSARROW_ATTR{&h.lines[0], &h.arrows[0], &h.arrows[1], &h.arrows[2],
                                                              &h.nRotation, &h.nLength, &h.wMiddle, h.curve, 0}));
    // Both lines and all six arrows are distinct, so no two pages share a host record.
    Picture("2segment", Over("KRVDLGGetPg2SegmentLineAttr",
                             KRVDLG_PG_2SEGMENTLINE_ATTR{&h.lines[0], &h.lines[1], &h.arrows[0], &h.arrows[1], &h.arrows[2],
                                                         &h.arrows[3], &h.arrows[4], &h.arrows[5], &h.nRotation, &h.nLength,
                                                         &h.nFlags, 0}));
    Picture("polygonfill", Over("KRVDLGGetPgPolygonFillAttr", KRVDLG_PG_POLYGONFILL{&h.fill, &h.border, 0}));
    Picture("rgncombine", Over("KRVDLGGetPgRgnCombineFillAttr", KRVDLG_PG_RGNCOMBINEFILL{&h.fill, nullptr, &h.nMode, 0}));
    // These four exports take the same record layout, so one record type serves them all, and the
    // export's name becomes the picture's name.
    for (const char* pszName : {"KRVDLGGetPgAngleFlagAttr", "KRVDLGGetPgArcAttr", "KRVDLGGetPgHeightLineFootAttr", "KRVDLGGetPgTextRectAttr"})
        Picture(pszName, Over(pszName, KRVDLG_PG_ANGLEFLAG{&h.lines[0], &h.fill, 0}));
    Picture("arrow", Over("KRVDLGGetPgArrowAttr", KRVDLG_PG_ARROW{&h.arrows[0], 0}));
    Picture("linkline", Over("KRVDLGGetPgLinkLineAttr", KRVDLG_PG_LINKLINE{&h.lines[0], 0}));
    Picture("picture", Over("KRVDLGGetPgPictureAttr", KRVDLG_PG_PICTURE{&h.lines[0], &h.nRotation, &h.nWidth, &h.nLength, &h.nTransparency, 0}));

    // Zeroed first, then given visible axes and intervals of 10, so the sheet opens on a
    // coordinate system with something in it.
    KRVPG_COORD_BLOCK coord{};
    coord.values.bXAxisShown = coord.values.bYAxisShown = 1;
    coord.values.fXInterval = coord.values.fYInterval = 10.0f;
    BYTE arrLabels[3] = {0, 0, 0};
    KRVDS_PG_COORD_ATTR coordAttr{&coord, {}, &h.arrows[0], &h.arrows[1], &arrLabels[0], &arrLabels[1], &arrLabels[2], 0};
    // A reference to the pointer, so the assignment reaches the array. All entries must be set
    // before Over copies the record below; they may share one line because the sheet is cancelled.
    for (LineAttr*& pLine : coordAttr.arrLines)
        pLine = &h.lines[0];
    Picture("coordinate", Over("KRVDLGGetPgCoordAttr", coordAttr));
    // The host's circle block is handed over as raw bytes, all zero.
    BYTE circle[96] = {};
    Picture("circle", Over("KRVDLGGetPgCircleAttr", KRVDS_PG_CIRCLE_ATTR{circle, &h.lines[0], &h.fill, &h.nRotation, &h.nSide, 1, 0, 1}));

    unsigned long nRadius = 150, crColor = 0xFF;
    long nSides = 5, nAngle = 0;
    // This export and the three after it take references and not a record, so Over does not fit
    // and the lambda makes the call itself.
    Picture("point", [&] { return Export<int (*)(unsigned long&, unsigned long&)>("KRVDLGGetPgPointAttr")(nRadius, crColor); });
    Picture("nrightpoly", [&] { return Export<int (*)(long&, long&)>("KRVDLGGetPgNRightPoly")(nSides, nAngle); });
    Picture("npoly", [&] { return Export<int (*)(long&)>("KRVDLGGetPgNPoly")(nSides); });
    Picture("chembond", [&] { return Export<int (*)(long&)>("KRVDLGGetChemBondNPoly")(nSides); });
    EXPECT_EQ(nRadius, 150u);
    // The same count went through three sheets, and each cancel must have left it at 5.
    EXPECT_EQ(nSides, 5);
    // Several of the records above point to this length, so one check covers all their sheets.
    EXPECT_EQ(h.nLength, 2000);
}

// The first eight exports take parameters by reference or pointer after a leading pointer, which
// is null here. The later ones take attribute records that join a parameter block with lines,
// fills and rotation.
TEST_F(AttribExportPicturesTest, EachAnalyticParameterExportsSheetIsSaved)
{
    AgTrigonometricParam trig;
    AGLINE_PARAM line;
    AGPL_PARAM powerLog;
    AGCONE_PARAM conic;
    double x = 0, y = 0;
    krvdlg::AgGeneralParam general;
    krvdlg::AgPolarParam polar;
    krvdlg::AgParamEquationParam parametric;
    Picture("trig", [&] { return Export<int (*)(void*, AgTrigonometricParam&)>("KRVDLGGetAgTrigonmetricParam")(nullptr, trig); });
    Picture("agline", [&] { return Export<int (*)(void*, AGLINE_PARAM*)>("KRVDLGGetAgLineParam")(nullptr, &line); });
    Picture("powerlog", [&] { return Export<int (*)(void*, AGPL_PARAM&)>("KRVDLGGetAgPowerLogParam")(nullptr, powerLog); });
    Picture("conic", [&] { return Export<int (*)(void*, AGCONE_PARAM&)>("KRVDLGGetAg2XParam")(nullptr, conic); });
    Picture("agpoint", [&] { return Export<int (*)(void*, double*, double*)>("KRVDLGGetAgPointParam")(nullptr, &x, &y); });
    Picture("general", [&] { return Export<int (*)(void*, krvdlg::AgGeneralParam&)>("KRVDLGGetAgGeneralParam")(nullptr, general); });
    Picture("polar", [&] { return Export<int (*)(void*, krvdlg::AgPolarParam&)>("KRVDLGGetAgPolarParam")(nullptr, polar); });
    Picture("parametric", [&] {
        return Export<int (*)(void*, krvdlg::AgParamEquationParam&)>("KRVDLGGetAgParamEquationParam")(nullptr, parametric);
    });
    // It started empty, so a cancelled sheet must not have put a formula into it.
    EXPECT_TRUE(general.strFormula.IsEmpty());

    KRVDS_AG_TRIGONOMETRIC_ATTR trigAttr{};
    trigAttr.block = {4, 0, 0, 0, 1.0, 0.0, 1.0, 0.0, 0.6, -0.6, 6.0, -6.0, 1, 0};
    trigAttr.pLine = &m_h.lines[0];
    Picture("trigattr", Over("KRVDLGGetAgTrigonmetricParamAttr", trigAttr));
    // On the heap and value-initialised: the characters after the one set below are 0, which makes
    // the formula a terminated string of one letter. The polar and parametric blocks are built the
    // same way.
    auto pGeneral = std::make_unique<KRVAG_GENERAL_BLOCK>();
    pGeneral->szFormula[0] = u'x';
    pGeneral->dXStart = -6, pGeneral->dXEnd = 6;
    // One zero rotation shared by the curve records below; it is declared here so that it outlives
    // every sheet using its address.
    int nRotation = 0;
    KRVDS_AG_POINT_ATTR pointAttr{};
    pointAttr.block.nShowCoordinates = 1;
    pointAttr.pLine = &m_h.lines[0];
    pointAttr.pFill = &m_h.fill;
    pointAttr.pRadius = &m_h.nLength;
    Picture("pointattr", Over("KRVDLGGetAgPointParamAttr", pointAttr));
    KRVAG_POWERLOG_BLOCK logBlock{0, 0, 2.71828, 1, 0, 0, 1, 6, 0.05, 1, 0};
    // Over copies this record but not the block, so logBlock has to stay alive until the sheet has
    // closed.
    Picture("powerlogattr", Over("KRVDLGGetAgPowerLogParamAttr", KRVDS_AG_POWERLOG_ATTR{&logBlock, &m_h.lines[0], &nRotation, 0}));
    auto pPolar = std::make_unique<KRVAG_POLAR_BLOCK>();
    pPolar->szFormula[0] = u't';
    pPolar->dStart = -2, pPolar->dEnd = 2, pPolar->nAngleInPi = 1;
    Picture("polarattr", Over("KRVDLGGetAgPolarAttr", KRVDS_AG_POLAR_ATTR{pPolar.get(), &m_h.lines[0], &nRotation, 0}));
    auto pParametric = std::make_unique<KRVAG_PARAMEQUATION_BLOCK>();
    // A parametric curve needs a formula for each coordinate, so both are filled.
    pParametric->szFormulaX[0] = u't';
    pParametric->szFormulaY[0] = u't';
    pParametric->dStart = -6, pParametric->dEnd = 6;
    Picture("parametricattr",
            Over("KRVDLGGetAgParamEquationAttr", KRVDS_AG_PARAMEQUATION_ATTR{pParametric.get(), &m_h.lines[0], &nRotation, 0}));
    // One block serves the parabola, the hyperbola and, further down, the ellipse; this works
    // because each sheet is cancelled.
    KRVAG_CONIC_BLOCK conicBlock{};
    conicBlock.dXStart = -6, conicBlock.dXEnd = 6, conicBlock.dA = 1, conicBlock.dB = 1, conicBlock.dP = 3;
    // The kind goes into the name, so the second picture does not replace the first.
    for (const int nKind : {kKrvConicParabola, kKrvConicHyperbola})
        Picture("conicattr-" + std::to_string(nKind),
                Over("KRVDLGGetAg2XParamAttr", KRVDS_AG_2X_ATTR{nKind, &conicBlock, &m_h.lines[0], &nRotation, 0}));
    KRVAG_LINE_BLOCK lineBlock{};
    lineBlock.dA = 1, lineBlock.dB = -1, lineBlock.dXStart = -6, lineBlock.dXEnd = 6, lineBlock.nForm = 2;
    // The line export has two forms. With a block it edits the equation, and the rotation and
    // length are null.
    Picture("lineattr-equation", Over("KRVDLGGetAgLineParamAttr", KRVDS_AG_LINE_ATTR{&lineBlock, &m_h.lines[0], &m_h.arrows[0],
                                                                                     &m_h.arrows[1], nullptr, nullptr, 0}));
    // In the other form the block is null, and the host gives rotation and length instead.
    Picture("lineattr", Over("KRVDLGGetAgLineParamAttr", KRVDS_AG_LINE_ATTR{nullptr, &m_h.lines[0], &m_h.arrows[0],
                                                                            &m_h.arrows[1], &nRotation, &m_h.nLength, 0}));
    Picture("ellipseattr", Over("KRVDLGGetAgEllipseParamAttr", KRVDS_AG_ELLIPSE_ATTR{&conicBlock, 1, &m_h.lines[0], &m_h.lines[1],
                                                                                   &m_h.fill, &nRotation, 0}));
    Picture("generalattr", Over("KRVDLGGetAgGeneralAttr", KRVDS_AG_GENERAL_ATTR{pGeneral.get(), &m_h.lines[0], &nRotation, 0}));
}

// The apparatus exports: every record but the shell diagram's is a row of pointers, each given
// a zeroed host record of its own (kind bytes 0, codes 0), and the engine context.

// An export over its own record type: the row of pointers, handed over as that record.
template <typename Record>
int CallOver(FARPROC pfn, void* pRow)
{
    // The export is called with its real signature again. The cast is unchecked, so Record must be
    // the type that export takes, and the row must hold as many pointers as the record has.
    return reinterpret_cast<int (*)(Record*)>(pfn)(static_cast<Record*>(pRow));
}

// Erases the record type, so that exports with different records fit in one table and one loop.
struct ApparatusRow {
    const char* pszName;
    // The pointers to host records only; the last word of the record, the engine context, is not
    // counted.
    int nWords;
    int (*pfnCall)(FARPROC, void*);
};

template <typename Record>
constexpr ApparatusRow RowOf(const char* pszName)
{
    // A record of four pointers takes 32 bytes in a 64-bit build: 32 / 8 - 1 = 3 host records and
    // the context. The sum holds only for records made up wholly of pointer-sized words.
    return {pszName, static_cast<int>(sizeof(Record) / sizeof(void*)) - 1, &CallOver<Record>};
}

// To cover another such export, add a row. The compiler cannot tell whether the name and the
// record type belong together, and a wrong pair would call the export over a row of the wrong
// length.
const ApparatusRow kApparatusRows[] = {
    RowOf<KRVDLG_CP_BEAKER_ATTR>("KRVDLGGetCPBeakerAttr"),
    RowOf<KRVDLG_CP_CONTAINER_ATTR>("KRVDLGGetCPContainerAttr"),
    RowOf<KRVDLG_CP_FILLER_ATTR>("KRVDLGGetCPFillerAttr"),
    RowOf<KRVDLG_CP_COOLTUBE_ATTR>("KRVDLGGetCPCooltubeAttr"),
    RowOf<KRVDLG_CP_PRODUCER_ATTR>("KRVDLGGetCPProducerAttr"),
    RowOf<KRVDLG_CP_LAMP_ATTR>("KRVDLGGetCPLampAttr"),
    RowOf<KRVDLG_CP_BURETTE_ATTR>("KRVDLGGetCPBuretteAttr"),
    RowOf<KRVDLG_CP_ALANDAC_ATTR>("KRVDLGGetCPALAndACAttr"),
    RowOf<KRVDLG_CP_WAND_ATTR>("KRVDLGGetCPWandAttr"),
    RowOf<KRVDLG_CP_DRYTUBE_ATTR>("KRVDLGGetCPDrytubeAttr"),
    RowOf<KRVDLG_CP_FLUME_ATTR>("KRVDLGGetCPFlumeAttr"),
    RowOf<KRVDLG_CP_BURNSPOON_ATTR>("KRVDLGGetCPBurnSpoonAttr"),
    RowOf<KRVDLG_CP_DISH_ATTR>("KRVDLGGetCPDishAttr"),
    RowOf<KRVDLG_CP_SCOOP_ATTR>("KRVDLGGetCPScoopAttr"),
    RowOf<KRVDLG_CP_RGNTBRTT_ATTR>("KRVDLGGetCPRgntBrttAttr"),
    RowOf<KRVDLG_CP_SHIJIPING_ATTR>("KRVDLGGetCPShiJiPingAttr"),
    RowOf<KRVDLG_CP_PRICKFILLER_ATTR>("KRVDLGGetCPPrickFillerAttr"),
    RowOf<KRVDLG_CP_PLATFORM_ATTR>("KRVDLGGetCPPlatformAttr"),
    RowOf<KRVDLG_CP_CLAMP_ATTR>("KRVDLGGetCPClampAttr"),
    RowOf<KRVDLG_CP_CLIP_ATTR>("KRVDLGGetCPClipAttr"),
    RowOf<KRVDLG_CP_PRICK_ATTR>("KRVDLGGetCPPrickAttr"),
    RowOf<KRVDLG_CP_FLAME_ATTR>("KRVDLGGetCPFlameAttr"),
    RowOf<KRVDLG_CP_SINGLETUBE_ATTR>("KRVDLGGetCPSingleTubeAttr"),
    RowOf<KRVDLG_CP_CURVETUBE_ATTR>("KRVDLGGetCPCurveTubeAttr"),
    RowOf<KRVDLG_CP_CURVEDTUBE_ATTR>("KRVDLGGetCPCurveDTubeAttr"),
    RowOf<KRVDLG_GP_UTUBE_ATTR>("KRVDLGGetGPUtubeAttr"),
    RowOf<KRVDLG_GP_THREESWITCH_ATTR>("KRVDLGGetGPThreeSwitchAttr"),
    RowOf<KRVDLG_GP_ELECTRICLIGHT_ATTR>("KRVDLGGetGPElectricLightAttr"),
    RowOf<KRVDLG_GP_MAGNETICFIELD_ATTR>("KRVDLGGetGPMagneticFieldAttr"),
    RowOf<KRVDLG_GP_ELEBELL_ATTR>("KRVDLGGetGPEleBellAttr"),
    RowOf<KRVDLG_GP_ESOURCE_ATTR>("KRVDLGGetGPESourceAttr"),
    RowOf<KRVDLG_GP_DIALPLATE_ATTR>("KRVDLGGetGPDialPlateAttr"),
    RowOf<KRVDLG_GP_WALL_ATTR>("KRVDLGGetGPWallAttr"),
    RowOf<KRVDLG_GP_BALL_ATTR>("KRVDLGGetGPBallAttr"),
    RowOf<KRVDLG_GP_CAR_ATTR>("KRVDLGGetGPCarAttr"),
    RowOf<KRVDLG_GP_CLOG_ATTR>("KRVDLGGetGPClogAttr"),
    RowOf<KRVDLG_GP_POISE_ATTR>("KRVDLGGetGPPoiseAttr"),
    RowOf<KRVDLG_GP_RULER_ATTR>("KRVDLGGetGPRulerAttr"),
    RowOf<KRVDLG_GP_FORK_ATTR>("KRVDLGGetGPForkAttr"),
    RowOf<KRVDLG_GP_MICROMETER_ATTR>("KRVDLGGetGPMicroMeterAttr"),
    RowOf<KRVDLG_GP_VERNIERCALIPER_ATTR>("KRVDLGGetGPVernierCaliperAttr"),
    RowOf<KRVDLG_GP_CONCAVEAO_ATTR>("KRVDLGGetGPConcaveAoAttr"),
    RowOf<KRVDLG_GP_CONCAVETU_ATTR>("KRVDLGGetGPConcaveTuAttr"),
    RowOf<KRVDLG_GP_AOTUTOUJINGSIMPLE_ATTR>("KRVDLGGetGPAoTuTouJingSimpleAttr"),
    RowOf<KRVDLG_GP_CONCAVE_ATTR>("KRVDLGGetGPConcaveAttr"),
    RowOf<KRVDLG_GP_SLIDINGRHEOSTAT_ATTR>("KRVDLGGetGPSlidingRheostatAttr"),
    RowOf<KRVDLG_GP_CIRCUIT_ATTR>("KRVDLGGetGPCircuitAttr"),
    RowOf<KRVDLG_GP_WINDING_ATTR>("KRVDLGGetGPWindingAttr"),
    RowOf<KRVDLG_GP_SWINDING_ATTR>("KRVDLGGetGPSWindingAttr"),
    RowOf<KRVDLG_GP_WOOD_ATTR>("KRVDLGGetGPWoodAttr"),
};
// Enough bytes for the largest host record a pointer leads to (the U-tube's 112).
constexpr size_t kHostRecordBytes = 256;

TEST_F(AttribExportPicturesTest, EachApparatusExportsSheetIsSaved)
{
    // Each export gets fresh records, so nothing carries over from the sheet before.
    for (const ApparatusRow& row : kApparatusRows) {
        // Words, so that every byte starts at 0 and doubles are aligned.
        std::vector<std::vector<std::uint64_t>> arrRecords(static_cast<size_t>(row.nWords),
                                                           std::vector<std::uint64_t>(kHostRecordBytes / sizeof(std::uint64_t)));
        // One word more than the host records: the last stays null as the engine context.
        std::vector<void*> arrRow(static_cast<size_t>(row.nWords) + 1, nullptr);
        // Each pointer leads to a record of its own, so a change can be traced to the word through
        // which it was made.
        for (int n = 0; n < row.nWords; ++n)
            arrRow[static_cast<size_t>(n)] = arrRecords[static_cast<size_t>(n)].data();
        const FARPROC pfn = GetProcAddress(m_hOrvane, row.pszName);
        // Fatal, because the call below goes straight through this pointer.
        ASSERT_NE(pfn, nullptr) << row.pszName;
        // Capturing by reference is enough here, since the sheet is opened and closed before
        // Picture returns.
        Picture(row.pszName, [&] { return row.pfnCall(pfn, arrRow.data()); });
        // Every record must still be 32 zero words, 256 / 8, so a byte written despite the cancel
        // shows up together with the export's name and the word's index.
        for (int n = 0; n < row.nWords; ++n)
            EXPECT_EQ(arrRecords[static_cast<size_t>(n)], std::vector<std::uint64_t>(kHostRecordBytes / sizeof(std::uint64_t)))
                << row.pszName << " word " << n;
    }
    // This record holds its data directly and not through pointers, so it cannot be a row of the
    // table.
    KRVDLG_CP_NUCLEAROUTELECTRON_ATTR shell{};
    // Three bytes: the two letters and the terminator.
    std::memcpy(shell.element.symbol, "Cl", 3);
    // A negative height asks for the height of the characters, without the internal leading.
    shell.symbolFont.lfHeight = -24;
    const KRVDLG_CP_NUCLEAROUTELECTRON_ATTR before = shell;
    Picture("KRVDLGGetCPNuclearOutElectronAttr", Over("KRVDLGGetCPNuclearOutElectronAttr", shell));
    EXPECT_EQ(std::memcmp(&shell, &before, sizeof shell), 0);
}

} // namespace attrib_export_pictures_test
