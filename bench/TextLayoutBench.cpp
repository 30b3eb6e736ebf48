// Lays out a text of 100 paragraphs and 20,000 characters from scratch, then types one
// character into its middle and lays out again, as typing does; records the characters laid
// out per second and the edits per second, hot and cold (there is no peer to compare with).
// Before the timing the rows an edit leaves are checked against a full layout of the same text.
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "bench/BenchCompare.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "text/FontFaceList.h"
#include "text/TextEditObj.h"
#include "text/TextEditRow.h"

namespace {

constexpr int kParagraphs = 100;
constexpr int kCharacters = 20000;
constexpr int kFrameWidth = 6000;   // about 15 cm

std::u16string MakeText()
{
    static const char16_t* const kWords[] = {u"layout", u"of", u"rich", u"text", u"rows", u"break", u"at",
                                             u"spaces", u"and", u"-12.5", u"well-known", u"\u4E2D\u6587"};
    std::u16string str;
    const int nPerParagraph = kCharacters / kParagraphs;
    for (int p = 0; p < kParagraphs; ++p) {
        std::u16string para;
        for (int w = 0; static_cast<int>(para.size()) < nPerParagraph - 12; ++w) {
            para += kWords[(p * 7 + w) % 12];
            para += u' ';
        }
        para.resize(static_cast<size_t>(nPerParagraph - 1), u'x');
        str += para;
        str += p + 1 < kParagraphs ? u"\r" : u"";
    }
    return str;
}

struct BenchText {
    CQLDoc doc;
    CTextEditObj* pText = nullptr;

    BenchText()
    {
        LoadInstalledFontFaces(936, 0);
        RegisterObjectTypes();
        pText = static_cast<CTextEditObj*>(CreateTextEditObj(&doc));
        pText->PlaceInRect(RECT{0, 0, kFrameWidth, 100000});
        const std::u16string str = MakeText();
        TEXTINSERTATTR attr;
        attr.nLatinFont = pText->GetLatinFontList()->GetValueAt(0);
        attr.nAsianFont = pText->GetAsianFontList()->GetValueAt(0);
        pText->InsertWithAttributes(0, 0, str.data(), static_cast<int>(str.size()), attr);
    }
    void DirtyAll()
    {
        for (int i = 0; i < pText->GetRowCount(); ++i)
            pText->GetRow(i)->Set(ROW_DIRTY);
    }
    std::vector<int> RowCounts() const
    {
        std::vector<int> counts;
        for (int i = 0; i < pText->GetRowCount(); ++i)
            counts.push_back(pText->GetRow(i)->GetCount());
        return counts;
    }
};

BenchText& Text()
{
    static BenchText text;
    return text;
}

// Typing a letter into the middle, then taking it back, keeps the text the same from edit to edit.
struct Typing {
    BenchText& text;
    int nMiddle;
    TEXTINSERTATTR attr;
    explicit Typing(BenchText& t) : text(t), nMiddle(t.pText->GetLength() / 2)
    {
        attr.nLatinFont = text.pText->GetLatinFontList()->GetValueAt(nMiddle);
        attr.nAsianFont = text.pText->GetAsianFontList()->GetValueAt(nMiddle);
    }
    void Type() { text.pText->Relayout(text.pText->InsertWithAttributes(nMiddle, 0, u"w", 1, attr)); }
    void TakeBack() { text.pText->Relayout(text.pText->DeleteChars(nMiddle, 1)); }
};

void LayOutAll(BenchText& text)
{
    text.DirtyAll();
    text.pText->Relayout(0);
}

// The rows a typed letter leaves must be those a full layout of the same text makes.
bool IncrementalMatchesFull(BenchText& text, Typing& typing)
{
    LayOutAll(text);
    typing.Type();
    const std::vector<int> incremental = text.RowCounts();
    LayOutAll(text);
    const bool bSame = incremental == text.RowCounts() && !incremental.empty();
    typing.TakeBack();
    return bSame;
}

}  // namespace

int main()
{
    using benchcompare::Cache;
    benchcompare::CBenchReport report("textlayout");
    BenchText& text = Text();
    Typing typing(text);
    if (!IncrementalMatchesFull(text, typing)) {
        report.Fail("the incremental layout differs from a full one");
        return report.ExitStatus();
    }
    for (Cache cache : {Cache::Hot, Cache::Cold}) {
        benchcompare::Work full;
        full.strWork = "full layout, 100 paragraphs";
        full.cache = cache;
        report.Throughput(full, [&] { LayOutAll(text); }, double(text.pText->GetLength()), "chars/s");
        LayOutAll(text);
        benchcompare::Work type;
        type.strWork = "typing in the middle, relayout";
        type.cache = cache;
        report.Throughput(type, [&] {
            typing.Type();
            typing.TakeBack();
        }, 2, "edits/s");
    }
    return report.ExitStatus();
}
