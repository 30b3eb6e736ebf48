#pragma once
// The file open and save dialogs: GetOpenFileNameW/GetSaveFileNameW on an OPENFILENAMEW record,
// and CFileDialog over them. Filters are "|"-separated for CFileDialog and NUL-separated
// (closed by a double NUL) in the record. When the host shows common dialogs, the dialog is a
// window of its own (the folder line, the folder's entries, the file name and type) that the
// user answers; otherwise the user's choice comes from the host: the answer's strings are the
// chosen full paths (several with OFN_ALLOWMULTISELECT), its value the 1-based filter index
// chosen (0 keeps the record's). While the dialog runs, the hook procedure and
// CFileDialog's virtuals get the explorer-style notifications (CDN_INITDONE, CDN_FOLDERCHANGE,
// CDN_SELCHANGE, CDN_TYPECHANGE, CDN_FILEOK) and may talk to the dialog with the CDM_ requests.

#include <vector>

#include "platform/ui/CommonDialog.h"

using LPOFNHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAMEW {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCWSTR lpstrFilter;
    LPWSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    LPWSTR lpstrFile;
    DWORD nMaxFile;
    LPWSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCWSTR lpstrInitialDir;
    LPCWSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCWSTR lpstrDefExt;
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCWSTR lpTemplateName;
    void* pvReserved;
    DWORD dwReserved;
    DWORD FlagsEx;
};
using OPENFILENAME = OPENFILENAMEW;
using LPOPENFILENAMEW = OPENFILENAMEW*;
using LPOPENFILENAME = OPENFILENAMEW*;
// The record sizes the program's 32-bit callers set: the old record (up to lpTemplateName)
// and the full one. Both are accepted, and so is the size of this record.
constexpr DWORD OPENFILENAME_SIZE_VERSION_400 = 76;
constexpr DWORD OPENFILENAME_SIZE_FULL_32 = 88;

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_SHOWHELP = 0x00000010;
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
constexpr DWORD OFN_ENABLETEMPLATEHANDLE = 0x00000080;
constexpr DWORD OFN_NOVALIDATE = 0x00000100;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_SHAREAWARE = 0x00004000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
constexpr DWORD OFN_NOTESTFILECREATE = 0x00010000;
constexpr DWORD OFN_NONETWORKBUTTON = 0x00020000;
constexpr DWORD OFN_NOLONGNAMES = 0x00040000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_NODEREFERENCELINKS = 0x00100000;
constexpr DWORD OFN_LONGNAMES = 0x00200000;
constexpr DWORD OFN_ENABLEINCLUDENOTIFY = 0x00400000;
constexpr DWORD OFN_ENABLESIZING = 0x00800000;
constexpr DWORD OFN_DONTADDTORECENT = 0x02000000;
constexpr DWORD OFN_FORCESHOWHIDDEN = 0x10000000;

constexpr UINT CDN_FIRST = 0u - 601u;
constexpr UINT CDN_INITDONE = CDN_FIRST - 0;
constexpr UINT CDN_SELCHANGE = CDN_FIRST - 1;
constexpr UINT CDN_FOLDERCHANGE = CDN_FIRST - 2;
constexpr UINT CDN_SHAREVIOLATION = CDN_FIRST - 3;
constexpr UINT CDN_HELP = CDN_FIRST - 4;
constexpr UINT CDN_FILEOK = CDN_FIRST - 5;
constexpr UINT CDN_TYPECHANGE = CDN_FIRST - 6;

constexpr UINT CDM_FIRST = WM_USER + 100;
constexpr UINT CDM_GETSPEC = CDM_FIRST + 0;
constexpr UINT CDM_GETFILEPATH = CDM_FIRST + 1;
constexpr UINT CDM_GETFOLDERPATH = CDM_FIRST + 2;
constexpr UINT CDM_GETFOLDERIDLIST = CDM_FIRST + 3;
constexpr UINT CDM_SETCONTROLTEXT = CDM_FIRST + 4;
constexpr UINT CDM_HIDECONTROL = CDM_FIRST + 5;
constexpr UINT CDM_SETDEFEXT = CDM_FIRST + 6;

// Control ids of the dialog that CDM_SETCONTROLTEXT and CDM_HIDECONTROL name.
constexpr int kFileDialogFileNameEdit = 0x0480;   // edt1
constexpr int kFileDialogFileNameCombo = 0x047C;  // cmb13
constexpr int kFileDialogTypeCombo = 0x0470;      // cmb1
constexpr int kFileDialogReadOnlyCheck = 0x0410;  // chx1
constexpr int kFileDialogFolderCombo = 0x0471;    // cmb2
constexpr int kFileDialogFileList = 0x0460;       // lst1
constexpr int kFileDialogTypeLabel = 0x0441;      // stc2
constexpr int kFileDialogFileNameLabel = 0x0442;  // stc3
constexpr int kFileDialogFolderLabel = 0x0443;    // stc4
constexpr int kFileDialogUpButton = 0x04A0;

struct OFNOTIFYW {
    NMHDR hdr;
    LPOPENFILENAMEW lpOFN;
    LPWSTR pszFile;
};
using LPOFNOTIFYW = OFNOTIFYW*;

BOOL GetOpenFileNameW(LPOPENFILENAMEW pOfn);
BOOL GetSaveFileNameW(LPOPENFILENAMEW pOfn);
inline BOOL GetOpenFileName(LPOPENFILENAMEW p) { return GetOpenFileNameW(p); }
inline BOOL GetSaveFileName(LPOPENFILENAMEW p) { return GetSaveFileNameW(p); }
// The file name part of a path (after the last "\" or "/"), copied into pszTitle; 0 on success,
// else the size the buffer needs.
short GetFileTitleW(LPCWSTR pszFile, LPWSTR pszTitle, WORD cchSize);

// A filter of "|"-separated description and pattern pairs, as CFileDialog takes it, in the
// record's form (NUL-separated, double NUL at the end).
CString LumoraFilterFromBars(LPCWSTR pszFilter);
// The description and pattern pairs of a record's filter.
std::vector<std::pair<CString, CString>> LumoraParseFilter(LPCWSTR pszFilter);

class CFileDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCWSTR pszDefExt = nullptr, LPCWSTR pszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR pszFilter = nullptr,
                         CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);

    OPENFILENAMEW m_ofn{};
    OPENFILENAMEW* m_pOFN = &m_ofn;  // the record the dialog runs on (callers may not move it)
    BOOL m_bOpenFileDialog = TRUE;
    WCHAR m_szFileTitle[64] = {};
    WCHAR m_szFileName[260] = {};

    INT_PTR DoModal() override;
    OPENFILENAMEW& GetOFN() { return *m_pOFN; }

    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const { return (m_pOFN->Flags & OFN_READONLY) != 0; }
    // Walks a multiple selection: GetStartPosition, then GetNextPathName until the position is null.
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;
    // While the dialog runs: the dialog's requests.
    void SetControlText(int nID, LPCWSTR pszText);
    void HideControl(int nID);
    void SetDefExt(LPCWSTR pszExt);

    // The dialog's notifications. OnFileNameOK returns TRUE to keep the dialog open.
    virtual BOOL OnFileNameOK() { return FALSE; }
    virtual void OnInitDone() {}
    virtual void OnFileNameChange() {}
    virtual void OnFolderChange() {}
    virtual void OnTypeChange() {}

    // Called by the dialog with each notification (hWndChild is the hook's window).
    UINT_PTR HandleNotify(HWND hWndChild, OFNOTIFYW* pNotify);

private:
    HWND Explorer() const { return ::GetParent(m_hWnd); }
    std::vector<WCHAR> m_arrFilter;  // the record's filter when built from "|" text
};
