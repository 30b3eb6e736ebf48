#pragma once
// The program's print dialog: the platform's print dialog on template 1538, which also edits
// the document's print settings (content, colour mode, handout arrangement and options) and
// shows a thumbnail of the handout arrangement. It works on a copy of the settings and writes
// them into the bound record only when the dialog ends with OK.

#include "framework/DocData.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/PrintDialog.h"

constexpr UINT kIddMyPrintDialog = 1538;
// The flags the editing view creates the dialog with.
constexpr DWORD kMyPrintDialogFlags = 0x44106;

constexpr UINT kIdcHandoutGroup = 44000;
constexpr UINT kIdcHandoutThumbnail = 44001;
constexpr UINT kIdcFitToPaper = 44150;
constexpr UINT kIdcFrameSlides = 44151;
constexpr UINT kIdcCommentsAndInk = 44152;
constexpr UINT kIdcHiddenSlides = 44153;
constexpr UINT kIdcHighQuality = 44154;
constexpr UINT kIdcPrintAsBitmap = 1078;
constexpr UINT kIdcOrderAcross = 44200;
constexpr UINT kIdcOrderDown = 44201;
constexpr UINT kIdcCurrentSlide = 44202;
constexpr UINT kIdcSlidesPerPage = 44250;
constexpr UINT kIdcPrintContent = 44251;
constexpr UINT kIdcColorMode = 44252;

// The handout thumbnails: six 44-pixel images, one per choice of slides per page, on red.
constexpr UINT kIdbHandoutsAcross = 491;
constexpr UINT kIdbHandoutsDown = 152;
constexpr int kHandoutThumbnailWidth = 44;
constexpr int kHandoutThumbnailHeight = 57;
constexpr int kHandoutThumbnailCount = 6;
constexpr COLORREF kHandoutThumbnailMask = RGB(255, 0, 0);
// Draws the two strips and registers them as bitmap resources, once.
void RegisterPrintDialogBitmaps();
// The window class of the thumbnail frame, which the dialog paints.
inline constexpr const WCHAR* kHandoutThumbnailClass = u"LumoraHandoutThumbnail";
// Registers template 1538, once (MyPrintDialogTemplate.cpp).
void RegisterMyPrintDialogTemplate();

// The slides per page of each entry of the list, and the entry of a count (0 for any other).
int SlidesPerPageForIndex(int nIndex);
int IndexForSlidesPerPage(int nSlidesPerPage);

class CMyPrintDialog : public CPrintDialog {
    DECLARE_DYNAMIC(CMyPrintDialog)
public:
    CMyPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd);

    // Keeps the record and copies it into the working copy; 0 for a null record.
    int BindOptions(PRINTOPTIONS* pOptions);
    const PRINTOPTIONS& GetWorkingOptions() const { return m_options; }
    // The zero-based slide the view shows, which the range "current slide" prints.
    void SetCurrentSlide(int nSlideIndex) { m_nCurrentSlide = nSlideIndex; }
    BOOL IsCurrentSlideChosen() const { return m_bCurrentSlideChosen; }

    BOOL OnInitDialog() override;
    // Takes the standard controls, then copies the working copy into the bound record.
    void OnOK() override;

    // The thumbnail frame's picture: black, with the arrangement at its top-left.
    void DrawThumbnail(CDC* pDC, const CRect& rcFrame);

protected:
    void SetControlTexts();
    void FillLists();
    void UpdateHandoutControls();
    void OnContentChange();
    void OnColorModeChange();
    void OnSlidesPerPageChange();
    void OnOrderAcross() { OnOrderChange(1); }
    void OnOrderDown() { OnOrderChange(0); }
    void OnOrderChange(int nOrder);
    void OnOptionClicked(UINT nID);
    void OnCurrentSlideClicked();
    // A standard range chosen, or a page number typed, ends the current-slide choice.
    void OnStandardRangeChosen();
    void OnPageNumberTyped();
    // The page the current slide lands on for the chosen content.
    UINT CurrentSlidePage() const;
    void RedrawThumbnail();

    PRINTOPTIONS* m_pOptions = nullptr;  // a link: the document's record
    PRINTOPTIONS m_options{0, 0, 1, 1, 0};
    int m_nCurrentSlide = 0;
    BOOL m_bCurrentSlideChosen = FALSE;
    CImageList m_imagesAcross;
    CImageList m_imagesDown;

    DECLARE_MESSAGE_MAP()
};
