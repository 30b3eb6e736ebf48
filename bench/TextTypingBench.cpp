// Types 1,000 characters one by one into a text of 2,000 characters with smart italic on, the
// way the editing view sends them (message 1537: typing record, caret, format report, math
// styling), and prints the microseconds per keystroke. The reference is the bare edit under
// it: the same insertion, math styling and row layout without the caret and the journal, so
// the ratio is what the input path adds to an edit.

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/QLDoc.h"
#include "bench/BenchCompare.h"
#include "bench/BenchUndoDocument.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "framework/UndoRedo.h"
#include "framework/UndoSite.h"
#include "text/FontFaceList.h"
#include "text/MathStyle.h"
#include "text/TextDocSite.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "text/TextRectObj.h"

namespace {

constexpr int kTextLength = 2000;
constexpr int kTyped = 1000;
constexpr int kFrameWidth = 6000;

class CSmartItalicView : public CTextViewSite {
public:
    BOOL IsSmartItalic() override { return TRUE; }
};

using benchdoc::CBenchDocument;

// What is typed: formula-like words, so that smart italic has work at every key.
std::u16string MakeTyping(int nCount)
{
    static const char16_t kPattern[] = u"f(x) = 2sinx - y, ab + 3c ";
    std::u16string str;
    while (static_cast<int>(str.size()) < nCount)
        str += kPattern;
    str.resize(static_cast<size_t>(nCount));
    return str;
}

class CTypingCase {
public:
    CTypingCase()
    {
        m_frame.SetDocument(&m_doc);
        m_pText = static_cast<CTextEditObj*>(CreateTextEditObj(&m_doc));
        m_pText->SetParent(&m_frame);
        m_pText->PlaceInRect(RECT{0, 0, kFrameWidth, 1000000});
        m_strStart = MakeTyping(kTextLength);
        m_strTyped = MakeTyping(kTyped);
    }
    ~CTypingCase() { DestroyDrawableObject(m_pText); }

    void Reset()
    {
        m_doc.Journal()->CommitPendingTyping();
        TEXTINSERTATTR attr;
        attr.nLatinFont = m_pText->GetLatinFontList()->GetValueAt(0);
        attr.nAsianFont = m_pText->GetAsianFontList()->GetValueAt(0);
        m_pText->Relayout(std::max(m_pText->InsertWithAttributes(0, m_pText->GetLength() - 1, m_strStart.data(),
                                                                 kTextLength, attr), 0));
        m_pText->MoveCaretTo(kTextLength / 2, FALSE, 0);
    }
    void TypeThroughMessages()
    {
        Reset();
        for (char16_t ch : m_strTyped)
            m_pText->SendObjectMessage(kMsgTypeChar, ch, 0);
        m_strResult = Snapshot();
    }
    void TypeThroughEdits()
    {
        Reset();
        const TEXTINSERTATTR attr = m_pText->GetInsertAttributes(m_strTyped.data(), 1);
        int nPos = kTextLength / 2;
        for (char16_t ch : m_strTyped) {
            const int nRow = m_pText->InsertWithAttributes(nPos, 0, &ch, 1, attr);
            AutoStyleMathText(m_pText, nPos, 1);
            m_pText->RelayoutFromRow(nRow, 0);
            ++nPos;
        }
        m_strReference = Snapshot();
    }
    bool Same() const { return m_strResult == m_strReference; }

private:
    // The characters and each one's effective font.
    std::u16string Snapshot() const
    {
        std::u16string str(m_pText->GetText()->GetData(), static_cast<size_t>(m_pText->GetLength()));
        for (int i = 0; i < m_pText->GetLength(); ++i)
            str += static_cast<char16_t>(m_pText->GetFontList().GetValueAt(i) + 1);
        return str;
    }

    CBenchDocument m_doc;
    CTextRectObj m_frame;
    CTextEditObj* m_pText = nullptr;
    std::u16string m_strStart;
    std::u16string m_strTyped;
    std::u16string m_strResult;
    std::u16string m_strReference;
};

} // namespace

int main()
{
    benchcompare::CBenchReport report("text typing");
    try {
        LoadInstalledFontFaces(936, 0);
        if (!AreObjectTypesRegistered())
            RegisterObjectTypes();
        CSmartItalicView view;
        SetTextViewSite(&view);
        CTypingCase typing;

        const auto tStart = std::chrono::steady_clock::now();
        typing.TypeThroughMessages();
        const double fSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
        std::printf("%d keystrokes into %d characters, smart italic on: %.1f us per keystroke\n", kTyped, kTextLength,
                    fSeconds * 1e6 / kTyped);

        benchcompare::Work work;
        work.strWork = "1,000 typed keys (message 1537)";
        work.strReference = "bare insert, styling and layout";
        work.nRounds = 7;
        work.fMinBatchSeconds = 0;
        report.Compare(work, [&] { typing.TypeThroughMessages(); }, [&] { typing.TypeThroughEdits(); },
                       [&] { return typing.Same(); });
        SetTextViewSite(nullptr);
    } catch (...) {
        report.Fail("the typing run threw");
    }
    return report.ExitStatus();
}
