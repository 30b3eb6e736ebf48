#pragma once
// The label dialog of text marks: a main text with a superscript and a subscript, in one font
// at a baseline angle. EditMarkLabel runs it on a mark's label record.

#include "platform/gdi/FontTypes.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/Dialog.h"

constexpr UINT IDD_MARK_LABEL = 271;
constexpr UINT IDC_MARK_SUBSCRIPT = 1313;
constexpr UINT IDC_MARK_FACE = 1314;
constexpr UINT IDC_MARK_ITALIC = 1315;
constexpr UINT IDC_MARK_ANGLE = 1316;
constexpr UINT IDC_MARK_SIZE = 1317;
constexpr UINT IDC_MARK_TEXT = 1318;
constexpr UINT IDC_MARK_SUPERSCRIPT = 1319;
constexpr UINT IDC_MARK_BOLD = 1320;

constexpr int kMarkTextUnits = 80;
constexpr int kMarkScriptUnits = 16;
constexpr LONG kMarkBoldWeight = 700;

// A mark's label as the marks keep it: the font, then the three texts with their terminators.
struct SMarkLabel {
    LOGFONTW lf{};
    WCHAR szText[kMarkTextUnits] = {};
    WCHAR szSuperscript[kMarkScriptUnits] = {};
    WCHAR szSubscript[kMarkScriptUnits] = {};
};

class CMarkDlg : public CDialog {
public:
    explicit CMarkDlg(CWnd* pParent = nullptr);

    CString m_strText;
    CString m_strSuperscript;
    CString m_strSubscript;
    LOGFONTW m_lf{};
    BOOL m_bItalic = FALSE;
    BOOL m_bBold = FALSE;
    // Degrees.
    float m_fAngle = 0.0f;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The height the size list stands at, which a typeface change keeps.
    LONG GetKeptHeight() const { return m_nKeptHeight; }

protected:
    void FillFaces();
    void FillSizes();
    void ShowAngle();
    void MakeFieldFont();
    void ApplyAngle();

    void OnFaceChosen();
    void OnSizeChosen();
    void OnAngleChanged();
    void OnAngleLeft() { ShowAngle(); }

    LONG m_nKeptHeight = 0;
    CFont m_fontFields;

    DECLARE_MESSAGE_MAP()
};

// A text field of a label record: up to its terminator, but never past its nUnits units.
CString MarkFieldText(const WCHAR* pszField, int nUnits);
// The text cut to nUnits - 1 units and terminated inside the field.
void StoreMarkFieldText(WCHAR* pszField, int nUnits, const CString& str);

// 1 after OK, with the texts, the font (width 0, weight 700 or 0, the italic state) written
// back; 0 after Cancel, with the record untouched.
int EditMarkLabel(SMarkLabel* pLabel);
// The control's number as a float: the longest decimal prefix of its text, 0 for no number.
void GetDlgItemFloat(CWnd* pDialog, UINT nID, float* pfValue);
