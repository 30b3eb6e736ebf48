#pragma once
// Composes accented Latin letters from Ctrl key sequences: an accent key (Ctrl+' for the
// acute accent, ...) followed by the letter. It only translates keys; the editing view inserts
// the character.

#include "platform/base/WinTypes.h"

class CInternationalKeyProcess {
public:
    enum Result { NotComposing = -1, Composed = 0, Failed = 1, Waiting = 2 };

    // Result: 0 composed (character and character set given), 1 the second key fits no letter
    // of the accent ("?"), 2 waiting for the second key, -1 not a composing key.
    int TranslateKey(UINT nVirtKey, WCHAR* pch, BYTE* pnCharset);
    int GetPendingGroup() const { return m_nPendingGroup; }

private:
    // The accent group waiting for its letter; -1 when none.
    int m_nPendingGroup = -1;
};

CInternationalKeyProcess* GetInternationalKeyProcess();
