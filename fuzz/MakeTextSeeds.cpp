// Writes the seed corpus of the text reader's fuzz target into the folder given: a rich text
// (paragraphs with their own formats, ideographs, spacing, fonts) in each of its three forms.

#include <cstdio>
#include <string>

#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "framework/TempMemEasyFile.h"
#include "fuzz/TextFuzzForms.h"
#include "fuzz/TextFuzzSupport.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "text/FontFaceList.h"
#include "text/ParaInfo.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"

// A single text object is filled and formatted, then written three ways: through Save, through
// SaveToStream and through the copy message. All edits come before the first save, so the three
// seeds describe the same text. Each block owns its memory file and hands the bytes to
// WriteTextSeed with the form's constant.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeTextSeeds <folder>\n");
        return 2;
    }
    PrepareTextFuzzEnvironment();
    const std::string strFolder = argv[1];
    CQLDoc doc;
    auto* pText = static_cast<CTextEditObj*>(CreateTextEditObj(&doc));
    pText->PlaceInRect(RECT{0, 0, 3000, 10000});
    TEXTINSERTATTR attr;
    attr.nLatinFont = pText->GetLatinFontList()->GetValueAt(0);
    attr.nAsianFont = pText->GetAsianFontList()->GetValueAt(0);
    const std::u16string str = u"Rows of -12.5 and well-known\r\u4E2D\u6587\u5B57\u3002 text\rlast";
    pText->Relayout(pText->InsertWithAttributes(0, 0, str.data(), static_cast<int>(str.size()), attr));
    pText->GetSpacingList().SetRange(2, 3, 40);
    // Index 28 is the first \r, since "Rows of -12.5 and well-known" fills 0 to 27. If the entry
    // there is not a CParaInfo, the spacing is skipped and the seeds are still written.
    if (auto* pPara = dynamic_cast<CParaInfo*>(pText->GetParagraphList().GetAt(28)))
        *pPara->GetSpaceBeforePtr() = 100;
    {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        (void)pText->Save(ar);
        // The archive buffers what it stores, so it is closed before the file's bytes are taken.
        ar.Close();
        WriteTextSeed(strFolder, "archive", kTextFuzzArchive, BytesOf(file));
    }
    {
        CTempMemEasyFile file;
        (void)pText->SaveToStream(&file);
        WriteTextSeed(strFolder, "stream", kTextFuzzStream, BytesOf(*file.GetMemFile()));
    }
    {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        // The second value is the last position, not the length.
        const LONG range[2] = {0, pText->GetLength() - 1};
        pText->SendObjectMessage(kMsgTextCopy, reinterpret_cast<WPARAM>(&ar), reinterpret_cast<LPARAM>(range));
        ar.Close();
        WriteTextSeed(strFolder, "fragment", kTextFuzzFragment, BytesOf(file));
    }
    DestroyDrawableObject(pText);
    return 0;
}
