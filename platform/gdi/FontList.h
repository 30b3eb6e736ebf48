#pragma once
// The one list of font faces the system can name: the faces of our face table whose backing
// fonts are installed, every installed family, the fonts added for this process, and the "@"
// vertical form of each East Asian face. Enumeration follows EnumFontFamiliesEx: by charset
// and face name, each face once per charset it supports, as TrueType fonts.

#include <string>
#include <vector>

#include "platform/gdi/FontEngine.h"
#include "platform/gdi/FontTypes.h"

// One face as enumeration reports it.
struct FontListEntry {
    std::u16string m_strFace;          // the name the system uses ("宋体", "Arial", "@宋体")
    std::string m_strFamily;           // the installed family behind it (UTF-8)
    BYTE m_nPitchAndFamily = 0;        // as in LOGFONTW
    std::vector<BYTE> m_arrCharSets;   // the charsets the face supports, first is its own
    FONTSIGNATURE m_signature{};
    bool m_bVertical = false;          // an "@" face
};

class CFontList {
public:
    static CFontList& Instance();
    CFontList(const CFontList&) = delete;
    CFontList& operator=(const CFontList&) = delete;

    // EnumFontFamiliesEx over the list. lf.lfCharSet DEFAULT_CHARSET means every charset,
    // an empty lf.lfFaceName every face; with a face name each of its styles is reported.
    // The callback gets an ENUMLOGFONTEXW and a NEWTEXTMETRICEXW measured for nDpiY (a screen
    // or a printer) and TRUETYPE_FONTTYPE; its zero result stops the walk. Returns the last
    // result of the callback, or 1 when it was never called.
    int EnumFontFamiliesEx(const LOGFONTW& lf, FONTENUMPROCW pfnProc, LPARAM lParam,
                           int nDpiY = kScreenDpi) const;

    // A copy of the entries, sorted by face name.
    std::vector<FontListEntry> GetEntries() const;
    // True when the list has a face of exactly this name.
    bool HasFace(const std::u16string& strFace) const;

private:
    friend class CFontEngine;
    CFontList() = default;
};
