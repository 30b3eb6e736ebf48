#pragma once
// The list of installed faces of one character set that the font pages offer: the screen's
// faces, then the default printer's own device faces, in case-folded order. A text typed
// into the box that names no face is put back when the box is left.

#include <map>
#include <memory>
#include <string>

#include "platform/base/String.h"
#include "platform/ui/ComboBox.h"

class CYFontCombo : public CComboBox {
public:
    // What enumeration said of one face.
    class CFontObj {
    public:
        explicit CFontObj(DWORD dwFontType) : m_dwFontType(dwFontType) {}
        DWORD GetFontType() const { return m_dwFontType; }

    private:
        DWORD m_dwFontType;
    };
    static constexpr DWORD kFontTrueType = 0x4;
    static constexpr DWORD kFontPrinter = 0x100;
    static constexpr int kTextIndent = 17;

    // Before the list is filled.
    void SetCharSet(BYTE nCharSet) { m_nCharSet = nCharSet; }
    BYTE GetCharSet() const { return m_nCharSet; }
    // Enumerates and adds the faces; the list is not emptied first.
    void FillFontList();
    // The flags of a listed face; 0 for a face not listed.
    DWORD GetFontType(const CString& strFace) const;
    // The order of the list: A..Z folded to lower case, other units by value.
    static int CompareFaceNames(const CString& a, const CString& b);

    void DrawItem(LPDRAWITEMSTRUCT pDrawItem) override;

protected:
    void AddFace(const CString& strFace, DWORD dwFlags);
    void InsertInOrder(const CString& strFace);
    void RestoreTypedText();

    int OnCreate(LPCREATESTRUCT pCreate);
    void OnDestroy();
    BOOL OnFocusGained();
    BOOL OnFocusLost();
    BOOL OnCloseUp();

    BYTE m_nCharSet = 0;
    // The text the box had when it got the focus.
    CString m_strFocusText;
    // Face name (UTF-16) to what enumeration said of it.
    std::map<std::u16string, std::unique_ptr<CFontObj>> m_mapFonts;

    friend struct FontComboEnumeration;
    DECLARE_MESSAGE_MAP()
};
