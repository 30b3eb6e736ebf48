// Lays out a text of 100 paragraphs and 20,000 characters from scratch, then types one
// character into its middle and lays out again, as typing does; prints the characters laid
// out per second and the microseconds per typed character. After the timing the incremental
// rows are checked against a full layout of the same text.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/QLDoc.h"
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

void TextLayout_Full(benchmark::State& state)
{
    BenchText& text = Text();
    for (auto _ : state) {
        text.DirtyAll();
        text.pText->Relayout(0);
    }
    state.counters["chars/s"] =
        benchmark::Counter(static_cast<double>(text.pText->GetLength()) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void TextLayout_TypeInTheMiddle(benchmark::State& state)
{
    BenchText& text = Text();
    text.DirtyAll();
    text.pText->Relayout(0);
    const int nMiddle = text.pText->GetLength() / 2;
    TEXTINSERTATTR attr;
    attr.nLatinFont = text.pText->GetLatinFontList()->GetValueAt(nMiddle);
    attr.nAsianFont = text.pText->GetAsianFontList()->GetValueAt(nMiddle);
    int nTyped = 0;
    for (auto _ : state) {
        // Typing a letter, then taking it back, keeps the text the same from edit to edit.
        text.pText->Relayout(text.pText->InsertWithAttributes(nMiddle, 0, u"w", 1, attr));
        text.pText->Relayout(text.pText->DeleteChars(nMiddle, 1));
        nTyped += 2;
    }
    state.counters["time/edit"] = benchmark::Counter(static_cast<double>(nTyped),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    text.pText->Relayout(text.pText->InsertWithAttributes(nMiddle, 0, u"w", 1, attr));
    const std::vector<int> incremental = text.RowCounts();
    text.DirtyAll();
    text.pText->Relayout(0);
    if (incremental != text.RowCounts())
        state.SkipWithError("the incremental layout differs from a full one");
    text.pText->Relayout(text.pText->DeleteChars(nMiddle, 1));
}

} // namespace

BENCHMARK(TextLayout_Full)->Unit(benchmark::kMillisecond);
BENCHMARK(TextLayout_TypeInTheMiddle)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
