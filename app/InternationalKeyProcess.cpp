/*
 * Turns key presses into accented characters in one or two steps. An accent combination stores its
 * group in m_nPendingGroup, and the next call that brings a character key looks that key up within
 * the group; a few combinations give their character at once. The pending group is what links one
 * TranslateKey call to the next, and GetInternationalKeyProcess hands out a single object, so its
 * callers share a half-typed accent.
 */
#include "app/InternationalKeyProcess.h"

#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

namespace {

// Each modifier fills its own four bits, so combinations stay distinct and can be compared for
// equality: Ctrl with Shift is 0x0FF.
constexpr UINT kMaskShift = 0x00F;
constexpr UINT kMaskCtrl = 0x0F0;
constexpr UINT kMaskAlt = 0xF00;
constexpr BYTE kLatinCharset = 162;

// A key that starts an accent. The mask must match exactly, and cKey is the character without
// Shift: Ctrl+Shift+6 is stored as '6' and opens group 2, after which e gives ê.
struct AccentKey {
    UINT nMask;
    char cKey;
    int nGroup;
};
const AccentKey kAccentKeys[] = {
    {kMaskCtrl, '`', 0},
    {kMaskCtrl, '\'', 1},
    {kMaskCtrl | kMaskShift, '6', 2},
    {kMaskCtrl | kMaskShift, '`', 3},
    {kMaskCtrl | kMaskShift, ';', 4},
    {kMaskCtrl | kMaskShift, '2', 5},
    {kMaskCtrl | kMaskShift, '7', 6},
    {kMaskCtrl, ',', 7},
    {kMaskCtrl, '/', 8},
};

struct ComposedKey {
    int nGroup; // -1: the direct table
    UINT nMask; // the direct table's modifiers
    char cKey;
    WCHAR ch;
    BYTE nCharset;
};
const ComposedKey kComposedKeys[] = {
    {-1, kMaskCtrl | kMaskAlt | kMaskShift, '/', u'\u00BF', kLatinCharset},
    {-1, kMaskCtrl | kMaskAlt | kMaskShift, '1', u'\u00A1', kLatinCharset},
    {0, 0, 'a', u'à', kLatinCharset}, {0, 0, 'A', u'À', kLatinCharset}, {0, 0, 'e', u'è', kLatinCharset},
    {0, 0, 'E', u'È', kLatinCharset}, {0, 0, 'i', u'ì', kLatinCharset}, {0, 0, 'I', u'Ì', kLatinCharset},
    {0, 0, 'o', u'ò', kLatinCharset}, {0, 0, 'O', u'Ò', kLatinCharset}, {0, 0, 'u', u'ù', kLatinCharset},
    {0, 0, 'U', u'Ù', kLatinCharset},
    {1, 0, 'a', u'á', kLatinCharset}, {1, 0, 'A', u'Á', kLatinCharset}, {1, 0, 'e', u'é', kLatinCharset},
    {1, 0, 'E', u'É', kLatinCharset}, {1, 0, 'i', u'í', kLatinCharset}, {1, 0, 'I', u'Í', kLatinCharset},
    {1, 0, 'o', u'ó', kLatinCharset}, {1, 0, 'O', u'Ó', kLatinCharset}, {1, 0, 'u', u'ú', kLatinCharset},
    {1, 0, 'U', u'Ú', kLatinCharset}, {1, 0, 'd', u'ð', 0}, {1, 0, 'D', u'\u00D0', 238},
    {2, 0, 'a', u'â', kLatinCharset}, {2, 0, 'A', u'Â', kLatinCharset}, {2, 0, 'e', u'ê', kLatinCharset},
    {2, 0, 'E', u'Ê', kLatinCharset}, {2, 0, 'i', u'î', kLatinCharset}, {2, 0, 'I', u'Î', kLatinCharset},
    {2, 0, 'o', u'ô', kLatinCharset}, {2, 0, 'O', u'Ô', kLatinCharset}, {2, 0, 'u', u'û', kLatinCharset},
    {2, 0, 'U', u'Û', kLatinCharset},
    {3, 0, 'a', u'ã', kLatinCharset}, {3, 0, 'A', u'Ã', kLatinCharset}, {3, 0, 'n', u'ñ', kLatinCharset},
    {3, 0, 'N', u'Ñ', kLatinCharset}, {3, 0, 'o', u'õ', kLatinCharset}, {3, 0, 'O', u'Õ', kLatinCharset},
    {4, 0, 'a', u'ä', kLatinCharset}, {4, 0, 'A', u'Ä', kLatinCharset}, {4, 0, 'e', u'ë', kLatinCharset},
    {4, 0, 'E', u'Ë', kLatinCharset}, {4, 0, 'i', u'ï', kLatinCharset}, {4, 0, 'I', u'Ï', kLatinCharset},
    {4, 0, 'o', u'ö', kLatinCharset}, {4, 0, 'O', u'Ö', kLatinCharset}, {4, 0, 'u', u'ü', kLatinCharset},
    {4, 0, 'U', u'Ü', kLatinCharset}, {4, 0, 'y', u'ÿ', kLatinCharset}, {4, 0, 'Y', u'\u00DB', 161},
    {5, 0, 'a', u'å', kLatinCharset}, {5, 0, 'A', u'Å', kLatinCharset},
    {6, 0, 'a', u'æ', kLatinCharset}, {6, 0, 'A', u'Æ', kLatinCharset}, {6, 0, 'o', u'œ', kLatinCharset},
    {6, 0, 'O', u'Œ', kLatinCharset}, {6, 0, 's', u'ß', kLatinCharset},
    {7, 0, 'c', u'ç', kLatinCharset}, {7, 0, 'C', u'Ç', kLatinCharset},
    {8, 0, 'o', u'ø', kLatinCharset}, {8, 0, 'O', u'Ø', kLatinCharset},
};

// The high bit of GetKeyState tells whether the key is down; the low bit, used for Caps Lock
// below, tells whether it is toggled on.
bool IsComposeModifierDown(int nVirtKey) { return (GetKeyState(nVirtKey) & 0x8000) != 0; }

UINT ComposeModifierMask()
{
    UINT nMask = 0;
    if (IsComposeModifierDown(VK_SHIFT))
        nMask |= kMaskShift;
    if (IsComposeModifierDown(VK_CONTROL))
        nMask |= kMaskCtrl;
    if (IsComposeModifierDown(VK_MENU))
        nMask |= kMaskAlt;
    return nMask;
}

char ComposeKeyCharacter(UINT nVirtKey, UINT nMask)
{
    // The mask drops the high bit that MapVirtualKey sets for a dead key, so an accent key still
    // matches on layouts where it is dead.
    char ch = static_cast<char>(MapVirtualKey(nVirtKey, MAPVK_VK_TO_CHAR) & 0xFF);
    if ((nMask & kMaskShift) != 0)
        return ch;
    const bool bCapsLock = (GetKeyState(VK_CAPITAL) & 1) != 0;
    // MapVirtualKey gives letters as capitals, so without Shift or Caps Lock 'A' becomes 'a'. Case
    // matters, because the table holds both forms as separate rows.
    if (ch >= 'A' && ch <= 'Z' && !bCapsLock)
        return static_cast<char>(ch - 'A' + 'a');
    if (ch >= 'a' && ch <= 'z' && bCapsLock)
        return static_cast<char>(ch - 'a' + 'A');
    return ch;
}

const ComposedKey* FindComposed(int nGroup, UINT nMask, char ch)
{
    // Within a group the modifiers are ignored, so Ctrl may still be down at the second key; only
    // the direct table compares them.
    for (const ComposedKey& key : kComposedKeys)
        if (key.nGroup == nGroup && key.cKey == ch && (nGroup >= 0 || key.nMask == nMask))
            return &key;
    return nullptr;
}

} // namespace

int CInternationalKeyProcess::TranslateKey(UINT nVirtKey, WCHAR* pch, BYTE* pnCharset)
{
    const UINT nMask = ComposeModifierMask();
    // A modifier pressed on its own must not use up the pending accent: after Ctrl+', pressing
    // Shift waits, and Shift+E then gives É.
    if (nMask != 0 && (nVirtKey == VK_SHIFT || nVirtKey == VK_CONTROL || nVirtKey == VK_MENU))
        return Waiting;
    const char ch = ComposeKeyCharacter(nVirtKey, nMask);
    if (m_nPendingGroup < 0) {
        for (const AccentKey& key : kAccentKeys)
            if (key.nMask == nMask && key.cKey == ch) {
                m_nPendingGroup = key.nGroup;
                return Waiting;
            }
        const ComposedKey* pDirect = FindComposed(-1, nMask, ch);
        if (pDirect == nullptr)
            return NotComposing;
        *pch = pDirect->ch;
        *pnCharset = pDirect->nCharset;
        return Composed;
    }
    // With a group pending, accent keys are not tried again: Ctrl+' twice looks up ' in group 1,
    // finds nothing and fails.
    const ComposedKey* pComposed = FindComposed(m_nPendingGroup, nMask, ch);
    // Cleared before the result is tested, so a failed pair also ends the composition and the next
    // key starts afresh.
    m_nPendingGroup = -1;
    if (pComposed == nullptr) {
        *pch = u'?';
        // Only *pch is written on this path; *pnCharset keeps what the caller had in it.
        return Failed;
    }
    *pch = pComposed->ch;
    *pnCharset = pComposed->nCharset;
    return Composed;
}

// The object is made on the first call and lives as long as the program; callers must not delete
// it.
CInternationalKeyProcess* GetInternationalKeyProcess()
{
    static CInternationalKeyProcess s_process;
    return &s_process;
}
