/*
 * Sets up, once per process, the document and slide container that pasted objects are read for.
 */
#include "fuzz/ClipboardFuzzSupport.h"

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "fuzz/FuzzSetup.h"
#include "slides/RichTextObj.h"
#include "view/ClipboardFormats.h"

CQLDoc& GetClipboardFuzzDocument()
{
    static CQLDoc* pDoc = new CQLDoc;
    return *pDoc;
}

CRichTextObj* PrepareClipboardFuzzContainer()
{
    // The initializer runs on the first call only, so a failure is kept too: later calls return
    // the same null without trying again.
    static CRichTextObj* pContainer = [] {
        PrepareFuzzEnvironment();
        RegisterClipboardFormats();
        CQLDoc& doc = GetClipboardFuzzDocument();
        if (!doc.GetDocData()->InitNewDocument())
            return static_cast<CRichTextObj*>(nullptr);
        auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetDocData()->GetContainer(kContainerSlides));
        if (pSlides != nullptr)
            pSlides->InsertEmptyPage(-1);
        return pSlides;
    }();
    return pContainer;
}
