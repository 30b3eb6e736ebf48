/*
 * Maps a placeholder kind to its string identifiers and font size through plain switches without
 * shared state. GetPlaceholderPromptId hands kinds it does not list to GetPlaceholderBracketId; an
 * unknown kind yields 0 as an identifier but still gets a font size.
 */
#include "text/PlaceholderKinds.h"

namespace placeholder_kinds {

constexpr int kTitleSize = 480;
constexpr int kTitleSizeOtherPages = 440;
constexpr int kBodySize = 320;
constexpr int kNotesSize = 120;
constexpr int kSubtitleSize = 360;
constexpr int kOtherSize = 140;

} // namespace placeholder_kinds

BOOL IsMasterHostKind(int nHostKind)
{
    return nHostKind == kHostSlideMasters || nHostKind == kHostNotesMasters || nHostKind == kHostHandoutMasters;
}

UINT GetPlaceholderPromptId(int nKind, int nHostKind)
{
    switch (nKind) {
    case kPlaceholderKindTitle:
        return kIdsPromptTitle;
    case kPlaceholderKindBody:
        return kIdsPromptText;
    case kPlaceholderKindSubtitle:
        return kIdsPromptSubtitle;
    case kPlaceholderKindNotes:
        // The one prompt that depends on the host: on a notes page it is the text prompt,
        // elsewhere the name of the notes area.
        return nHostKind == kHostNotesPages ? kIdsPromptText : kIdsAreaNotes;
    default:
        // Header, footer, date and number get here and are prompted by their bracket text; any
        // other kind ends as 0.
        return GetPlaceholderBracketId(nKind);
    }
}

UINT GetPlaceholderAreaNameId(int nKind)
{
    switch (nKind) {
    case kPlaceholderKindTitle:
    case kPlaceholderKindSubtitle:
        return kIdsAreaTitle;
    case kPlaceholderKindBody:
        return kIdsAreaObjects;
    case kPlaceholderKindHeader:
        return kIdsAreaHeader;
    case kPlaceholderKindFooter:
        return kIdsAreaFooter;
    case kPlaceholderKindDate:
        return kIdsAreaDate;
    case kPlaceholderKindNumber:
        return kIdsAreaNumber;
    case kPlaceholderKindNotes:
        return kIdsAreaNotes;
    default:
        return 0;
    }
}

UINT GetPlaceholderBracketId(int nKind)
{
    switch (nKind) {
    case kPlaceholderKindHeader:
        return kIdsBracketHeader;
    case kPlaceholderKindFooter:
        return kIdsBracketFooter;
    case kPlaceholderKindDate:
        return kIdsBracketDate;
    case kPlaceholderKindNumber:
        return kIdsBracketNumber;
    default:
        return 0;
    }
}

int GetPlaceholderFontSize(int nKind, BOOL bTitlePage)
{
    using namespace placeholder_kinds;
    switch (nKind) {
    case kPlaceholderKindTitle:
        // The title alone depends on bTitlePage: 480 with it, 440 without.
        return bTitlePage ? kTitleSize : kTitleSizeOtherPages;
    case kPlaceholderKindBody:
        return kBodySize;
    case kPlaceholderKindNotes:
        return kNotesSize;
    case kPlaceholderKindSubtitle:
        return kSubtitleSize;
    default:
        // Header, footer, date, number and unknown kinds share 140, so this result does not prove
        // that the kind is known.
        return kOtherSize;
    }
}
