/*
 * Converts between the index of a built-in sound and its name, and expands a bare file name into a
 * path under the program's MEDIA folder. Both directions read one table, in which the position is
 * the index. Results go into buffers the caller owns, through one copy helper that writes either
 * the whole text or nothing.
 */
#include "slides/ActionSounds.h"

#include <iterator>

#include "platform/base/Path.h"
#include "platform/base/String.h"

namespace action_sounds {

const WCHAR* const kActionSoundNames[] = {
    u"none",         u"stop prev",   u"EXPLODE.WAV", u"SUCTION.WAV", u"HAMMER.WAV",  u"TYPE.WAV",
    u"CLICK.WAV",    u"VOLTAGE.WAV", u"CHIMES.WAV",  u"WIND.WAV",    u"DRUMROLL.WAV", u"APPLAUSE.WAV",
    u"LASER.WAV",    u"WHOOSH.WAV",  u"ARROW.WAV",   u"CASHREG.WAV", u"PUSH.WAV",    u"BREEZE.WAV",
    u"COIN.WAV",     u"BOMB.WAV",    u"CAMERA.WAV",
};
static_assert(std::size(kActionSoundNames) == kActionSoundCount);

// Copies str with its terminator; FALSE (nothing copied) when it does not fit.
BOOL CopyToBuffer(const CString& str, LPWSTR pszBuffer, size_t cchBuffer)
{
    const size_t nLength = static_cast<size_t>(str.GetLength());
    // The bound leaves room for the terminator: EXPLODE.WAV has 11 characters and needs a buffer
    // of at least 12.
    if (pszBuffer == nullptr || nLength >= cchBuffer)
        return FALSE;
    for (size_t i = 0; i < nLength; ++i)
        pszBuffer[i] = str[static_cast<int>(i)];
    pszBuffer[nLength] = 0;
    return TRUE;
}

} // namespace action_sounds

LPCWSTR GetActionSoundName(LPWSTR pszBuffer, int nIndex, size_t cchBuffer)
{
    using namespace action_sounds;
    if (nIndex < 0 || nIndex >= kActionSoundCount)
        return nullptr;
    if (!CopyToBuffer(CString(kActionSoundNames[nIndex]), pszBuffer, cchBuffer))
        return nullptr;
    return pszBuffer;
}

int GetActionSoundIndex(LPCWSTR pszName)
{
    using namespace action_sounds;
    if (pszName == nullptr)
        return -1;
    const CString strName(pszName);
    for (int i = 0; i < kActionSoundCount; ++i) {
        if (strName.CompareNoCase(kActionSoundNames[i]) == 0)
            return i;
    }
    return -1;
}

BOOL MakeActionSoundPath(LPWSTR pszBuffer, size_t cchBuffer)
{
    if (pszBuffer == nullptr)
        return FALSE;
    // The buffer is both input and output, so the name is copied out before the path is written
    // over it.
    const CString strName(pszBuffer);
    if (strName.FindOneOf(u"\\/") >= 0)
        return TRUE;
    CString strPath = lumora::ProgramFolder();
    strPath += u"\\MEDIA\\";
    strPath += strName;
    return action_sounds::CopyToBuffer(strPath, pszBuffer, cchBuffer);
}
