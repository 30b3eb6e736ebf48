/*
 * Checks the pages that change the kind of a circuit symbol: one for lamps and meters, one for
 * resistors and springs. Both write into an attached SEleLightRecord as soon as a button is
 * clicked, and offer only some of the other kinds, depending on the current one. The tests send
 * the notices themselves, read the record after each step and use OnCancel to get the first kind
 * back.
 */
#include <gtest/gtest.h>

#include "graphics/tests/PropertyPageTestSupport.h"
#include "physics/PageEleLightDlg.h"
#include "physics/PageResistanceDlg.h"

namespace page_ele_light_test {

using pagetest::IsEnabled;
using pagetest::IsShown;
using pagetest::ItemText;
using pagetest::Notify;

class PageEleLightDlgTest : public pagetest::PageTest {
protected:
    static void Click(HWND hPage, UINT nID)
    {
        ::CheckDlgButton(hPage, static_cast<int>(nID), BST_CHECKED);
        Notify(hPage, nID, BN_CLICKED);
    }
    // The symbol field is a combo box, so its notice is CBN_EDITCHANGE, not the EN_CHANGE of an
    // edit field.
    static void TypeSymbol(HWND hPage, LPCWSTR pszText)
    {
        ::SetDlgItemTextW(hPage, static_cast<int>(IDC_ELE_SYMBOL), pszText);
        Notify(hPage, IDC_ELE_SYMBOL, CBN_EDITCHANGE);
    }
    // The test framework builds a new fixture for each test, so the record starts fresh; it also
    // outlives the pages, which are locals of the test bodies.
    SEleLightRecord m_record;
};

TEST_F(PageEleLightDlgTest, AMeterBecomesAnotherMeterAndCancelGivesBackTheLamp)
{
    m_record.byKind = kEleLamp;
    m_record.x2 = 1000;
    CPageEleLightDlg page;
    page.Attach(&m_record);
    CreatePage(page, IDD_PAGE_ELE_LIGHT);
    const HWND h = page.m_hWnd;
    EXPECT_EQ(::IsDlgButtonChecked(h, IDC_ELE_LAMP), static_cast<UINT>(BST_CHECKED));
    EXPECT_TRUE(IsEnabled(h, IDC_ELE_VOLTMETER));
    EXPECT_FALSE(IsEnabled(h, IDC_ELE_CAPACITOR));
    // The symbol text is open just for the custom meter, so it is disabled for the lamp and
    // enabled after that choice.
    EXPECT_FALSE(IsEnabled(h, IDC_ELE_SYMBOL));
    EXPECT_FALSE(IsShown(h, IDC_ELE_POSITION));
    EXPECT_EQ(ItemText(h, IDC_ELE_END), CString(u"1000, 0"));
    Click(h, IDC_ELE_VOLTMETER);
    EXPECT_EQ(m_record.byKind, kEleVoltmeter);
    Click(h, IDC_ELE_CUSTOM);
    EXPECT_EQ(m_record.byKind, kEleCustomMeter);
    EXPECT_TRUE(IsEnabled(h, IDC_ELE_SYMBOL));
    page.OnCancel();
    // Two changes were made, and Cancel goes back past both to the lamp, not to the voltmeter.
    EXPECT_EQ(m_record.byKind, kEleLamp);
}

TEST_F(PageEleLightDlgTest, TheCustomTextKeepsTwoBytesOfTheCodePage)
{
    m_record.byKind = kEleCustomMeter;
    CPageEleLightDlg page;
    page.Attach(&m_record);
    CreatePage(page, IDD_PAGE_ELE_LIGHT);
    const HWND h = page.m_hWnd;
    EXPECT_TRUE(IsEnabled(h, IDC_ELE_SYMBOL));
    EXPECT_EQ(::SendDlgItemMessageW(h, IDC_ELE_SYMBOL, CB_GETCOUNT, 0, 0), 16);
    struct TextCase {
        LPCWSTR pszTyped;
        BYTE by0, by1;
    };
    // The limit counts bytes, not characters: Ω is one character but takes both bytes, A6 B8, in
    // code page 936, while ABC loses its C. The order matters: A after ABC shows that the old
    // second byte is cleared, and the empty text clears both.
    static const TextCase kCases[] = {{u"Ω", 0xA6, 0xB8}, {u"AB", 'A', 'B'}, {u"ABC", 'A', 'B'}, {u"A", 'A', 0}, {u"", 0, 0}};
    for (const TextCase& c : kCases) {
        SCOPED_TRACE(CStringA(c.pszTyped).GetString());
        TypeSymbol(h, c.pszTyped);
        EXPECT_EQ(m_record.szSymbol[0], c.by0);
        EXPECT_EQ(m_record.szSymbol[1], c.by1);
        EXPECT_EQ(m_record.byTerminator, 0);
    }
    pagetest::ChooseItem(h, IDC_ELE_SYMBOL, 0);
    // The last case left both bytes at 0, so a nonzero byte here can come just from the chosen
    // list entry.
    EXPECT_NE(m_record.szSymbol[0], 0);
    // A capacitor cannot be reached from a meter.
    EXPECT_FALSE(IsEnabled(h, IDC_ELE_CAPACITOR));
}

TEST_F(PageEleLightDlgTest, TheResistancePageSetsTheBoxFormsAndTheSpringsWithEndSegments)
{
    m_record.byKind = kEleZigzagResistor;
    CPageResistanceDlg page;
    page.Attach(&m_record);
    CreatePage(page, IDD_PAGE_RESISTANCE);
    const HWND h = page.m_hWnd;
    // The zigzag form must not show as plain; otherwise the click below would prove nothing.
    EXPECT_EQ(::IsDlgButtonChecked(h, IDC_RES_PLAIN), static_cast<UINT>(BST_UNCHECKED));
    Click(h, IDC_RES_PLAIN);
    EXPECT_EQ(m_record.byKind, kEleResistor);
    Click(h, IDC_RES_SLIDING);
    EXPECT_EQ(m_record.byKind, kEleSlidingResistor);
    page.OnCancel();
    EXPECT_EQ(m_record.byKind, kEleZigzagResistor);

    // A second record and page keep the spring checks apart from the resistor, whose page is still
    // alive.
    SEleLightRecord spring;
    spring.byKind = kEleBareSpring2;
    CPageResistanceDlg springPage;
    springPage.Attach(&spring);
    CreatePage(springPage, IDD_PAGE_RESISTANCE);
    EXPECT_EQ(::IsDlgButtonChecked(springPage.m_hWnd, IDC_RES_SPRING2), static_cast<UINT>(BST_CHECKED));
    // A spring cannot become a plain resistor, but it can change to another spring form.
    EXPECT_FALSE(IsEnabled(springPage.m_hWnd, IDC_RES_PLAIN));
    Click(springPage.m_hWnd, IDC_RES_ZIGZAG_SPRING);
    EXPECT_EQ(spring.byKind, kEleZigzagSpring);
}

} // namespace page_ele_light_test
