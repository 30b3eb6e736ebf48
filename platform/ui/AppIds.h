#pragma once
// The command, window and string ids of the application framework: the file, window and
// preview commands, the frame's bar ids and the strings the framework shows.

#include "platform/base/WinTypes.h"

// ---- Commands
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_FILE_PAGE_SETUP = 57605;
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
constexpr UINT ID_FILE_MRU_FILE1 = 57616;
constexpr UINT ID_FILE_MRU_LAST = 57631;  // sixteen entries at most
constexpr UINT ID_WINDOW_NEW = 57648;
constexpr UINT ID_WINDOW_ARRANGE = 57649;
constexpr UINT ID_WINDOW_CASCADE = 57650;
constexpr UINT ID_WINDOW_TILE_HORZ = 57651;
constexpr UINT ID_WINDOW_TILE_VERT = 57652;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_NEXT_PANE = 57680;
constexpr UINT ID_PREV_PANE = 57681;
// The window list of the Window menu: one command per MDI child.
constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;
constexpr UINT AFX_IDM_MDICHILD_COUNT = 9;
// Print preview.
constexpr UINT AFX_ID_PREVIEW_CLOSE = 58112;
constexpr UINT AFX_ID_PREVIEW_NUMPAGE = 58113;
constexpr UINT AFX_ID_PREVIEW_NEXT = 58114;
constexpr UINT AFX_ID_PREVIEW_PREV = 58115;
constexpr UINT AFX_ID_PREVIEW_PRINT = 58116;
constexpr UINT AFX_ID_PREVIEW_ZOOMIN = 58117;
constexpr UINT AFX_ID_PREVIEW_ZOOMOUT = 58118;

// ---- Windows of a frame
constexpr UINT AFX_IDW_TOOLBAR = 59392;
constexpr UINT AFX_IDW_STATUS_BAR = 59393;
constexpr UINT AFX_IDW_PREVIEW_BAR = 59394;
constexpr UINT AFX_IDW_MENUBAR = 59398;
constexpr UINT AFX_IDW_PANE_LAST = 0xE9FF;
constexpr UINT AFX_IDW_PREVIEW_VIEW = 0xE9FE;

// ---- Status bar indicators
constexpr UINT ID_SEPARATOR = 0;
constexpr UINT ID_INDICATOR_EXT = 59136;
constexpr UINT ID_INDICATOR_CAPS = 59137;
constexpr UINT ID_INDICATOR_NUM = 59138;
constexpr UINT ID_INDICATOR_SCRL = 59139;
constexpr UINT ID_INDICATOR_OVR = 59140;
constexpr UINT ID_INDICATOR_REC = 59141;

// ---- Strings
constexpr UINT AFX_IDS_APP_TITLE = 57344;
constexpr UINT AFX_IDS_IDLEMESSAGE = 57345;
constexpr UINT AFX_IDS_OPENFILE = 61440;
constexpr UINT AFX_IDS_SAVEFILE = 61441;
constexpr UINT AFX_IDS_ALLFILTER = 61442;
constexpr UINT AFX_IDS_UNTITLED = 61443;
constexpr UINT AFX_IDS_PREVIEW_PAGES = 61450;
constexpr UINT AFX_IDS_PRINT_OUTPUT_TITLE = 61452;
constexpr UINT AFX_IDS_PRINT_OUTPUT_FILTER = 61453;
constexpr UINT AFX_IDP_FAILED_TO_START_PRINT = 61700;
constexpr UINT AFX_IDS_PREVIEWPAGEDESC = 61508;
// The window list dialog.
constexpr UINT AFX_IDS_WINDOWS_CAPTION = 61460;
constexpr UINT AFX_IDS_WINDOWS_ACTIVATE = 61461;
constexpr UINT AFX_IDS_WINDOWS_OK = 61462;
constexpr UINT AFX_IDS_WINDOWS_SAVE = 61463;
constexpr UINT AFX_IDS_WINDOWS_CLOSE = 61464;
// The menu bar's name in the toolbar lists.
constexpr UINT AFX_IDS_MENU_BAR_NAME = 61465;
constexpr UINT AFX_IDP_ASK_TO_SAVE = 61444;
constexpr UINT AFX_IDP_FAILED_TO_OPEN_DOC = 61697;
constexpr UINT AFX_IDP_FAILED_TO_SAVE_DOC = 61698;
constexpr UINT AFX_IDP_COMMAND_FAILURE = 61705;

// The framework's strings join the string table once, before the first is shown.
void LumoraRegisterAppStrings();
