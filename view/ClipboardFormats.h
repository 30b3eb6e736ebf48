#pragma once
// The program's clipboard formats: the twelve registered names, their ids for the whole
// program, the one marker of the format whose data is being read now, and what the clipboard
// offers. The records written under each format belong to their writers. A format whose
// registration failed keeps id 0 and never matches anything.

#include "platform/base/WinTypes.h"

// Registration order.
enum class ProgramClipboardFormat : int {
    SlidePage,     // "LMR_SLIDE_PAGE": slides copied as pages
    MasterPage,    // "LMR_MASTER_PAGE": slide masters copied as pages
    Object,        // "LMR_OBJ_400": drawing objects
    Text,          // "LMR_TEXT_400": a text fragment
    RichText,      // "Rich Text Format": registered, not used further
    OldKvh,        // "TVL_OLD_KVH": marks a library item of extension "qvh" while it is read
    LmrKvh,        // "TVL_LMR_KVH": marks a library item of extension "lqh"
    QxKvh,         // "TVL_QX_KVH": marks a library item of extension "kvh"
    QxObject,      // "QX_OBJ"
    QxText,        // "QX_TEXT"
    QxObject550,   // "QX_OBJ_550"
    QxText550,     // "QX_TEXT_550"
};
constexpr int kProgramClipboardFormatCount = 12;

// The registered name of a format, in registration order.
LPCWSTR GetProgramClipboardFormatName(ProgramClipboardFormat format);

// The ids, 0 until registered or when the registration failed.
extern UINT g_cfSlidePage;
extern UINT g_cfMasterPage;
extern UINT g_cfObject;
extern UINT g_cfText;
extern UINT g_cfRichText;
extern UINT g_cfOldKvh;
extern UINT g_cfLmrKvh;
extern UINT g_cfQxKvh;
extern UINT g_cfQxObject;
extern UINT g_cfQxText;
extern UINT g_cfQxObject550;
extern UINT g_cfQxText550;

UINT GetProgramClipboardFormat(ProgramClipboardFormat format);

// Registers the twelve names in order and stores their ids; part of the program's start-up,
// before the application object starts. Registering again gives the same ids.
void RegisterClipboardFormats();

// The format whose data the loaders are reading now; 0 when none.
UINT GetPasteFormat();
// Returns the value it replaces, so that a caller can put it back.
UINT SetPasteFormat(UINT nFormat);

// "QX_TEXT_550", "QX_OBJ_550" or "TVL_QX_KVH" is being read.
BOOL IsQuintorNewPasteFormat();
// "QX_TEXT" or "QX_OBJ" is being read.
BOOL IsQuintorOldPasteFormat();
BOOL IsQuintorPasteFormat();

// Sets the paste format for a scope and puts the previous one back, also on an exception.
class CPasteFormatScope {
public:
    explicit CPasteFormatScope(UINT nFormat) : m_nPrevious(SetPasteFormat(nFormat)) {}
    ~CPasteFormatScope() { SetPasteFormat(m_nPrevious); }
    CPasteFormatScope(const CPasteFormatScope&) = delete;
    CPasteFormatScope& operator=(const CPasteFormatScope&) = delete;

private:
    UINT m_nPrevious;
};

// 1 when the clipboard offers objects, text or pages of the program or of the other product;
// 0 when it offers none of them or cannot be opened.
BOOL ClipboardHasProgramData();

// Whether pages on the clipboard fit a container of the kind (1 slides, 2 slide masters):
// slides into slides, master pages into masters; FALSE when the clipboard cannot be opened.
BOOL ClipboardCanPastePages(int nContainerKind);
