/*
 * Control helpers take a dialog handle and a control id and act through window messages, so a
 * page's own handlers run as they would in use. EffectSheetTest supplies the surroundings: SetUp
 * resets clock, host and input state and makes m_qlDoc the current document, the Add functions put
 * objects on page 0, Build makes effect records that refer to them by id, and Open shows a page
 * inside m_pHost. Objects should exist before the builds and pages that look them up. TearDown
 * destroys the windows first, then the host dialog object, the builds and the current document
 * setting.
 */
#pragma once
// What the effect options tests share: a document whose current slide holds a shape, a text
// box and media objects, builds made on them, a host dialog that a page is put into, and
// helpers that act on the page's controls as the user would.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "animation/EffectCode.h"
#include "animation/SXBuild.h"
#include "framework/DrawingContext.h"
#include "framework/ObjCreate.h"
#include "framework/tests/DocFileFixture.h"
#include "graphics/MediaObj.h"
#include "platform/base/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "text/TextRectObj.h"

namespace effect_sheet_test {

inline CHeadlessHost& Host() { return CHeadlessHost::Get(); }

// A plain drawing object.
class CShapeObj : public CDrawableObj {};

inline CString ItemText(HWND hDlg, UINT nId)
{
    // The buffer starts zeroed, so a control that does not exist reads as empty text. Text beyond
    // 599 characters is cut.
    WCHAR szText[600] = {};
    ::GetDlgItemTextW(hDlg, static_cast<int>(nId), szText, 600);
    return CString(szText);
}

// A missing control gives a null handle, which counts as disabled, so a wrong id can pass a check
// for a disabled control.
inline bool IsEnabled(HWND hDlg, UINT nId) { return ::IsWindowEnabled(::GetDlgItem(hDlg, static_cast<int>(nId))) != FALSE; }

inline bool IsShown(HWND hDlg, UINT nId)
{
    HWND h = ::GetDlgItem(hDlg, static_cast<int>(nId));
    // Reads the control's own style bit. IsWindowVisible would also require its parents to be
    // visible.
    return h != nullptr && (::GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE) != 0;
}

// The indeterminate state of a three-state box counts as not checked.
inline bool IsChecked(HWND hDlg, UINT nId) { return ::IsDlgButtonChecked(hDlg, static_cast<int>(nId)) == BST_CHECKED; }

// Builds the WM_COMMAND a control sends its parent: id in the low word, code in the high word,
// control handle in lParam.
inline void Notify(HWND hDlg, UINT nId, UINT nCode)
{
    ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(nId, nCode), reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, static_cast<int>(nId))));
}

// BM_CLICK makes the button send BN_CLICKED itself, so no Notify call follows.
inline void Click(HWND hDlg, UINT nId) { ::SendDlgItemMessageW(hDlg, static_cast<int>(nId), BM_CLICK, 0, 0); }

inline int ComboCount(HWND hDlg, UINT nId) { return static_cast<int>(::SendDlgItemMessageW(hDlg, static_cast<int>(nId), CB_GETCOUNT, 0, 0)); }
inline int ComboSelection(HWND hDlg, UINT nId) { return static_cast<int>(::SendDlgItemMessageW(hDlg, static_cast<int>(nId), CB_GETCURSEL, 0, 0)); }

inline CString ComboText(HWND hDlg, UINT nId, int nItem)
{
    // CB_GETLBTEXT is not told the buffer size, so entries must stay below 600 characters.
    WCHAR szText[600] = {};
    ::SendDlgItemMessageW(hDlg, static_cast<int>(nId), CB_GETLBTEXT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(szText));
    return CString(szText);
}

inline CString SelectedText(HWND hDlg, UINT nId)
{
    // With no entry selected CB_GETCURSEL gives -1 and the result is empty, even if an editable
    // combo holds typed text; ItemText reads that.
    const int nItem = ComboSelection(hDlg, nId);
    return nItem >= 0 ? ComboText(hDlg, nId, nItem) : CString();
}

inline int FindComboText(HWND hDlg, UINT nId, LPCWSTR pszText)
{
    // Compares whole texts and returns the first match, so later duplicates are not found.
    for (int i = 0; i < ComboCount(hDlg, nId); ++i) {
        if (ComboText(hDlg, nId, i) == pszText)
            return i;
    }
    return -1;
}

// The user picks the entry with this text.
inline void Choose(HWND hDlg, UINT nId, LPCWSTR pszText)
{
    const int nItem = FindComboText(hDlg, nId, pszText);
    // A failed assertion leaves this helper but not the calling test, which goes on with the
    // selection unchanged.
    ASSERT_GE(nItem, 0) << "no entry";
    ::SendDlgItemMessageW(hDlg, static_cast<int>(nId), CB_SETCURSEL, static_cast<WPARAM>(nItem), 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so it is sent by hand, after the selection, for the
    // handler to read the new entry.
    Notify(hDlg, nId, CBN_SELCHANGE);
}

// The user types into an edit or an editable combo and leaves it.
inline void TypeAndLeave(HWND hDlg, UINT nId, LPCWSTR pszText, UINT nLeaveCode)
{
    ::SetDlgItemTextW(hDlg, static_cast<int>(nId), pszText);
    // The caller passes the code because edits and combos use different values for losing the
    // focus (EN_KILLFOCUS, CBN_KILLFOCUS).
    Notify(hDlg, nId, nLeaveCode);
}

// A press on the upper or the lower arrow of a spin.
inline void PressSpin(HWND hDlg, UINT nSpinId, bool bUp)
{
    HWND hSpin = ::GetDlgItem(hDlg, static_cast<int>(nSpinId));
    ASSERT_NE(hSpin, nullptr);
    RECT rc;
    ::GetClientRect(hSpin, &rc);
    // The bottom edge is exclusive, so a spin 20 pixels high is pressed at y 1 for up and y 18 for
    // down, both well inside their halves.
    const int y = bUp ? rc.top + 1 : rc.bottom - 2;
    const LPARAM lPoint = MAKELPARAM((rc.left + rc.right) / 2, y);
    ::SendMessageW(hSpin, WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
    ::SendMessageW(hSpin, WM_LBUTTONUP, 0, lPoint);
}

class EffectSheetTest : public CDocFileFixture {
protected:
    void SetUp() override
    {
        CDocFileFixture::SetUp();
        lumora::SetManualClock(0);
        Host().Reset();
        LumoraResetInputState();
        // From here on tests reach the document data through Data(), since m_pDoc has been moved
        // from.
        m_qlDoc.ReplaceDocData(std::move(m_pDoc));
        SetCurrentDocument(&m_qlDoc);
        // Place puts its objects on page 0, so that page must exist.
        if (Slides()->GetPageCount() < 1)
            Slides()->InsertEmptyPage(-1);
    }
    void TearDown() override
    {
        // The handles are collected before any is destroyed, because GetWindow cannot step on from
        // a dead window.
        std::vector<HWND> arrWindows;
        for (HWND h = ::GetTopWindow(nullptr); h; h = ::GetWindow(h, GW_HWNDNEXT))
            arrWindows.push_back(h);
        // Destroying one window can take others in the list with it; DestroyWindow then just fails
        // on their handles.
        for (HWND h : arrWindows)
            ::DestroyWindow(h);
        m_pHost.reset();
        m_arrBuilds.clear();
        SetCurrentDocument(nullptr);
        LumoraResetInputState();
        Host().Reset();
        lumora::SetRealClock();
        CDocFileFixture::TearDown();
    }

    CDocData* Data() const { return m_qlDoc.GetDocData(); }
    CRichTextObj* Slides() const { return dynamic_cast<CRichTextObj*>(Data()->GetContainer(kPageKindSlides)); }

    // Sets document, id, page and bounds before inserting the object. All objects get the same
    // bounds and so overlap, and callers must pick distinct ids for builds to tell them apart.
    template <class T>
    T* Place(T* pObject, LONG nId)
    {
        pObject->SetDocument(&m_qlDoc);
        pObject->SetObjectIdDirect(nId);
        pObject->SetPageIndex(0);
        pObject->SetBounds(1000, 1000, 3000, 2000);
        EXPECT_TRUE(Slides()->InsertObject(pObject));
        return pObject;
    }
    CShapeObj* AddShape(LONG nId) { return Place(new CShapeObj, nId); }
    CMediaObj* AddMedia(LONG nId, int nMediaType, LPCWSTR pszPath)
    {
        CMediaObj* pMedia = Place(new CMediaObj, nId);
        pMedia->SetMedia(pszPath, nMediaType);
        return pMedia;
    }
    CTextRectObj* AddTextBox(LONG nId)
    {
        // The text box comes from the object factory, driven by an OBJCREATE record, where the
        // shape and media objects are made with new. An unexpected type records a failure and
        // gives null.
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = &m_qlDoc;
        create.wTypeId = kTypeIdTextFrame;
        auto* pBox = dynamic_cast<CTextRectObj*>(CreateDrawableObject(&m_qlDoc, &create));
        EXPECT_NE(pBox, nullptr);
        return pBox != nullptr ? Place(pBox, nId) : nullptr;
    }

    // A build of the effect on the object, owned by the fixture.
    SXBuild* Build(int nKind, LONG nObjectId, DWORD dwClass, int nIndex)
    {
        auto pBuild = std::make_unique<SXBuild>();
        pBuild->SetTargetKind(nKind);
        pBuild->nObjectId = nObjectId;
        pBuild->effect.dwEffect = MakeEffectCode(dwClass, nIndex);
        pBuild->effect.nStart = kStartOnClick;
        pBuild->effect.nSpeed = 50;
        pBuild->effect.dwRepeat = 1;
        m_arrBuilds.push_back(std::move(pBuild));
        // The pointer stays valid while more builds are added, since the vector moves the owners
        // and not the builds. TearDown ends its life.
        return m_arrBuilds.back().get();
    }

    // Makes the page a child of a fresh visible dialog, from its registered template.
    template <class TPage>
    HWND Open(TPage& page, UINT nTemplateId)
    {
        // Static because the dialog is handed the template's address, which then outlives any
        // host.
        static const CDialogTemplate t(u"host", 320, 260, DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE);
        // A second Open in one test deletes the previous host dialog, the parent of the page
        // opened before.
        m_pHost = std::make_unique<CDialog>(&t);
        EXPECT_TRUE(m_pHost->CreateIndirect(&t, nullptr));
        EXPECT_TRUE(page.Create(nTemplateId, m_pHost.get()));
        page.ShowWindow(SW_SHOW);
        return page.m_hWnd;
    }

    // A file of some bytes in the scratch folder.
    CString WriteFile(const std::string& strName, const std::string& strContent)
    {
        // Binary mode keeps line ends in the content from being translated.
        std::ofstream file(m_scratch.Native(strName), std::ios::binary);
        file << strContent;
        return m_scratch.Wide(strName);
    }

    std::unique_ptr<CDialog> m_pHost;
    std::vector<std::unique_ptr<SXBuild>> m_arrBuilds;
};

} // namespace effect_sheet_test
