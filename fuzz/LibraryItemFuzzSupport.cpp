/*
 * Sets up one document with a slide page for library items to go into, and maps an input byte to a
 * clipboard format. The document and its container are made on first use and shared by later
 * inputs.
 */
#include "fuzz/LibraryItemFuzzSupport.h"

#include <cstring>
#include <memory>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "fuzz/FuzzSetup.h"
#include "graphics/LibraryItemInfo.h"
#include "slides/RichTextObj.h"
#include "view/ClipboardFormats.h"
#include "view/ObjCreateToolLibrary.h"

CQLDoc& GetLibraryItemFuzzDocument()
{
    static CQLDoc* pDoc = new CQLDoc;
    return *pDoc;
}

CRichTextObj* PrepareLibraryItemFuzzContainer()
{
    // The result is kept even when it is null, so a failed setup is not tried again.
    static CRichTextObj* pContainer = [] {
        PrepareFuzzEnvironment();
        RegisterClipboardFormats();
        CQLDoc& doc = GetLibraryItemFuzzDocument();
        if (!doc.GetDocData()->InitNewDocument())
            return static_cast<CRichTextObj*>(nullptr);
        auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetDocData()->GetContainer(kContainerSlides));
        if (pSlides != nullptr)
            pSlides->InsertEmptyPage(-1);
        return pSlides;
    }();
    return pContainer;
}

UINT LibraryItemFuzzFormat(BYTE byPick)
{
    static const ProgramClipboardFormat kFormats[kLibraryItemFuzzExtensions] = {
        ProgramClipboardFormat::OldKvh, ProgramClipboardFormat::QxKvh, ProgramClipboardFormat::LmrKvh};
    // The remainder keeps the index inside the table for every byte; 0 picks OldKvh.
    return GetProgramClipboardFormat(kFormats[byPick % kLibraryItemFuzzExtensions]);
}
