// Writes the seed corpus of the text reader's fuzz target into the folder given: a rich text
// (paragraphs with their own formats, ideographs, spacing, fonts) in each of its three forms.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "framework/TempMemEasyFile.h"
#include "fuzz/FuzzSetup.h"
#include "fuzz/TextFuzzForms.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "text/FontFaceList.h"
#include "text/ParaInfo.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"

namespace make_text_seeds {

std::vector<BYTE> BytesOf(CMemFile& file)
{
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

void WriteSeed(const std::string& strFolder, const char* pszName, BYTE byForm, const std::vector<BYTE>& bytes)
{
    std::ofstream out(strFolder + "/" + pszName, std::ios::binary);
    out.put(static_cast<char>(byForm));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace make_text_seeds

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeTextSeeds <folder>\n");
        return 2;
    }
    PrepareFuzzEnvironment();
    LoadInstalledFontFaces(936, 0);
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
    if (auto* pPara = dynamic_cast<CParaInfo*>(pText->GetParagraphList().GetAt(28)))
        *pPara->GetSpaceBeforePtr() = 100;
    {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        (void)pText->Save(ar);
        ar.Close();
        make_text_seeds::WriteSeed(strFolder, "archive", kTextFuzzArchive, make_text_seeds::BytesOf(file));
    }
    {
        CTempMemEasyFile file;
        (void)pText->SaveToStream(&file);
        make_text_seeds::WriteSeed(strFolder, "stream", kTextFuzzStream, make_text_seeds::BytesOf(*file.GetMemFile()));
    }
    {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        const LONG range[2] = {0, pText->GetLength() - 1};
        pText->SendObjectMessage(kMsgTextCopy, reinterpret_cast<WPARAM>(&ar), reinterpret_cast<LPARAM>(range));
        ar.Close();
        make_text_seeds::WriteSeed(strFolder, "fragment", kTextFuzzFragment, make_text_seeds::BytesOf(file));
    }
    DestroyDrawableObject(pText);
    return 0;
}
