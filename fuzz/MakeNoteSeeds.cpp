// Writes the seed corpus of the note reader's fuzz target into the folder given: a closed note
// and an open one with a short text, each in the archive form (first byte 0) and the stream
// form (first byte 1).

#include <cstdio>
#include <string>

#include "app/QLDoc.h"
#include "framework/TempMemEasyFile.h"
#include "fuzz/TextFuzzForms.h"
#include "fuzz/TextFuzzSupport.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "text/FontFaceList.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "text/XNoteTextObj.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeNoteSeeds <folder>\n");
        return 2;
    }
    PrepareTextFuzzEnvironment();
    const std::string strFolder = argv[1];
    CQLDoc doc;
    for (const BOOL bOpen : {FALSE, TRUE}) {
        CXNoteTextObj note;
        note.SetDocument(&doc);
        note.SetBounds(100, 200, 3000, 2000);
        const std::u16string str = u"a note\r第二段";
        CTextEditObj* pText = note.GetInnerText();
        TEXTINSERTATTR attr;
        attr.nLatinFont = pText->GetLatinFontList()->GetValueAt(0);
        attr.nAsianFont = pText->GetAsianFontList()->GetValueAt(0);
        pText->InsertWithAttributes(0, 0, str.data(), static_cast<int>(str.size()), attr);
        if (bOpen)
            note.SendObjectMessage(kMsgTextActivate, 0, 1);
        const std::string strName = bOpen ? "open" : "closed";
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            (void)note.Save(ar);
            ar.Close();
        }
        WriteTextSeed(strFolder, strName + "-archive", kTextFuzzArchive, BytesOf(file));
        CTempMemEasyFile stream;
        (void)note.SaveToStream(&stream);
        WriteTextSeed(strFolder, strName + "-stream", kTextFuzzStream, BytesOf(*stream.GetMemFile()));
    }
    return 0;
}
