#pragma once
// The page set-up dialog: the slide size, chosen from a list of standard sizes or typed in
// centimetres, the first slide number, and the orientation of the slides and of the notes,
// handout and outline pages. It edits a working copy of PAGESETUPDLGDATA; the editing view's
// page set-up command fills the record from the document and stores it back on OK.

#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ImageList.h"

class CDocData;
struct NMHDR;

constexpr UINT kIddPageSetup = 1572;
constexpr UINT kIdcSlideSizeList = 44250;
constexpr UINT kIdcSlideWidth = 44050;
constexpr UINT kIdcSlideHeight = 44051;
constexpr UINT kIdcStartNumber = 44052;
constexpr UINT kIdcSlideWidthSpin = 44400;
constexpr UINT kIdcSlideHeightSpin = 44401;
constexpr UINT kIdcStartNumberSpin = 44402;
constexpr UINT kIdcSlideOrientationPicture = 44000;
constexpr UINT kIdcNotesOrientationPicture = 44001;
constexpr UINT kIdcSlidePortrait = 44200;
constexpr UINT kIdcSlideLandscape = 44201;
constexpr UINT kIdcNotesPortrait = 44202;
constexpr UINT kIdcNotesLandscape = 44203;
constexpr UINT kIdbPageOrientations = 282;
constexpr UINT kIdsFirstSlideSize = 1782;
constexpr UINT kIdPageSetupCommand = 33027;

// Sizes in tenths of a millimetre.
constexpr int kMinSlideSide = 254;
constexpr int kMaxSlideSide = 14222;
constexpr int kMaxStartNumber = 999999;
constexpr int kPageSizeCount = 13;
constexpr int kCustomPageSize = 12;
constexpr int kPageOrientationImageSize = 32;

// 1 portrait, 0 landscape.
constexpr int kOrientationPortrait = 1;
constexpr int kOrientationLandscape = 0;

// The record the dialog edits.
struct PAGESETUPDLGDATA {
    int nWidth;             // tenths of a millimetre
    int nHeight;
    int nStartNumber;       // the command passes 1
    int nSlideOrientation;  // 1 portrait, 0 landscape
    int nNotesOrientation;  // notes, handouts and outline
};
static_assert(sizeof(PAGESETUPDLGDATA) == 20);

// An entry of the size list: its text's string id and its size, the larger side first.
struct PageSizeEntry {
    UINT nStringId;
    int nWidth;
    int nHeight;
};
const PageSizeEntry* GetPageSizeTable();

class CPageSetupDlg : public CDialog {
public:
    explicit CPageSetupDlg(CWnd* pParentWnd = nullptr);

    // The working copy.
    PAGESETUPDLGDATA m_data = {1905, 2540, 1, kOrientationPortrait, kOrientationPortrait};
    CString m_strWidth;
    CString m_strHeight;
    // Shown as 1 whatever the record says; not carried back.
    int m_nStartNumber = 0;
    CComboBox m_listSize;
    CImageList m_imageList;
    // The two picture frames in the dialog's client coordinates.
    CRect m_rcSlidePicture;
    CRect m_rcNotesPicture;
    const PageSizeEntry* m_pSizeTable;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    // The entry whose sizes match the larger and smaller side of the page, else "自定义".
    static int FindSizeEntry(int nWidth, int nHeight);
    // The text of a width or height edit as tenths of a millimetre: the leading number in
    // centimetres times 100; nPrevious when that is no number or outside 254..14222.
    static int ParseSideText(LPCWSTR pszText, int nPrevious);
    static CString FormatSide(int nTenthMm);

private:
    void FillSizeList();
    void SetSpinRanges();
    void KeepPictureFrames();
    void ShowSizes();
    void CheckSlideOrientationFromSize();
    void ApplySideText(UINT nEditId, int* pnSide);
    void StepSide(int* pnSide, int nDelta);
    void SwapSidesFor(int nOrientation);
    void PaintPicture(CDC* pDC, const CRect& rcFrame, int nOrientation);

    void OnSizeListChange();
    void OnWidthKillFocus();
    void OnHeightKillFocus();
    void OnStartNumberKillFocus();
    void OnWidthSpin(NMHDR* pNotify, LRESULT* pResult);
    void OnHeightSpin(NMHDR* pNotify, LRESULT* pResult);
    void OnSlidePortrait();
    void OnSlideLandscape();
    void OnNotesPortrait();
    void OnNotesLandscape();
    void OnPaint();

    DECLARE_MESSAGE_MAP()
};

// Registers template 1572 and bitmap 282; the dialog does it before it loads them.
void RegisterPageSetupResources();

// Runs the dialog on a copy of the record: on OK the copy goes back and the result is 1, on
// Cancel the record stays and the result is 0. A null record is neither read nor written.
int RunPageSetupDialog(PAGESETUPDLGDATA* pData, CWnd* pParentWnd = nullptr);

// The editing view's page set-up command: the record from the document's current set-up
// (size and slide orientation) and its notes set-up (notes orientation), the dialog, and on
// OK the size and both orientations stored back. TRUE when the document changed.
BOOL RunPageSetupCommand(CDocData* pData, CWnd* pParentWnd = nullptr);
