#pragma once
// The editing view's slide and master commands: the five page containers and the slide
// sorter, new, deleted, hidden, protected and renamed slides and master pairs, pages through
// the clipboard, headers and footers, sound and movie files with their play effect. The page
// work itself is the page container's; the dialogs come through CSlideCommandDialogs.

#include "textdialogs/HFOptionSheet.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"
#include "view/QLViewCommandMap.h"

class CQLView;

constexpr UINT kCmdNormalView = 35542;
constexpr UINT kCmdSlideSorter = 35604;
constexpr UINT kCmdSlideMasterView = 35557;
constexpr UINT kCmdNotesMasterView = 35558;
constexpr UINT kCmdHandoutMasterView = 35559;
constexpr UINT kCmdNotesPageView = 35656;
constexpr UINT kCmdNewSlide = 35560;
constexpr UINT kCmdNewMasterPair = 35649;
constexpr UINT kCmdDeleteSlides = 35655;
constexpr UINT kCmdDeleteMasterPairs = 35654;
constexpr UINT kCmdHideSlides = 35645;
constexpr UINT kCmdProtectMasters = 35651;
constexpr UINT kCmdRenameMasterPair = 35652;
constexpr UINT kCmdCopyPages = 35600;
constexpr UINT kCmdCutPages = 35598;
constexpr UINT kCmdPastePages = 35602;
constexpr UINT kCmdHeaderFooter = 33212;
constexpr UINT kCmdPageNumber = 35538;
constexpr UINT kCmdDateTime = 35657;
constexpr UINT kCmdInsertSound = 35608;
constexpr UINT kCmdInsertMovie = 35611;
constexpr UINT kCmdShowFromCurrent = 36632;
// The main frame's slide layout page of the task pane.
constexpr UINT kCmdSlideLayoutPane = 35551;

// "该名称已被使用..." with the name in its %s.
constexpr UINT kIdsMasterNameInUse = 1777;
constexpr UINT kIdsSoundFileFilter = 1666;
constexpr UINT kIdsMovieFileFilter = 1667;
inline constexpr WCHAR kSoundFilePattern[] = u"*.mp3;*.mid;*.wma;*.wav;*.aif;*.aifc";
inline constexpr WCHAR kMovieFilePattern[] = u"*.avi;*.wmv;*.asf;*.mpg;*.mpeg;*.swf";

// Media kinds of an inserted file.
constexpr int kInsertedSound = 1;
constexpr int kInsertedMovie = 2;
constexpr int kInsertedFlash = 3;
// The media icon is 24 x 24 pixels; a movie starts as a square of twice five icons.
constexpr int kMediaIconPixels = 24;
constexpr int kMovieSquarePixels = 2 * 5 * kMediaIconPixels;
// A movie takes the size its stream reports only below this many pixels each way.
constexpr int kMovieSizeLimit = 1000;
// The play effect of an inserted media object: class 0x4000 (media action), index 1.
constexpr DWORD kMediaPlayEffect = 0x4001;


// The dialogs the commands run. The plain answers run the program's own dialogs.
class CSlideCommandDialogs {
public:
    virtual ~CSlideCommandDialogs() = default;
    // The file-open dialog with the filter string and its pattern; FALSE when cancelled.
    virtual BOOL AskMediaFile(CQLView* pView, UINT nFilterId, LPCWSTR pszPattern, CString* pstrPath);
    // 0 automatically, 1 on click, 2 cancelled.
    virtual int AskMediaStart(CQLView* pView);
    // The rename prompt over *pstrName; FALSE when cancelled.
    virtual BOOL AskMasterName(CQLView* pView, CString* pstrName);
    // TRUE when the sheet applied its settings to the record.
    virtual BOOL RunHeaderFooterSheet(CQLView* pView, HFSETTINGS* pSettings);
};
CSlideCommandDialogs* GetSlideCommandDialogs();
// Null restores the plain dialogs.
void SetSlideCommandDialogs(CSlideCommandDialogs* pDialogs);

// The family handler of the slide commands; the map's Copy, Cut and Paste of pages come here
// too (57634, 57635, 57637).
class CViewSlideCommands : public CViewCommandFamilyHandler {
public:
    BOOL HasCommand(UINT nID) override;
    BOOL OnCommand(CQLView* pView, UINT nID) override;
    BOOL OnUpdate(CQLView* pView, CCmdUI* pCmdUI) override;
};
CViewSlideCommands* GetViewSlideCommands();

// With bInstall the show runner's editor site switches an editing view's container through
// its own command; without, the runner's plain site comes back.
void InstallSlideCommandsShowSite(BOOL bInstall);
