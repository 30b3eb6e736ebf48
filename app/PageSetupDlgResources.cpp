// The page set-up dialog's template 1572 and its orientation pictures, bitmap 282.

#include "app/PageSetupDlg.h"

#include <vector>

#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/DrawnBitmap.h"
#include "platform/ui/DialogTemplate.h"

namespace page_setup_resources {

// Builds the dialog's control layout and paints its two orientation pictures in memory, so neither
// comes from a resource file. The template is built on first use and kept in a static. The
// pictures are painted pixel by pixel, encoded as a 24-bit bitmap and kept beside it. Registration
// joins both under their ids and does its work once.
constexpr DWORD kSizeSpinStyle = UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS;
constexpr DWORD kPictureFrameStyle = SS_BLACKFRAME;

const CDialogTemplate& PageSetupTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"幻灯片", 276, 132);
        d.AddLabel(u"幻灯片大小(&S):", IDC_STATIC, 7, 7, 110, 8);
        d.AddComboBox(kIdcSlideSizeList, 7, 17, 120, 120);
        d.AddLabel(u"宽度(&W):", IDC_STATIC, 7, 36, 60, 8);
        d.AddEdit(kIdcSlideWidth, 7, 46, 56, 14);
        // An auto-buddy spin attaches to the control created just before it, so each spin must
        // directly follow its edit. The position and size here are placeholders, since the spin
        // aligns itself to the edit's right side.
        d.AddSpin(kIdcSlideWidthSpin, -1, -1, 0, 0, kSizeSpinStyle);
        d.AddLabel(u"厘米", IDC_STATIC, 68, 49, 20, 8);
        d.AddLabel(u"高度(&E):", IDC_STATIC, 7, 64, 60, 8);
        d.AddEdit(kIdcSlideHeight, 7, 74, 56, 14);
        d.AddSpin(kIdcSlideHeightSpin, -1, -1, 0, 0, kSizeSpinStyle);
        d.AddLabel(u"厘米", IDC_STATIC, 68, 77, 20, 8);
        d.AddLabel(u"幻灯片编号起始值(&N):", IDC_STATIC, 7, 92, 110, 8);
        // ES_NUMBER admits digits only, which suits a whole number; the width and height edits go
        // without it because centimetres need a decimal point.
        d.AddEdit(kIdcStartNumber, 7, 102, 56, 14, ES_AUTOHSCROLL | ES_NUMBER);
        d.AddSpin(kIdcStartNumberSpin);

        d.AddGroupBox(u"幻灯片", IDC_STATIC, 134, 7, 82, 52);
        d.AddControl(u"Static", u"", kIdcSlideOrientationPicture, kPictureFrameStyle, 141, 20, 26, 26);
        d.AddRadioButton(u"纵向(&P)", kIdcSlidePortrait, 172, 20, 40, 10, /*bGroup=*/true);
        d.AddRadioButton(u"横向(&L)", kIdcSlideLandscape, 172, 36, 40, 10);
        d.AddGroupBox(u"备注、讲议和大纲", IDC_STATIC, 134, 66, 82, 52);
        d.AddControl(u"Static", u"", kIdcNotesOrientationPicture, kPictureFrameStyle, 141, 79, 26, 26);
        // A second group starts here. Without it these buttons would join the slide pair, and the
        // two orientations could not be chosen independently.
        d.AddRadioButton(u"纵向(&O)", kIdcNotesPortrait, 172, 79, 40, 10, /*bGroup=*/true);
        d.AddRadioButton(u"横向(&A)", kIdcNotesLandscape, 172, 95, 40, 10);

        d.AddDefPushButton(u"确定", IDOK, 222, 7, 48, 14);
        d.AddPushButton(u"取消", IDCANCEL, 222, 25, 48, 14);
        return d;
    }();
    return t;
}

// Bitmap 282: two 32 x 32 pictures on pure red, which the image list takes as transparent: a
// sheet taller than wide (portrait) and one wider than tall (landscape), each with a few lines
// of text.
constexpr int kPictureWidth = 2 * kPageOrientationImageSize;
constexpr int kPictureHeight = kPageOrientationImageSize;
constexpr DWORD kTransparentRed = 0xFF0000;
constexpr DWORD kSheet = 0xFFFFFF;
constexpr DWORD kEdge = 0x000000;
constexpr DWORD kShadow = 0x808080;
constexpr DWORD kTextLine = 0x000080;

class CSheetPainter {
public:
    // The whole strip starts red, so whatever the sheets leave unpainted becomes transparent.
    CSheetPainter() : m_arrPixels(static_cast<size_t>(kPictureWidth) * kPictureHeight, kTransparentRed) {}

    // A sheet with its edge, a shadow to the right and below, and text lines inside.
    void Sheet(int nLeft, int nTop, int nWidth, int nHeight)
    {
        // The order matters, as each fill covers part of the one before: what stays visible is a
        // two-pixel shadow, a one-pixel edge and the white inside.
        Fill(nLeft + 2, nTop + 2, nWidth, nHeight, kShadow);
        Fill(nLeft, nTop, nWidth, nHeight, kEdge);
        Fill(nLeft + 1, nTop + 1, nWidth - 2, nHeight - 2, kSheet);
        // For the portrait sheet (top 3, height 25) y runs 7, 10, 13, 16, 19, 22, six lines; the
        // landscape sheet (top 7, height 18) gets four.
        for (int y = nTop + 4; y + 4 < nTop + nHeight; y += 3)
            PlotLinePixels(nLeft + 3, y, nLeft + nWidth - 4, y, [&](int x, int yy) { Put(x, yy, kTextLine); });
    }
    std::vector<BYTE> Encode() const { return EncodeBmp24(kPictureWidth, kPictureHeight, m_arrPixels); }

private:
    void Put(int x, int y, DWORD dwColor)
    {
        // Clips to the whole strip, not to one 32-pixel picture, so a sheet drawn too wide would
        // spill into its neighbour. With shadows, the portrait sheet ends at x 26 and the
        // landscape one at x 61.
        if (x >= 0 && x < kPictureWidth && y >= 0 && y < kPictureHeight)
            m_arrPixels[static_cast<size_t>(y) * kPictureWidth + x] = dwColor;
    }
    void Fill(int nLeft, int nTop, int nWidth, int nHeight, DWORD dwColor)
    {
        for (int y = nTop; y < nTop + nHeight; ++y)
            for (int x = nLeft; x < nLeft + nWidth; ++x)
                Put(x, y, dwColor);
    }
    std::vector<DWORD> m_arrPixels;
};

std::vector<BYTE> DrawOrientationPictures()
{
    CSheetPainter painter;
    // The image order is the reverse of the orientation values, where portrait is 1 and landscape
    // 0, so a value cannot serve directly as an image index.
    painter.Sheet(7, 3, 18, 25);                                   // image 0, portrait
    painter.Sheet(kPageOrientationImageSize + 3, 7, 25, 18);       // image 1, landscape
    return painter.Encode();
}

} // namespace page_setup_resources

void RegisterPageSetupResources()
{
    // The initialiser of a static runs once, so repeated calls are harmless. The pixel vector is
    // static too, because the entry below holds only a pointer into it.
    static const bool s_bDone = [] {
        static const std::vector<BYTE> s_arrPictures = page_setup_resources::DrawOrientationPictures();
        static const BitmapResourceEntry s_entries[] = {
            {kIdbPageOrientations, s_arrPictures.data(), s_arrPictures.size()}};
        LumoraRegisterBitmaps(s_entries, 1);
        LumoraRegisterDialogTemplate(kIddPageSetup, &page_setup_resources::PageSetupTemplate());
        return true;
    }();
    (void)s_bDone;
}
