#pragma once
// An editing view on one slide for the format commands' tests: objects that keep the format
// messages they are sent, a page container that answers for a paragraph, real text boxes, and
// a command and update runner.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ObjCreate.h"
#include "platform/ui/CmdTarget.h"
#include "slides/RichTextObj.h"
#include "text/DocTextTables.h"
#include "text/FontInfo.h"
#include "text/ParaInfo.h"
#include "text/TextEditObj.h"
#include "view/SelectTool.h"
#include "text/TextMessages.h"
#include "text/TextRectObj.h"
#include "view/QLViewFormat.h"
#include "view/tests/JournalledPageFixture.h"

namespace qlview_format_test {

class CFormatCmdUI : public CCmdUI {
public:
    explicit CFormatCmdUI(UINT nID) { m_nID = nID; }
    void Enable(BOOL bOn = TRUE) override { nEnabled = bOn ? 1 : 0; }
    void SetCheck(int nCheck = 1) override { nChecked = nCheck; }
    int nEnabled = -1;   // -1 while untouched
    int nChecked = -1;
};

struct SentMessage {
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
    CFontInfo font;   // the record of a 2049
};

// An object of a given type that keeps the format messages it is sent; it answers a font
// request as a text that took the change, and no other message.
class CFormatProbe : public CDrawableObj {
public:
    explicit CFormatProbe(WORD wTypeId, BOOL bAcceptsTextFormat = FALSE)
        : m_wTypeId(wTypeId), m_bAcceptsTextFormat(bAcceptsTextFormat)
    {
    }
    // A probe lives on a test's stack: it leaves the selection before it goes.
    ~CFormatProbe() override
    {
        if (s_pSelectTool != nullptr)
            s_pSelectTool->Deselect(this);
    }
    // The selection the probes of the running test may stand in.
    static inline CSelectTool* s_pSelectTool = nullptr;
    WORD GetTypeId() const override { return m_wTypeId; }
    BOOL AcceptsTextFormat() override { return m_bAcceptsTextFormat; }
    BOOL PreFilterMessage(OBJECTMSG*) override { return FALSE; }
    LONG OnObjectMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        if (nMessage < kMsgFormatFirst || nMessage > kMsgFormatLast)
            return 0;
        SentMessage sent{nMessage, wParam, lParam, CFontInfo()};
        if (nMessage == kMsgFontRequest && wParam != 0)
            sent.font = *reinterpret_cast<const CFontInfo*>(wParam);
        arrSent.push_back(sent);
        return nMessage == kMsgFontRequest ? 1 : 0;
    }
    std::vector<SentMessage> arrSent;

private:
    WORD m_wTypeId;
    BOOL m_bAcceptsTextFormat;
};

// A page container whose text being edited is one paragraph: 2061 reads it, 2062 applies the
// masked attributes of the record.
class CParagraphContainer : public CRichTextObj {
public:
    LONG OnObjectMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        if (nMessage == kMsgGetParagraphFormat) {
            reinterpret_cast<CParaInfo*>(wParam)->CopyFrom(para);
            return 1;
        }
        if (nMessage == kMsgParagraphDialog) {
            const auto* pChange = reinterpret_cast<const CParaInfo*>(wParam);
            arrMasks.push_back(pChange->GetMask());
            para.ApplyAttributes(*pChange, pChange->GetMask());
            return 1;
        }
        return CRichTextObj::OnObjectMessage(nMessage, wParam, lParam);
    }
    CParaInfo para;
    std::vector<DWORD> arrMasks;
};

class FormatCommandTest : public qlview_test::JournalledPageTest {
protected:
    static constexpr UINT kFirstScaleCommand = 42030;

    void SetUp() override
    {
        JournalledPageTest::SetUp();
        SetActiveDocTextTables(m_pDoc->GetDocData());
        SetLastCharacterScaleCommand(kFirstScaleCommand);
        m_pDoc->SetModifiedFlag(FALSE);
        CFormatProbe::s_pSelectTool = m_pView->GetSelectTool();
    }
    void TearDown() override
    {
        m_pView->GetSelectTool()->DeselectAll();
        CFormatProbe::s_pSelectTool = nullptr;
        SetActiveDocTextTables(nullptr);
        JournalledPageTest::TearDown();
    }

    BOOL Command(UINT nID, int nCode = CN_COMMAND) { return m_pView->OnCmdMsg(nID, nCode, nullptr, nullptr); }
    CFormatCmdUI Update(UINT nID)
    {
        CFormatCmdUI ui(nID);
        m_pView->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui;
    }
    void Select(CDrawableObj* pObject) { m_pView->GetSelectTool()->Select(pObject); }

    // A text box on the slide holding the text, selected and open for editing.
    CTextRectObj* AddTextBox(const std::u16string& strText)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = m_pDoc;
        create.wTypeId = kTypeIdTextFrame;
        auto* pFrame = dynamic_cast<CTextRectObj*>(CreateDrawableObject(m_pDoc, &create));
        EXPECT_NE(pFrame, nullptr);
        if (pFrame == nullptr)
            return nullptr;
        pFrame->SetPageIndex(0);
        pFrame->SetBounds(1000, 1000, 8000, 2500);
        EXPECT_TRUE(Slides()->InsertObject(pFrame));
        CTextEditObj* pText = pFrame->GetInnerText();
        // The text takes the fonts and colour of the new text's own mark, as typing would.
        TEXTINSERTATTR attr;
        attr.nLatinFont = pText->GetLatinFontList()->GetValueAt(0);
        attr.nAsianFont = pText->GetAsianFontList()->GetValueAt(0);
        attr.nColor = pText->GetColorList().GetValueAt(0);
        const int nRow =
            pText->InsertWithAttributes(0, pText->GetLength() - 1, strText.data(), static_cast<int>(strText.size()), attr);
        pText->Relayout(nRow < 0 ? 0 : nRow);
        return pFrame;
    }
};

} // namespace qlview_format_test
