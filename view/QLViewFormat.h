#pragma once
// What the editing view's character and paragraph commands exchange with the formatting
// dialogs and the tables: the font dialog's record, the bullets-and-numbering dialog's record,
// and the dialogs' seam. The commands themselves are members of CQLView
// (QLViewFormatChar.cpp, QLViewFormatScale.cpp, QLViewFormatFontDialog.cpp,
// QLViewFormatPainter.cpp, QLViewFormatPara.cpp, QLViewFormatLists.cpp).

#include "platform/base/WinTypes.h"
#include "platform/gdi/FontTypes.h"
#include "text/BulletInfo.h"
#include "textdialogs/DefaultBullets.h"
#include "textdialogs/ListStyleRecords.h"

class CDrawableObj;
class CQLView;

// The font dialog's view of one font: the LOGFONT at 100 %, its height in tenths of a point
// (positive), its underline kind, the under-mark flag (style bit 29) and the upper-decoration
// byte.
struct FONTDIALOGFONT {
    LOGFONTW logFont{};
    int nUnderline = 0;
    int nDecipoints = 0;
    BOOL bUnderMark = FALSE;
    BYTE byOverMark = 0;
};

// The font dialog's record, filled from the document and read back on OK.
struct FONTDIALOGRECORD {
    FONTDIALOGFONT fontAsian;
    FONTDIALOGFONT fontWestern;
    COLORREF color = 0;
    // Character spacing in hundredths of a millimetre.
    int nSpacing = 0;
    // The character scale in hundredths of a percent; 10000 is the face's natural width.
    int nScale = 10000;
    // Out: the attributes the user changed (CFontInfo::ApplyAttributes bits) and whether the
    // colour changed.
    DWORD dwChangeMask = 0;
    BOOL bColorChanged = FALSE;
};

// The bullets-and-numbering dialog's record: the paragraph's bullet as one level and as a
// nine-level list, which the dialog edits and gives back on OK.
struct BULLETDIALOGRECORD {
    LISTLEVEL level;
    LISTSTYLE list;
    // In: the bullet is a nine-level list; else its level is numbered (kind 1, also without a
    // bullet) or a symbol or picture (kind 0).
    BOOL bMultiLevel = FALSE;
    int nSingleKind = 1;
    // Out: the page active on OK: 0 symbol, 1 number, 2 multi-level.
    int nActivePage = -1;
};

// The dialogs and table operations the format commands run. The font dialog is the font
// sheet of the formatting dialogs.
class CFormatDialogs {
public:
    virtual ~CFormatDialogs() = default;
    // Runs the font sheet modally, opened on page 0 (font) or 1 (character spacing); TRUE on
    // OK, with the record holding the sheet's answer.
    virtual BOOL RunFontDialog(CQLView* pView, FONTDIALOGRECORD* pRecord, int nPage);
    // TRUE on OK.
    // Runs the bullets-and-numbering sheet over the record; TRUE on OK.
    virtual BOOL RunBulletsDialog(CQLView* pView, BULLETDIALOGRECORD* pRecord);
    // The table's selected cells (its current cell without a selection) take the shading
    // colour, with one undo step; FALSE when nothing was shaded.
    virtual BOOL ShadeTableCells(CDrawableObj* pTable, COLORREF color);
};
CFormatDialogs* GetFormatDialogs();
// Null restores the fallback.
void SetFormatDialogs(CFormatDialogs* pDialogs);

// The last character scale command (42030..42038) of the program; 42030 (200 %) at first.
UINT GetLastCharacterScaleCommand();
void SetLastCharacterScaleCommand(UINT nID);

// The object takes character formats: a formula, a group, a table, a text box, or an object
// that accepts text formats.
BOOL TakesCharacterFormats(CDrawableObj* pObject);
// The object takes paragraph formats: a table, a text box or an object that accepts text
// formats.
BOOL TakesParagraphFormats(CDrawableObj* pObject);
BOOL IsTextBoxType(WORD wTypeId);
