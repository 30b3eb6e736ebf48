/*
 * Runs a dialog page that edits its own copy of a table's border record: which borders are on and
 * with which line. The line controls feed one current line, which is copied into an entry when its
 * border is switched on. While a preset is chosen, each change of the current line is applied
 * again to the preset's borders; under the custom preset the entries wait for a click. The
 * buttons' checks follow the entries' states, and the preview is painted from both. The record has
 * to be set before the dialog is initialised, because the buttons take their visibility and checks
 * from it there.
 */
#include "table/TableAttribBorderPage.h"

#include <cmath>
#include <cstring>

#include "graphics/PropertyPageIds.h"
#include "graphics/PropertyPageSupport.h"
#include "mathkit/NumberFields.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Icon.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"

namespace table_border_page {

constexpr DWORD kSampleBox = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kWidthBox = CBS_DROPDOWN | CBS_OWNERDRAWFIXED | WS_VSCROLL | WS_TABSTOP;
constexpr int kLineKinds = 12;
constexpr int kCompoundKinds = 5;
// Hundredths of a millimetre, so 25 is 0.25 mm. The page's first width, 10, is not in the list;
// ShowWidthText writes its figure into the box.
const DWORD kWidths[] = {25, 50, 75, 100, 125, 150, 175, 200, 225};
constexpr int kPresetTiles = 5;
constexpr int kBorderPreviewWidth = 115;
constexpr int kBorderPreviewHeight = 65;
// The inner lines sit at half the preview box, rounded up: 33 of 65 down and 58 of 115 across.
constexpr int kInnerHorizontalDrop = 33;
constexpr int kInnerVerticalShift = 58;
constexpr int kTickLength = 10;
constexpr BYTE kTickLineKind = 3;
// The page's first line: a plain line with square ends, black, 0.10 mm.
constexpr DWORD kFirstLineWidth = 10;

// The buttons' places around the preview, and the preset tiles down the left, in dialog units.
struct Place {
    UINT nID;
    int x, y;
};
constexpr Place kButtonPlaces[kTableBorderButtonCount] = {
    {kIdcBorderButtonFirst + kBorderTop, 62, 22},
    {kIdcBorderButtonFirst + kBorderInnerHorizontal, 62, 46},
    {kIdcBorderButtonFirst + kBorderBottom, 62, 70},
    {kIdcBorderButtonFirst + kBorderLeft, 86, 96},
    {kIdcBorderButtonFirst + kBorderInnerVertical, 126, 96},
    {kIdcBorderButtonFirst + kBorderRight, 166, 96},
    {kIdcBorderButtonFirst + kBorderDiagonalUp, 62, 96},
    {kIdcBorderButtonFirst + kBorderDiagonalDown, 190, 96},
};

const CDialogTemplate& BorderPageTemplate()
{
    // Built on first use, so the registration below can ask for it during static initialisation,
    // and its address stays valid for pages made later.
    static const CDialogTemplate t = MakeTableBorderPageTemplate(kProgramBorderLineIds);
    return t;
}

const bool g_bBorderPageRegistered = [] {
    LumoraRegisterDialogTemplate(kIddTableBorderPage, &BorderPageTemplate());
    return true;
}();

LineAttr FirstLine()
{
    LineAttr line;
    line.byDashType = kDashSolid;
    line.byStyle = 0;
    line.dwPenFlags = kPenEndCapSquare;
    line.crColor = 0;
    line.nWidth = kFirstLineWidth;
    return line;
}

// The image as an icon of its own on the button face's colour.
HICON IconOf(CImageList& images, int nImage, int nSide)
{
    // The screen's DC gives the bitmap its colour depth; one made compatible with the new memory
    // DC would be monochrome, because such a DC starts with a 1-bit bitmap selected.
    CWindowDC screen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap colour;
    colour.CreateCompatibleBitmap(&screen, nSide, nSide);
    CBitmap* pOld = dc.SelectObject(&colour);
    // The image's transparent pixels keep this colour and so blend into the button.
    dc.FillSolidRect(0, 0, nSide, nSide, ::GetSysColor(COLOR_BTNFACE));
    images.Draw(&dc, nImage, CPoint(0, 0), ILD_NORMAL);
    // The bitmap must be out of the DC before CreateIconIndirect uses it.
    dc.SelectObject(pOld);
    CBitmap mask;
    mask.CreateBitmap(nSide, nSide, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, static_cast<HBITMAP>(mask.GetSafeHandle()), static_cast<HBITMAP>(colour.GetSafeHandle())};
    // The icon gets copies of both bitmaps, so the local ones can go when the function returns.
    // The icon itself belongs to the caller.
    return ::CreateIconIndirect(&info);
}

} // namespace table_border_page

using namespace table_border_page;

// Only the four line controls take their ids from the caller. That is why OnCommand compares
// against m_ids, while the tiles and border buttons, whose ids are fixed, are served by the
// message map.
CDialogTemplate MakeTableBorderPageTemplate(const TableBorderLineIds& ids)
{
    CDialogTemplate d(u"边框", 250, 200, WS_CHILD | DS_SETFONT);
    d.AddLabel(u"设置:", IDC_STATIC, 7, 6, 40, 8);
    // The tiles are 24 units high and 28 apart, with tops at 18, 46, 74, 102 and 130.
    for (int i = 0; i < kPresetTiles; ++i)
        d.AddControl(u"STATIC", u"", kIdcBorderPresetFirst + i, SS_NOTIFY, 12, 18 + 28 * i, 26, 24);
    d.AddLabel(u"预览", IDC_STATIC, 62, 6, 40, 8);
    d.AddControl(u"STATIC", u"", kIdcBorderPreview, SS_NOTIFY, 86, 18, 100, 72);
    for (const Place& place : kButtonPlaces)
        d.AddPushButton(u"", place.nID, place.x, place.y, 18, 16);
    d.AddLabel(u"线型(&S):", IDC_STATIC, 7, 160, 36, 8);
    d.AddComboBox(ids.nCompound, 44, 158, 60, 80, kSampleBox);
    d.AddLabel(u"虚实(&O):", IDC_STATIC, 120, 160, 36, 8);
    d.AddComboBox(ids.nKind, 158, 158, 80, 120, kSampleBox);
    d.AddLabel(u"颜色(&C):", IDC_STATIC, 7, 180, 36, 8);
    d.AddPushButton(u"", ids.nColour, 44, 178, 60, 14);
    d.AddLabel(u"线宽(&W):", IDC_STATIC, 120, 180, 36, 8);
    d.AddComboBox(ids.nWidth, 158, 178, 80, 120, kWidthBox);
    return d;
}

BEGIN_MESSAGE_MAP(CTableAttribBorderPage, CPropertyPage)
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_CONTROL_RANGE(BN_CLICKED, kIdcBorderButtonFirst, kIdcBorderButtonFirst + kTableBorderButtonCount - 1, OnButtonClicked)
    ON_CONTROL_RANGE(STN_CLICKED, kIdcBorderPresetFirst, kIdcBorderPresetFirst + kPresetTiles - 1, OnButtonClicked)
    ON_MESSAGE(CPN_SELENDOK, OnColourAccepted)
END_MESSAGE_MAP()

CTableAttribBorderPage::CTableAttribBorderPage() : CPropertyPage(&BorderPageTemplate()), m_currentLine(FirstLine())
{
    (void)g_bBorderPageRegistered;
    m_nIDTemplate = kIddTableBorderPage;
}

// The template has to hold its line controls under these same ids, since InitLineBoxes attaches to
// them and OnCommand recognises them by m_ids.
CTableAttribBorderPage::CTableAttribBorderPage(const CDialogTemplate* pTemplate, const TableBorderLineIds& ids)
    : CPropertyPage(pTemplate), m_ids(ids), m_currentLine(FirstLine())
{
}

// The current line's controls answer under whichever ids the page's template gave them.
BOOL CTableAttribBorderPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // WM_COMMAND carries the control's id in the low word and the notification code in the high
    // word.
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nCode == CBN_SELCHANGE && nID == m_ids.nKind)
        OnKindChosen();
    else if (nCode == CBN_SELCHANGE && nID == m_ids.nCompound)
        OnCompoundChosen();
    else if (nCode == CBN_SELCHANGE && nID == m_ids.nWidth)
        OnWidthChosen();
    else if (nCode == CBN_KILLFOCUS && nID == m_ids.nWidth)
        OnWidthLeft();
    else
        return CPropertyPage::OnCommand(wParam, lParam);
    return TRUE;
}

// Touches no control and leaves the preset alone: the buttons read the states only in InitButtons,
// so a record set while the page is open would not show on them.
void CTableAttribBorderPage::SetBorderRecord(const TABLEBORDERRECORD& record)
{
    for (int i = 0; i < kBorderEntryCount; ++i) {
        m_record.arrEntries[i].line = record.arrEntries[i].line;
        m_record.arrEntries[i].nState = record.arrEntries[i].nState;
    }
}

void CTableAttribBorderPage::GetBorderRecord(TABLEBORDERRECORD* pRecord) const
{
    // The first 8 bytes of each entry are skipped, so the caller's record keeps its own. The ninth
    // entry, which has no button, is handed back as it was set.
    for (int i = 0; i < kBorderEntryCount; ++i) {
        pRecord->arrEntries[i].line = m_record.arrEntries[i].line;
        pRecord->arrEntries[i].nState = m_record.arrEntries[i].nState;
    }
}

BOOL CTableAttribBorderPage::HasInnerLines() const
{
    // One existing inner border is enough: with the horizontal one at -1 and the vertical one at 0
    // the result is TRUE. SwitchEntry then passes over the one that does not exist.
    return m_record.arrEntries[kBorderInnerHorizontal].nState != kBorderMissing ||
           m_record.arrEntries[kBorderInnerVertical].nState != kBorderMissing;
}

BOOL CTableAttribBorderPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Both lists are loaded before InitButtons, which cuts the button icons out of m_imagesBorder.
    // Pixels of the mask colour become transparent.
    m_imagesPreset.Create(kTablePresetImagesId, kTablePresetIconSize, 0, kTableImageMask);
    m_imagesBorder.Create(kTableBorderImagesId, kTableBorderIconSize, 0, kTableImageMask);
    // The tiles and the preview are places the page paints itself; their statics only keep them.
    for (UINT nID = kIdcBorderPresetFirst; nID <= kIdcBorderPreview; ++nID)
        property_pages::ShowControl(m_hWnd, nID, FALSE);
    InitButtons();
    InitLineBoxes();
    return TRUE;
}

void CTableAttribBorderPage::InitButtons()
{
    for (int i = 0; i < kTableBorderButtonCount; ++i) {
        CButtonST& button = m_arrButtons[i];
        button.SubclassDlgItem(kIdcBorderButtonFirst + i, this);
        button.SetIconPlacement(kIconCentred);
        button.SetFlatMode(FALSE);
        // Image i belongs to entry i, so the image strip has to keep the order of the
        // TableBorderEntry values.
        const HICON hIcon = IconOf(m_imagesBorder, i, kTableBorderIconSize);
        button.SetIcons(hIcon, hIcon, kTableBorderIconSize, kTableBorderIconSize);
        const int nState = m_record.arrEntries[i].nState;
        button.ShowWindow(nState == kBorderMissing ? SW_HIDE : SW_SHOW);
        // A mixed border looks pressed like one that is on, but its entry stays kBorderMixed until
        // a click or a preset changes it.
        button.m_bChecked = nState == kBorderOn || nState == kBorderMixed;
        button.Invalidate(/*bErase=*/FALSE);
    }
}

void CTableAttribBorderPage::InitLineBoxes()
{
    // The controls must be attached before they are filled and set below.
    m_comboKind.SubclassDlgItem(m_ids.nKind, this);
    m_comboCompound.SubclassDlgItem(m_ids.nCompound, this);
    m_comboWidth.SubclassDlgItem(m_ids.nWidth, this);
    m_pickerColour.SubclassDlgItem(m_ids.nColour, this);
    // The values are the line kinds themselves, 0 to 11, so the selected value can go straight
    // into byDashType.
    for (int i = 0; i < kLineKinds; ++i)
        m_comboKind.AddValue(static_cast<WORD>(i));
    for (int i = 0; i < kCompoundKinds; ++i)
        m_comboCompound.AddValue(static_cast<WORD>(i));
    for (DWORD nWidth : kWidths)
        m_comboWidth.AddValue(nWidth);
    m_comboKind.SetSampleColour(m_currentLine.crColor);
    m_comboCompound.SetSampleColour(m_currentLine.crColor);
    m_comboWidth.SetSampleColour(m_currentLine.crColor);
    m_comboKind.SelectValue(m_currentLine.byDashType);
    m_comboCompound.SelectValue(static_cast<WORD>(m_currentLine.GetCompound()));
    m_comboWidth.SelectValue(m_currentLine.nWidth);
    // Comes after SelectValue so that this text is the last one written: a width of 10 reads 0.10.
    ShowWidthText();
    m_pickerColour.SetDefaultText(u"");
    m_pickerColour.SetSelectedColour(m_currentLine.crColor);
    EnableLineControls();
}

void CTableAttribBorderPage::EnableLineControls()
{
    // With no line there is nothing to set a width, compound or colour for. The kind box is left
    // out of the list, so the user can still choose a line again.
    const BOOL bVisible = m_currentLine.byDashType != kDashNone;
    for (UINT nID : {m_ids.nWidth, m_ids.nCompound, m_ids.nColour})
        property_pages::EnableControl(m_hWnd, nID, bVisible);
}

void CTableAttribBorderPage::ShowWidthText()
{
    // The Choose methods may run before the page has a window; the line then changes without any
    // control being touched.
    if (m_hWnd != nullptr)
        SetDlgItemScaled(m_hWnd, m_ids.nWidth, static_cast<int>(m_currentLine.nWidth), u"%.2f", IDS_UNIT_MM, 100);
}

// ---- Presets and borders

void CTableAttribBorderPage::SwitchEntry(int nEntry, BOOL bOn)
{
    TABLEBORDERENTRY& entry = m_record.arrEntries[nEntry];
    // A border that does not exist keeps its state, whatever a preset asks for.
    if (entry.nState == kBorderMissing)
        return;
    if (nEntry < kTableBorderButtonCount) {
        CButtonST& button = m_arrButtons[nEntry];
        // Repaints only a button whose check really changes; a preset that is applied again mostly
        // finds them right already.
        if (button.m_bChecked != bOn) {
            button.m_bChecked = bOn;
            if (button.m_hWnd != nullptr)
                button.Invalidate(/*bErase=*/FALSE);
        }
    }
    // Copied even when the border is already on: this is how a new colour or width reaches the
    // borders of the chosen preset. Switching off keeps the old line in the entry.
    if (bOn)
        entry.line = m_currentLine;
    entry.nState = bOn ? kBorderOn : kBorderOff;
}

void CTableAttribBorderPage::ApplyPreset()
{
    // Under the custom preset a changed line reaches no entry until a border is clicked on.
    if (m_nPreset == kPresetCustom)
        return;
    // None clears everything, Box sets the four outer borders, and All and Grid add the inner
    // ones. Each of these presets clears the diagonals.
    const BOOL bOuter = m_nPreset != kPresetNone;
    const BOOL bInner = m_nPreset == kPresetAll || m_nPreset == kPresetGrid;
    for (int nEntry : {kBorderTop, kBorderBottom, kBorderLeft, kBorderRight})
        SwitchEntry(nEntry, bOuter);
    for (int nEntry : {kBorderInnerHorizontal, kBorderInnerVertical})
        SwitchEntry(nEntry, bInner);
    for (int nEntry : {kBorderDiagonalUp, kBorderDiagonalDown})
        SwitchEntry(nEntry, FALSE);
}

void CTableAttribBorderPage::ClickBorderButton(int nEntry)
{
    if (nEntry < 0 || nEntry >= kTableBorderButtonCount || m_record.arrEntries[nEntry].nState == kBorderMissing)
        return;
    // A single click on a border ends the preset. Otherwise the next change of the line would run
    // ApplyPreset and undo the click.
    m_nPreset = kPresetCustom;
    CButtonST& button = m_arrButtons[nEntry];
    // A mixed border counts as checked, so its first click turns it off (2 to 0) and the second
    // turns it on with the current line. A border that is on needs the same two clicks to take
    // over a new line.
    button.m_bChecked = !button.m_bChecked;
    TABLEBORDERENTRY& entry = m_record.arrEntries[nEntry];
    if (button.m_bChecked)
        entry.line = m_currentLine;
    entry.nState = button.m_bChecked ? kBorderOn : kBorderOff;
    if (button.m_hWnd != nullptr)
        button.Invalidate(/*bErase=*/FALSE);
    RepaintPage();
}

void CTableAttribBorderPage::ClickPresetTile(int nPreset)
{
    if (nPreset < kPresetNone || nPreset > kPresetCustom)
        return;
    // Without any inner border these two presets would look no different from Box, so the click is
    // ignored and the old preset stays.
    if ((nPreset == kPresetAll || nPreset == kPresetGrid) && !HasInnerLines())
        return;
    if (nPreset == m_nPreset)
        return;
    // Set first, because ApplyPreset reads it. Choosing the custom tile changes no entry; it only
    // moves the mark and stops later line changes from spreading.
    m_nPreset = nPreset;
    ApplyPreset();
    RepaintPage();
}

// ---- The current line

void CTableAttribBorderPage::ChooseLineKind(int nKind)
{
    m_currentLine.byDashType = static_cast<BYTE>(nKind);
    if (m_hWnd != nullptr)
        EnableLineControls();
    // Borders of the preset stay kBorderOn even when the kind is kDashNone; only the line stored
    // in them changes.
    ApplyPreset();
    RepaintPage();
}

void CTableAttribBorderPage::ChooseCompound(int nCompound)
{
    m_currentLine.SetCompound(nCompound);
    ApplyPreset();
    RepaintPage();
}

void CTableAttribBorderPage::ChooseWidth(DWORD nWidth)
{
    m_currentLine.nWidth = nWidth;
    // Writes the stored width back, so a typed figure reappears with two decimals.
    ShowWidthText();
    ApplyPreset();
    RepaintPage();
}

void CTableAttribBorderPage::ChooseColour(COLORREF crColour)
{
    m_currentLine.crColor = crColour;
    // The boxes draw their samples in the line's colour. The picker is not set here, as it is
    // where OnColourAccepted gets the colour from.
    if (m_hWnd != nullptr) {
        m_comboKind.SetSampleColour(crColour);
        m_comboCompound.SetSampleColour(crColour);
        m_comboWidth.SetSampleColour(crColour);
    }
    ApplyPreset();
    RepaintPage();
}

void CTableAttribBorderPage::OnKindChosen()
{
    ChooseLineKind(m_comboKind.GetSelectedValue());
}

void CTableAttribBorderPage::OnCompoundChosen()
{
    ChooseCompound(m_comboCompound.GetSelectedValue());
}

void CTableAttribBorderPage::OnWidthChosen()
{
    ChooseWidth(m_comboWidth.GetSelectedValue());
}

void CTableAttribBorderPage::OnWidthLeft()
{
    // A typed width is taken over only when the box loses the focus. The factor turns 1.25 into
    // 125.
    const int nWidth = GetDlgItemScaled(m_hWnd, m_ids.nWidth, 100.0);
    // The width is unsigned, so a negative result becomes 0; cast directly, -1 would turn into
    // 4294967295.
    ChooseWidth(static_cast<DWORD>(nWidth > 0 ? nWidth : 0));
}

LRESULT CTableAttribBorderPage::OnColourAccepted(WPARAM wParam, LPARAM /*lParam*/)
{
    ChooseColour(static_cast<COLORREF>(wParam));
    return 0;
}

void CTableAttribBorderPage::OnButtonClicked(UINT nID)
{
    // The message map lets through only the tile ids 44000-44004 and the button ids 44100-44107,
    // so one comparison tells them apart. 44102 gives entry 2, the bottom border.
    if (nID >= kIdcBorderButtonFirst)
        ClickBorderButton(static_cast<int>(nID - kIdcBorderButtonFirst));
    else
        ClickPresetTile(static_cast<int>(nID - kIdcBorderPresetFirst));
}

void CTableAttribBorderPage::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The tiles' statics are hidden and receive no mouse input, so the page itself tests the click
    // against their rectangles.
    for (int i = 0; i < kPresetTiles; ++i) {
        if (property_pages::ControlRect(m_hWnd, kIdcBorderPresetFirst + i).PtInRect(point)) {
            ClickPresetTile(i);
            return;
        }
    }
    CPropertyPage::OnLButtonDown(nFlags, point);
}

void CTableAttribBorderPage::OnDestroy()
{
    // OnInitDialog creates both lists, so they are released along with the window.
    m_imagesPreset.DeleteImageList();
    m_imagesBorder.DeleteImageList();
    CPropertyPage::OnDestroy();
}

// ---- Painting

void CTableAttribBorderPage::RepaintPage()
{
    // No erasing is needed, since the tiles and the preview box fill their own backgrounds;
    // skipping it avoids flicker.
    if (m_hWnd != nullptr)
        Invalidate(/*bErase=*/FALSE);
}

void CTableAttribBorderPage::OnPaint()
{
    // Must be created even if nothing gets painted: it validates the update region, and without
    // that WM_PAINT would keep arriving.
    CPaintDC dc(this);
    PaintTiles(&dc);
    PaintPreview(&dc);
}

void CTableAttribBorderPage::PaintTiles(CDC* pDC)
{
    for (int i = 0; i < kPresetTiles; ++i) {
        CRect rc = property_pages::ControlRect(m_hWnd, kIdcBorderPresetFirst + i);
        if (rc.IsRectEmpty())
            continue;
        pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
        ::DrawEdge(pDC->m_hDC, &rc, EDGE_SUNKEN, BF_RECT);
        // DrawEdge runs without BF_ADJUST and leaves rc as it was, so the image is centred in the
        // whole tile.
        const CPoint pt(rc.left + (rc.Width() - kTablePresetIconSize) / 2, rc.top + (rc.Height() - kTablePresetIconSize) / 2);
        m_imagesPreset.Draw(pDC, i, pt, ILD_TRANSPARENT);
        if (i == m_nPreset)
            m_imagesPreset.Draw(pDC, kTablePresetMarkImage, pt, ILD_TRANSPARENT);
    }
}

void CTableAttribBorderPage::PaintPreview(CDC* pDC)
{
    const CRect rcStatic = property_pages::ControlRect(m_hWnd, kIdcBorderPreview);
    if (rcStatic.IsRectEmpty())
        return;
    CRect rcBox(0, 0, kBorderPreviewWidth, kBorderPreviewHeight);
    // The box has a fixed size in pixels, while the static is laid out in dialog units and scales
    // with the font, so the box is centred in it.
    rcBox.OffsetRect(rcStatic.left + (rcStatic.Width() - kBorderPreviewWidth) / 2, rcStatic.top + (rcStatic.Height() - kBorderPreviewHeight) / 2);
    pDC->FillSolidRect(&rcBox, ::GetSysColor(COLOR_WINDOW));
    CRect rcEdge = rcBox;
    ::DrawEdge(pDC->m_hDC, &rcEdge, EDGE_SUNKEN, BF_RECT);
    // Hidden buttons stand for borders that do not exist, so a checked button must also be visible
    // to be drawn. A mixed border is checked and therefore appears.
    auto drawn = [this](int nEntry) {
        const CButtonST& button = m_arrButtons[nEntry];
        return button.m_hWnd != nullptr && button.m_bChecked && button.IsWindowVisible();
    };
    auto draw = [&](int nEntry, POINT a, POINT b) {
        if (drawn(nEntry))
            DrawLineStyled(pDC, a, b, &m_record.arrEntries[nEntry].line, FALSE);
    };
    // A rectangle's right and bottom lie just outside it. With left at 100 and a width of 115,
    // right is 215 and the last column inside is 214.
    const LONG l = rcBox.left, t = rcBox.top, r = rcBox.right - 1, b = rcBox.bottom - 1;
    draw(kBorderLeft, {l, t}, {l, b});
    draw(kBorderTop, {l, t}, {r, t});
    draw(kBorderRight, {r, t}, {r, b});
    draw(kBorderBottom, {l, b}, {r, b});
    draw(kBorderDiagonalDown, {l, t}, {r, b});
    draw(kBorderDiagonalUp, {r, t}, {l, b});
    draw(kBorderInnerHorizontal, {l, t + kInnerHorizontalDrop}, {r, t + kInnerHorizontalDrop});
    draw(kBorderInnerVertical, {l + kInnerVerticalShift, t}, {l + kInnerVerticalShift, b});
    DrawCornerTicks(pDC, rcBox);
}

void CTableAttribBorderPage::DrawCornerTicks(CDC* pDC, const CRect& rcBox)
{
    LineAttr tick;
    tick.byDashType = kTickLineKind;
    tick.nWidth = 1;
    tick.crColor = RGB(128, 128, 128);
    auto line = [&](LONG x0, LONG y0, LONG x1, LONG y1) { DrawLineStyled(pDC, {x0, y0}, {x1, y1}, &tick, FALSE); };
    // The ticks start one pixel outside the box: for columns 100 to 214 that is 99 on the left and
    // 215 on the right, so the left ticks run from 99 to 89.
    const LONG l = rcBox.left - 1, t = rcBox.top - 1, r = rcBox.right, b = rcBox.bottom;
    // Two ticks leave each corner, the vertical ones here and the horizontal ones in the next
    // loop.
    for (LONG x : {l, r}) {
        line(x, t, x, t - kTickLength);
        line(x, b, x, b + kTickLength);
    }
    for (LONG y : {t, b}) {
        line(l, y, l - kTickLength, y);
        line(r, y, r + kTickLength, y);
    }
    const CButtonST& inner = m_arrButtons[kBorderInnerHorizontal];
    if (inner.m_hWnd == nullptr || !inner.IsWindowVisible())
        return;
    // The same offsets as in PaintPreview, so that these ticks line up with the inner lines.
    const LONG yInner = rcBox.top + kInnerHorizontalDrop;
    const LONG xInner = rcBox.left + kInnerVerticalShift;
    line(l, yInner, l - kTickLength, yInner);
    line(r, yInner, r + kTickLength, yInner);
    line(xInner, t, xInner, t - kTickLength);
    line(xInner, b, xInner, b + kTickLength);
}
