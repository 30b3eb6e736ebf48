// The analytic-curve attribute exports through the loaded library: the curve's own page over
// the host's working record, OK writing it back and a Cancel giving back the line's bytes and
// the rotation angle.

#include <gtest/gtest.h>

#include <cstring>

#include "Pg/tests/AgSheetSteps.h"
#include "dialoglib/AgAttrRecords.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "graphics/LineAttr.h"
#include "graphics/PgRotateDlg.h"
#include "graphics/PropertyPageIds.h"
#include "platform/ui/PropertySheet.h"

namespace ag_attr_exports_test {

using pgtest::ActivePage;
using pgtest::ActiveSheet;
using pgtest::Press;

class AgAttrExportsTest : public OrvaneHeadlessTest {
protected:
    int Show(KRVDS_AG_TRIGONOMETRIC_ATTR& attr) const
    {
        return Export<int (*)(KRVDS_AG_TRIGONOMETRIC_ATTR*)>("KRVDLGGetAgTrigonmetricParamAttr")(&attr);
    }
    KRVDS_AG_TRIGONOMETRIC_ATTR Sine()
    {
        KRVDS_AG_TRIGONOMETRIC_ATTR attr{};
        attr.block = {0, 0xABCD, 11, 12, 1.0, 0.0, 1.0, 0.0, 2.0, 0.0, 0.0, 0.0, 1, 13};
        m_line.crColor = 0x00FF00;
        m_line.nWidth = 25;
        attr.pLine = &m_line;
        attr.nRotation = 4500;
        return attr;
    }
    LineAttr m_line{};
};

TEST_F(AgAttrExportsTest, ALinePageEditedThenCancelledGivesBackTheLinesBytesAndTheRotation)
{
    KRVDS_AG_TRIGONOMETRIC_ATTR attr = Sine();
    const LineAttr before = m_line;
    LineAttr during{};
    int nAngleDuring = 0;
    Host().QueueStep([&] {
        ActiveSheet()->SetActivePage(1);
        ::SetDlgItemTextW(ActivePage(), IDC_LINE_ATTR_WIDTH, u"2");
        during = m_line;
        ActiveSheet()->SetActivePage(2);
        ::SetDlgItemTextW(ActivePage(), IDC_PG_ROTATE_ANGLE, u"30");
        nAngleDuring = attr.nRotation;
        Press(IDCANCEL);
    });
    EXPECT_EQ(Show(attr), 0);
    EXPECT_NE(std::memcmp(&during, &before, sizeof(LineAttr)), 0);
    EXPECT_EQ(nAngleDuring, 3000);
    EXPECT_EQ(std::memcmp(&m_line, &before, sizeof(LineAttr)), 0);
    EXPECT_EQ(attr.nRotation, 4500);
}

TEST_F(AgAttrExportsTest, OkWritesThePagesValuesIntoTheWorkingRecordAndAnUnknownKindShowsNothing)
{
    KRVDS_AG_TRIGONOMETRIC_ATTR attr = Sine();
    Host().QueueStep([] {
        ::SetDlgItemTextW(ActivePage(), 1060, u"3");
        Press(IDOK);
    });
    EXPECT_EQ(Show(attr), 1);
    EXPECT_EQ(attr.block.dA, 3.0);
    EXPECT_EQ(attr.block.dXEnd, 2.0);
    EXPECT_EQ(attr.block.nKind, 0);
    EXPECT_EQ(attr.block.dwHostValue, 0xABCDu);
    EXPECT_EQ(attr.block.nReserved3, 13);
    EXPECT_EQ(attr.block.nAngleInPi, 1);

    attr.block.nKind = 9;
    EXPECT_EQ(Show(attr), 0);
    EXPECT_TRUE(Host().GetMessageBoxes().empty());
}

} // namespace ag_attr_exports_test
