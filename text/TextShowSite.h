#pragma once
// What the texts need of the slide show: whether it runs, where its hyperlinks go, and the
// opener of the targets that leave the program. The show runner implements it; the text
// engine stands below the show and reaches it only through this.

#include "platform/base/WinTypes.h"

class CString;

// Places in the show that a "\L" switch names.
enum class ShowPlace { PreviousSlide, NextSlide, FirstSlide, LastSlide };

class CTextShowSite {
public:
    virtual ~CTextShowSite() = default;

    // Whether the slide-show window exists and is shown.
    virtual BOOL IsShowRunning() { return FALSE; }
    // Goes to the slide that holds the object; FALSE when no slide does.
    virtual BOOL GoToSlideOfObject(LONG /*nObjectId*/) { return FALSE; }
    virtual void GoToPlace(ShowPlace /*place*/) {}
    // Hands a web or mail address, or a document the user agreed to, to the desktop opener as
    // one argument (never through a shell); FALSE when it could not.
    virtual BOOL OpenWithDesktop(const CString& strTarget);
    // Asks the user whether a document outside the program may be opened.
    virtual BOOL ConfirmOpenDocument(const CString& /*strPath*/) { return FALSE; }
};

// The full-screen show windows answer once they exist: whether a show runs, and the links that
// move it; before that the plain answers hold.
CTextShowSite* GetTextShowSite();
void SetTextShowSite(CTextShowSite* pSite);
