#pragma once
// The format bar's font name box: the installed faces, each drawn in its own face with a
// type icon, under a most-recently-used list of up to ten faces kept in the user profile
// ("FontOffenUsed", "Font0" the most recent).

#include "app/ToolBarComboBoxButtonEx.h"
#include "platform/gdi/GdiObject.h"

constexpr UINT kIdbFontTypeIcons = 317;
constexpr int kMaxRecentFaces = 10;
inline constexpr const WCHAR* kRecentFacesSection = u"FontOffenUsed";

class CTBFontComboBox : public COwnListComboBox {
    DECLARE_DYNCREATE(CTBFontComboBox)
public:
    CTBFontComboBox() = default;

    // Empties the list, adds the installed faces, the recent faces above them and selects the
    // default face of the system's character set.
    void FillList() override;
    // Puts the selected face at the top of the recent faces.
    void MoveChosenFaceToTop();
    int GetRecentCount() const { return m_nRecentCount; }
    // Writes "Font0".."Font<count-1>"; done when the window goes.
    void SaveRecentFaces();

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    BOOL OnChildNotify(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    void OnDestroy();
    void LoadRecentFaces();
    void InsertRecent(int nAt, const CString& strFace, DWORD_PTR dwEntry);

    CBitmap m_bmpIcons;
    int m_nRecentCount = 0;

    DECLARE_MESSAGE_MAP()
};

// Empties the combo box and adds every installed face in order (item data: its entry),
// stopping when the box has no room.
void FillFontNameCombo(CComboBox* pCombo);
