#pragma once
// The insert-hyperlink dialog's templates, controls, texts and bitmaps under the library's ids.

#include <vector>

#include "platform/base/WinTypes.h"

class CDialogTemplate;
struct StringTableEntry;
struct BitmapResourceEntry;

constexpr UINT IDD_HYPERLINK_DLG = 13019;
constexpr UINT IDD_HYPERLINK_EMAIL_PAGE = 13020;
constexpr UINT IDD_HYPERLINK_FILE_PAGE = 13021;
constexpr UINT IDD_HYPERLINK_SCREEN_TIP = 13022;
constexpr UINT IDD_HYPERLINK_PLACE_PAGE = 13023;
constexpr UINT IDB_HYPERLINK_NAVIGATION = 13024;
constexpr UINT IDB_HYPERLINK_FILE_BUTTONS = 13025;

// The dialog: the three navigation items, the page area and the bar around the items.
constexpr UINT IDC_HYPERLINK_ITEM_FIRST = 44000;
constexpr int kHyperLinkItemCount = 3;
constexpr UINT IDC_HYPERLINK_PAGE_AREA = 44003;
constexpr UINT IDC_HYPERLINK_NAVIGATION_BAR = 44004;
// Every page: the display text and the screen-tip button.
constexpr UINT IDC_HYPERLINK_DISPLAY_TEXT = 44050;
constexpr UINT IDC_HYPERLINK_SCREEN_TIP_BUTTON = 44100;
// The e-mail and file pages.
constexpr UINT IDC_HYPERLINK_ADDRESS_EDIT = 44051;
constexpr UINT IDC_HYPERLINK_SUBJECT_EDIT = 44052;
constexpr UINT IDC_HYPERLINK_LIST = 44300;
constexpr UINT IDC_HYPERLINK_UP = 44101;
constexpr UINT IDC_HYPERLINK_HOME_PAGE = 44102;
constexpr UINT IDC_HYPERLINK_FAVOURITES = 44103;
constexpr UINT IDC_HYPERLINK_BROWSE = 44104;
constexpr UINT IDC_HYPERLINK_LOOK_IN = 44975;
// The place page's tree.
constexpr UINT IDC_HYPERLINK_PLACE_TREE_CTRL = 44600;

constexpr UINT IDS_HYPERLINK_ITEM_FILE = 5232;
constexpr UINT IDS_HYPERLINK_ITEM_PLACE = 5365;
constexpr UINT IDS_HYPERLINK_ITEM_EMAIL = 5366;
constexpr UINT IDS_HYPERLINK_DOCUMENT_TOP = 5367;
constexpr UINT IDS_HYPERLINK_BOOKMARKS = 5369;
constexpr UINT IDS_HYPERLINK_TIP_UP = 5370;  // 5370..5373: the four buttons' tips
constexpr UINT IDS_HYPERLINK_NO_URL = 5374;
constexpr UINT IDS_HYPERLINK_COMPUTER = 5375;
constexpr UINT IDS_HYPERLINK_DOCUMENTS = 5376;
constexpr UINT IDS_HYPERLINK_TARGET_QUOTED = 5377;
constexpr UINT IDS_HYPERLINK_TOO_LONG = 5378;

CDialogTemplate HyperLinkDlgTemplate();
CDialogTemplate HyperLinkEmailTemplate();
CDialogTemplate HyperLinkFileTemplate();
CDialogTemplate HyperLinkScreenTipTemplate();
CDialogTemplate HyperLinkPlaceTemplate();

void AppendHyperLinkStrings(std::vector<StringTableEntry>& arrEntries);
void AppendHyperLinkBitmaps(std::vector<BitmapResourceEntry>& arrEntries);
