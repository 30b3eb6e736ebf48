#pragma once
// The kinds of slide-layout placeholders and the texts each shows: the prompt on an empty
// placeholder of a slide, the sample on a master and the grey area name on a master.

#include "platform/base/WinTypes.h"

constexpr int kPlaceholderKindTitle = 1;
constexpr int kPlaceholderKindBody = 3;
constexpr int kPlaceholderKindHeader = 5;
constexpr int kPlaceholderKindFooter = 6;
constexpr int kPlaceholderKindDate = 7;
constexpr int kPlaceholderKindNumber = 8;
constexpr int kPlaceholderKindNotes = 9;
constexpr int kPlaceholderKindSubtitle = 18;
// The kind is the low byte of the placeholder word.
constexpr LONG kPlaceholderKindMask = 0xFF;

// Container kinds, as the page containers number them.
constexpr int kHostSlides = 1;
constexpr int kHostSlideMasters = 2;
constexpr int kHostNotesMasters = 3;
constexpr int kHostHandoutMasters = 4;
constexpr int kHostNotesPages = 5;
// The drawn-for kind while a placeholder is drawn on its own page.
constexpr int kNotDrawnForOtherPage = -1;

// String ids of the placeholder texts.
constexpr UINT kIdsAreaTitle = 1641;
constexpr UINT kIdsAreaObjects = 1642;
constexpr UINT kIdsSampleTitle = 1643;
constexpr UINT kIdsSampleBodyFirst = 1644;
constexpr UINT kIdsSampleBodyLast = 1648;
constexpr UINT kIdsAreaDate = 1653;
constexpr UINT kIdsAreaFooter = 1654;
constexpr UINT kIdsAreaHeader = 1655;
constexpr UINT kIdsBracketDate = 1656;
constexpr UINT kIdsBracketFooter = 1657;
constexpr UINT kIdsBracketHeader = 1658;
constexpr UINT kIdsAreaNotes = 1659;
constexpr UINT kIdsAreaNumber = 1660;
constexpr UINT kIdsPromptTitle = 1661;
constexpr UINT kIdsPromptText = 1662;
constexpr UINT kIdsPromptSubtitle = 1663;
constexpr UINT kIdsBracketNumber = 1664;
constexpr UINT kIdsUntitledSlide = 1728;

BOOL IsMasterHostKind(int nHostKind);
// The string a placeholder of the kind shows while empty on a slide or notes page; 0 for none.
UINT GetPlaceholderPromptId(int nKind, int nHostKind);
// The grey name of the kind's area on a master; 0 for none.
UINT GetPlaceholderAreaNameId(int nKind);
// The bracketed text that header, footer, date and number placeholders start with; 0 for
// other kinds.
UINT GetPlaceholderBracketId(int nKind);
// The font size of the kind's text in tenths of a point.
int GetPlaceholderFontSize(int nKind, BOOL bTitlePage);
