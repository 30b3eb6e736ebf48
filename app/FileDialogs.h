#pragma once
// The program's own file dialogs: the document dialog that saving uses and the graphic
// library item dialog, both with a hook that keeps the typed name's extension in step with the
// chosen file type, and the filter pieces the document manager builds its lists from. A
// filter list is {name, NUL, pattern, NUL} pairs closed by a further NUL.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CDocTemplate;
struct OPENFILENAMEW;

constexpr UINT kIdsDocumentFilter = 33954;
constexpr UINT kIdsTemplateFilter = 34041;
constexpr UINT kIdsAllFilesFilter = 61442;
constexpr UINT kIdsGraphicLibraryFilter = 405;
constexpr int kFileDialogPathChars = 260;

// The record size: the older one on the systems whose version word has its top bit set, the
// newer one otherwise. This system is never such a one.
void SetFileDialogStructSize(OPENFILENAMEW& ofn);

// Appends the template's filter name and "*" + its extension; with pstrDefaultExt, the default
// extension (without its dot) and the filter index are set in the record. The record's
// custom-filter count grows by one.
void AppendTemplateFilter(CString& strFilter, OPENFILENAMEW& ofn, CDocTemplate& docTemplate, CString* pstrDefaultExt);
// The ".lmt" filter and the all-files filter.
void AppendTemplateAndAllFilters(CString& strFilter);
// One {name, pattern} pair.
void AppendFilterPair(CString& strFilter, const CString& strName, const CString& strPattern);

// TRUE on OK: strPath (in: the proposed name) is the chosen full path, *pstrFileTitle its file
// name.
BOOL BrowseDocumentFile(BOOL bOpen, CString& strPath, CString* pstrFileTitle, LPCWSTR pszTitle);
BOOL BrowseGraphicLibraryFile(BOOL bOpen, CString& strPath, CString* pstrFileTitle, LPCWSTR pszTitle);

// The hook of both: in a save dialog a type change gives the typed name the chosen filter's
// extension; when the dialog is set up it is centred on its owner. Always returns 0.
UINT_PTR FileDialogHook(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
