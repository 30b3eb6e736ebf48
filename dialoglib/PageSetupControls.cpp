/*
 * Moves values between the page setup dialogs' controls and their data, and paints the page
 * preview. The functions keep no state of their own; the caller passes the dialog and the control
 * ids. FillApplyToItems adds its texts in a fixed order, so the combo index is itself the applyTo
 * value that StoreApplyTo reads back. PaintPagePreview asks the combo, not the record, whether to
 * draw the section band.
 */
#include "dialoglib/PageSetupControls.h"

#include "dialoglib/PageLayout.h"
#include "mathkit/NumberFields.h"
#include "platform/base/String.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

void FillComboFromStrings(HWND hDlg, int nComboId, const UINT* pIds, int nCount, int nSelect)
{
    ::SendDlgItemMessageW(hDlg, nComboId, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < nCount; ++i) {
        CString strItem;
        strItem.LoadString(pIds[i]);
        ::SendDlgItemMessageW(hDlg, nComboId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(strItem)));
    }
    ::SendDlgItemMessageW(hDlg, nComboId, CB_SETCURSEL, static_cast<WPARAM>(nSelect), 0);
}

void FillApplyToItems(HWND hDlg, int nComboId, int nItems, int nSelect)
{
    // The order is the meaning of applyTo, with kApplyToSection as index 1; nItems may not exceed
    // these four.
    static const UINT kApplyTo[] = {kIdsApplyWhole, kIdsApplySection, kIdsApplyAfterCaret, kIdsApplySelection};
    FillComboFromStrings(hDlg, nComboId, kApplyTo, nItems, nSelect);
}

void StoreApplyTo(HWND hDlg, int nComboId, PAGE_LAYOUT& layout)
{
    const int nApplyTo = static_cast<int>(::SendDlgItemMessageW(hDlg, nComboId, CB_GETCURSEL, 0, 0));
    if (nApplyTo >= 0)
        layout.applyTo = nApplyTo;
}

void ShowLength(HWND hDlg, int nId, int nValue)
{
    SetDlgItemThousandths(hDlg, nId, nValue);
    FormatDlgItemNumberWithUnit(hDlg, nId, kIdsLengthUnit);
}

CRect DialogItemRect(HWND hDlg, int nId)
{
    CRect rc;
    ::GetWindowRect(::GetDlgItem(hDlg, nId), &rc);
    ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

void PaintPagePreview(CDC* pDC, HWND hDlg, int nPreviewId, const PAGE_LAYOUT& layout, int nApplyToId)
{
    const CRect rc = DialogItemRect(hDlg, nPreviewId);
    if (rc.IsRectEmpty())
        return;
    CDC memDC;
    if (!memDC.CreateCompatibleDC(pDC))
        return;
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(pDC, rc.Width(), rc.Height()))
        return;
    CBitmap* pOld = memDC.SelectObject(&bitmap);
    const BOOL bSection =
        static_cast<int>(::SendDlgItemMessageW(hDlg, nApplyToId, CB_GETCURSEL, 0, 0)) == kApplyToSection;
    if (DrawPagePreview(&memDC, rc, layout, bSection))
        pDC->BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &memDC, 0, 0, SRCCOPY);
    // The bitmap is destroyed before memDC, and GDI does not delete a bitmap that is still
    // selected, so the old one goes back first.
    memDC.SelectObject(pOld);
}
