#pragma once
// What the three stroke-order dialogs share: their template and control ids, the list of the
// 6768 GB2312 characters in their combo box, and the client rectangle of a layout static.

#include "platform/base/Rect.h"
#include "platform/base/String.h"

class CComboBox;
class CDialogTemplate;
class CWnd;

constexpr UINT IDD_BIHUA_RANGE = 177;
constexpr UINT IDD_BIHUA_MANAGE = 212;
constexpr UINT IDD_BIHUA_PREVIEW = 217;

constexpr UINT IDC_BIHUA_AREA0 = 44000;
constexpr UINT IDC_BIHUA_AREA1 = 44001;
constexpr UINT IDC_BIHUA_AREA2 = 44002;
constexpr UINT IDC_BIHUA_AREA3 = 44003;
constexpr UINT IDC_BIHUA_FIRST_EDIT = 44050;
constexpr UINT IDC_BIHUA_SECOND_EDIT = 44051;
constexpr UINT IDC_BIHUA_BUTTON0 = 44100;
constexpr UINT IDC_BIHUA_BUTTON1 = 44101;
constexpr UINT IDC_BIHUA_BUTTON2 = 44102;
constexpr UINT IDC_BIHUA_BUTTON3 = 44103;
constexpr UINT IDC_BIHUA_BUTTON4 = 44104;
constexpr UINT IDC_BIHUA_BUTTON5 = 44105;
constexpr UINT IDC_BIHUA_CHARACTERS = 44250;
constexpr UINT IDC_BIHUA_SLIDER = 44500;

// The template of IDD_BIHUA_MANAGE, IDD_BIHUA_PREVIEW or IDD_BIHUA_RANGE.
const CDialogTemplate* BiHuaTemplate(UINT nID);
// Adds every character, first byte 0xB0 .. 0xF7 and second byte 0xA1 .. 0xFE in that order,
// converted with the ANSI code page, with its code as the item's data.
void FillStrokeCharacterList(CComboBox* pCombo);
// The text of a code as the list shows it.
CString StrokeCharacterText(WORD wCode);
// The rectangle, in the dialog's client, of a static that only marks where the dialog paints;
// the static is hidden so that it neither covers that painting nor takes its clicks.
RECT TakePlaceholderRect(CWnd* pDialog, UINT nID);
