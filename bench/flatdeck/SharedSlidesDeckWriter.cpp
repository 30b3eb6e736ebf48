// Writes the program's deck of the render benchmark's shared slides (SharedSlides.h):
// SharedSlidesDeckWriter PATH SLIDES. The generator builds as many whole cycles as the slides
// need; every slide outside the shared ones, and those past the count, are deleted again as a
// user deletes slides, and the deck is saved.
#include <iostream>
#include <string>
#include <unistd.h>

#include "app/QLDoc.h"
#include "bench/flatdeck/SharedSlides.h"
#include "framework/DocPageContainer.h"
#include "framework/TempFileList.h"
#include "platform/base/String.h"
#include "program/DocumentInUse.h"
#include "program/ProgramGlobals.h"
#include "samples/SampleDeck.h"
#include "slides/RichTextObj.h"

namespace {

std::string FolderOf(const std::string& strPath)
{
    const size_t nSlash = strPath.find_last_of('/');
    return nSlash == std::string::npos ? std::string(".") : strPath.substr(0, nSlash);
}

// Deletes, from the last slide back, every slide that is not a shared one, then the slides
// past nSlides.
bool KeepSharedSlides(CRichTextObj& slides, int nSlides)
{
    for (int i = slides.GetPageCount() - 1; i >= 0; --i)
        if (i % kSampleSlideCount >= flatdeck::kSharedSlides && slides.DeletePage(i) != 1)
            return false;
    while (slides.GetPageCount() > nSlides)
        if (slides.DeletePage(slides.GetPageCount() - 1) != 1)
            return false;
    slides.SetCurPageIndex(0);
    return slides.GetPageCount() == nSlides;
}

bool WriteSharedSlidesDeck(const std::string& strPath, int nSlides)
{
    const std::string strFolder = FolderOf(strPath);
    const int nCycles = (nSlides + flatdeck::kSharedSlides - 1) / flatdeck::kSharedSlides;
    CQLDoc doc;
    bool bBuilt = doc.OnNewDocument() && BuildSampleDeck(doc, strFolder, nCycles * kSampleSlideCount);
    {
        CDocumentInUse inUse(doc);
        auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
        bBuilt = bBuilt && pSlides != nullptr && KeepSharedSlides(*pSlides, nSlides);
    }
    const bool bSaved = bBuilt && doc.DoSave(Utf8ToUtf16(strPath), TRUE);
    // The saved deck carries its own copy of the bullet picture.
    ::unlink(BulletPicturePath(strFolder).c_str());
    return bSaved;
}

} // namespace

int main(int argc, char** argv)
{
    const int nSlides = argc == 3 ? flatdeck::SlideCountOf(argv[2]) : 0;
    if (nSlides == 0) {
        std::cerr << "usage: " << argv[0] << " PATH SLIDES (1 to " << flatdeck::kMaxSlides << ")\n";
        return 2;
    }
    CProgramGlobalsScope globals;
    const bool bWritten = globals.IsReady() && WriteSharedSlidesDeck(argv[1], nSlides);
    // The pictures the deck took in went through temporary files of this run.
    DeleteClipboardTempFiles();
    if (!bWritten) {
        std::cerr << argv[0] << ": the deck could not be written to " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
