#pragma once
// The list-style page "列表样式(&L)": named nine-level lists (three built in, the user's own
// kept in the profile section "List") with a preview, and the dialog "样式" that defines one.
// The sheet builds the page with itself but shows only its other pages.

#include "platform/ui/Dialog.h"
#include "platform/ui/PropertySheet.h"
#include "textdialogs/BulletDialogIds.h"
#include "textdialogs/ListStyleRecords.h"

class CBulletsAndNumSheet;
class CDC;

constexpr int kListStyleSlots = 10;
constexpr int kListStyleSlotsInUse = 9;
constexpr int kBuiltInListStyles = 3;

class CBulletListStyleDefDlg : public CDialog {
public:
    explicit CBulletListStyleDefDlg(CWnd* pParentWnd = nullptr, const BulletDialogLayout& layout = kProgramBulletLayout);

    BOOL OnInitDialog() override;

    LISTLEVEL m_arrLevels[kListLevelCount];
    int m_nCurrent = 0;
    CString m_strName = u"Style";
    int m_nStart = 1;
    WCHAR m_wSymbol = u'1';
    float m_fNumberPosition = 0.0f;
    int m_nStyle = 0;
    COLORREF m_crColor = 0;
    BOOL m_bInitialized = FALSE;

protected:
    BulletDialogLayout m_layout;

    void StoreCurrent();
    void OnNameLeft();
    void OnStartChanged();
    void OnLevelChosen();
    void OnNumbered();
    void OnSymbol();
    void OnStyleChosen();
    void OnFont();
    void OnPicture();
    void OnColour();
    void OnPositionLeft();
    void OnPositionSpin(NMHDR* pNotify, LRESULT* pResult);
    void OnPaint();

    DECLARE_MESSAGE_MAP()
};

class CBulletListStylePage : public CPropertyPage {
public:
    explicit CBulletListStylePage(CBulletsAndNumSheet* pSheet, const BulletDialogLayout& layout = kProgramBulletLayout);

    // "theNumber" of "List": the number of stored user styles; with pList, user style nIndex
    // fills it (fields not stored keep their values).
    static int ReadListStyle(int nIndex, LISTSTYLE* pList);
    static void WriteListStyle(int nIndex, const LISTSTYLE* pList);
    // The profile sections of user style nIndex and of its level nLevel.
    static CString StyleSection(int nIndex);
    static CString LevelSection(int nIndex, int nLevel);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    int GetSlotCount() const { return m_nSlots; }
    const LISTSTYLE& GetSlot(int i) const { return m_arrSlots[i]; }
    int GetSelectedSlot() const;
    void ChooseSlot(int nSlot);
    // Appends a slot of the levels and name as "添加(A)..." does after OK.
    void AddSlot(const LISTLEVEL (&arrLevels)[kListLevelCount], const CString& strName);

protected:
    void FillList();
    void OnSlotChosen();
    void OnAdd();
    void OnModify();
    void OnRestart();
    void OnContinue();
    void OnPaint();

    CBulletsAndNumSheet* m_pSheet;
    BulletDialogLayout m_layout;
    LISTSTYLE m_arrSlots[kListStyleSlots];
    int m_nSlots = kBuiltInListStyles;

    DECLARE_MESSAGE_MAP()
};

namespace bullet_list_style {

// The preview of a list: level 1 and the next levels up to nLastLevel with their labels.
void DrawListPreview(CDC* pDC, const CRect& rc, const LISTLEVEL* pLevels, int nLastLevel, BOOL bNoList, HWND hFontSource);

} // namespace bullet_list_style
