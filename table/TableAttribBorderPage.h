#pragma once
// The border page of the table property sheet (template 426): which borders of the selected
// cells, or of the table, are drawn and with which line. It edits its own copy of a border
// record of nine entries; the caller fills it before the sheet shows and reads it after OK.

#include "app/ButtonST.h"
#include "app/ColourPicker.h"
#include "graphics/LineAttr.h"
#include "graphics/LineStyleCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/PropertySheet.h"

// One border of the record. The first 8 bytes are carried and never read.
struct TABLEBORDERENTRY {
    BYTE abReserved[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    LineAttr line;
    // One of the kBorder* states.
    int nState = 2;
};
static_assert(sizeof(TABLEBORDERENTRY) == 48, "a border entry travels as 48 bytes");

constexpr int kBorderOff = 0;
constexpr int kBorderOn = 1;
// On for part of the selection: shown pressed, applied as it is.
constexpr int kBorderMixed = 2;
// The border does not exist here (its button is hidden).
constexpr int kBorderMissing = -1;

// The entries in order; the ninth has no button and passes through.
enum TableBorderEntry {
    kBorderTop = 0,
    kBorderInnerHorizontal = 1,
    kBorderBottom = 2,
    kBorderLeft = 3,
    kBorderInnerVertical = 4,
    kBorderRight = 5,
    kBorderDiagonalUp = 6,    // from top right to bottom left
    kBorderDiagonalDown = 7,  // from top left to bottom right
    kBorderEntryCount = 9,
};
constexpr int kTableBorderButtonCount = 8;

struct TABLEBORDERRECORD {
    TABLEBORDERENTRY arrEntries[kBorderEntryCount];
};
static_assert(sizeof(TABLEBORDERRECORD) == 432);

enum TableBorderPreset { kPresetNone = 0, kPresetBox = 1, kPresetAll = 2, kPresetGrid = 3, kPresetCustom = 4 };

constexpr UINT kIddTableBorderPage = 426;
constexpr UINT kTablePresetImagesId = 427;
constexpr UINT kTableBorderImagesId = 428;
constexpr int kTablePresetIconSize = 32;
constexpr int kTableBorderIconSize = 16;
constexpr int kTablePresetImageCount = 8;
constexpr int kTablePresetMarkImage = 7;
constexpr COLORREF kTableImageMask = 0xFF00FF;

constexpr UINT kIdcBorderColour = 1295;
constexpr UINT kIdcBorderKind = 1296;
constexpr UINT kIdcBorderWidth = 1298;
constexpr UINT kIdcBorderCompound = 1299;
// The current line's four controls; a page carried under other ids names its own.
struct TableBorderLineIds {
    UINT nColour;
    UINT nKind;
    UINT nWidth;
    UINT nCompound;
};
constexpr TableBorderLineIds kProgramBorderLineIds{kIdcBorderColour, kIdcBorderKind, kIdcBorderWidth, kIdcBorderCompound};
constexpr UINT kIdcBorderPresetFirst = 44000;
constexpr UINT kIdcBorderPreview = 44005;
constexpr UINT kIdcBorderButtonFirst = 44100;

class CDialogTemplate;

// The page's template with the current line's controls under the given ids.
CDialogTemplate MakeTableBorderPageTemplate(const TableBorderLineIds& ids);

class CTableAttribBorderPage : public CPropertyPage {
public:
    CTableAttribBorderPage();
    CTableAttribBorderPage(const CTableAttribBorderPage&) = delete;
    CTableAttribBorderPage& operator=(const CTableAttribBorderPage&) = delete;

    // The line and state of all nine entries; the first 8 bytes of each are not read.
    void SetBorderRecord(const TABLEBORDERRECORD& record);
    void GetBorderRecord(TABLEBORDERRECORD* pRecord) const;

    BOOL OnInitDialog() override;

    const LineAttr& GetCurrentLine() const { return m_currentLine; }
    int GetPreset() const { return m_nPreset; }
    const TABLEBORDERENTRY& GetEntry(int nEntry) const { return m_record.arrEntries[nEntry]; }
    // Presets 2 and 3 need both inner lines.
    BOOL HasInnerLines() const;

    // The page's reactions, also reached by its controls.
    void ChooseLineKind(int nKind);
    void ChooseCompound(int nCompound);
    void ChooseWidth(DWORD nWidth);
    void ChooseColour(COLORREF crColour);
    void ClickBorderButton(int nEntry);
    void ClickPresetTile(int nPreset);

protected:
    // A page on a template of its own whose current-line controls have the given ids.
    CTableAttribBorderPage(const CDialogTemplate* pTemplate, const TableBorderLineIds& ids);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void InitButtons();
    void InitLineBoxes();
    void EnableLineControls();
    void ShowWidthText();
    // Applies the preset to the entries and the buttons.
    void ApplyPreset();
    void SwitchEntry(int nEntry, BOOL bOn);
    void RepaintPage();
    void PaintTiles(CDC* pDC);
    void PaintPreview(CDC* pDC);
    void DrawCornerTicks(CDC* pDC, const CRect& rcBox);

    void OnPaint();
    void OnDestroy();
    void OnButtonClicked(UINT nID);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnKindChosen();
    void OnCompoundChosen();
    void OnWidthChosen();
    void OnWidthLeft();
    LRESULT OnColourAccepted(WPARAM wParam, LPARAM lParam);

    TABLEBORDERRECORD m_record;
    TableBorderLineIds m_ids = kProgramBorderLineIds;
    LineAttr m_currentLine;
    int m_nPreset = kPresetCustom;
    CButtonST m_arrButtons[kTableBorderButtonCount];
    CLineStyleComboEx m_comboKind;
    CLineWidthComboEx m_comboWidth;
    CLineMultiComboEx m_comboCompound;
    CColourPicker m_pickerColour;
    CImageList m_imagesPreset;
    CImageList m_imagesBorder;

    DECLARE_MESSAGE_MAP()
};
