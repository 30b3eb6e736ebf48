/*
 * Numbers the requests that reach texts and text frames through their object message maps and
 * SendObjectMessage. What wParam and lParam carry depends on the message and is settled by its
 * handler, so sender and handler must agree on it.
 */
#pragma once
// The object messages that texts answer or send.

#include "platform/base/WinTypes.h"

constexpr UINT kMsgTextCreate = 1;
constexpr UINT kMsgTextDestroy = 2;
// For a text frame, wParam carries the view and a nonzero lParam opens the text, zero closes it.
constexpr UINT kMsgTextActivate = 6;
constexpr UINT kMsgTextCopy = 769;
constexpr UINT kMsgTextPaste = 770;
constexpr UINT kMsgTextExportAnsi = 1152;
constexpr UINT kMsgTextExportUnicode = 1153;
constexpr UINT kMsgCaretAfterObject = 1290;
constexpr UINT kMsgCaretBeforeObject = 1291;
constexpr UINT kMsgCaretNextRowFromObject = 1292;
constexpr UINT kMsgCaretPrevRowFromObject = 1293;
constexpr UINT kMsgCaretToStart = 1294;
constexpr UINT kMsgCaretToEnd = 1295;
constexpr UINT kMsgMetricsBeforeObject = 1296;
constexpr UINT kMsgMetricsAfterObject = 1297;
constexpr UINT kMsgCollectFonts = 1301;
constexpr UINT kMsgCollectColors = 1302;
constexpr UINT kMsgTypeChar = 1537;
constexpr UINT kMsgOverwriteChar = 1538;
constexpr UINT kMsgInsertString = 1539;
constexpr UINT kMsgOverwriteString = 1540;
constexpr UINT kMsgDeleteText = 1541;
constexpr UINT kMsgPlaceCaret = 1793;
constexpr UINT kMsgCaretLeft = 1795;
// Bounds the formatting requests together with kMsgFormatLast. Both share a number with a real
// request, so a switch cannot list the bound and that request as separate cases.
constexpr UINT kMsgFormatFirst = 2049;
constexpr UINT kMsgFontRequest = 2049;
constexpr UINT kMsgColorRequest = 2050;
constexpr UINT kMsgLineSpacingRequest = 2052;
constexpr UINT kMsgCharSpacingRequest = 2053;
constexpr UINT kMsgAlignmentRequest = 2054;
constexpr UINT kMsgSpreadRequest = 2055;
constexpr UINT kMsgWholeTextFont = 2058;
constexpr UINT kMsgWholeTextColor = 2059;
constexpr UINT kMsgGetAlignment = 2060;
constexpr UINT kMsgGetParagraphFormat = 2061;
constexpr UINT kMsgParagraphDialog = 2062;
constexpr UINT kMsgFontDialog = 2063;
constexpr UINT kMsgWholeTextFontDialog = 2064;
constexpr UINT kMsgIndentLevel = 2065;
constexpr UINT kMsgBulletRequest = 2066;
constexpr UINT kMsgFormatLast = 2066;
constexpr UINT kMsgInsertObjectAtCaret = 2318;
constexpr UINT kMsgGetBounds = 2325;
constexpr UINT kMsgGetTextState = 2326;
// lParam points to two LONG_PTR values: the id sought, then the object found.
constexpr UINT kMsgFindObjectById = 2327;
constexpr UINT kMsgInsertSymbol = 2329;
