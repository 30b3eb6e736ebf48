#pragma once
// The text insertion commands' tests: an editing view on one slide with the view's command
// families installed, text boxes being edited and dialogs that answer as a test set.

#include <gtest/gtest.h>

#include <string>

#include "app/UiLanguage.h"
#include "framework/ObjCreate.h"
#include "text/TextEditObj.h"
#include "text/TextRectObj.h"
#include "view/QLView.h"
#include "view/QLViewTextInsert.h"
#include "view/tests/QLViewFormatFixture.h"

namespace qlview_text_insert_test {

using qlview_format_test::CFormatProbe;

// A picture (type 9002) takes no text formats.
constexpr WORD kTypePicture = 9002;

// The hyperlink and number dialogs answer with what a test set.
class CAnsweringDialogs : public CTextInsertDialogs {
public:
    BOOL AskNumberText(CQLView*, CString* pstrText) override
    {
        *pstrText = strNumber;
        return bNumberOk;
    }
    int RunHyperlinkDialog(CQLView*, HYPERLINKPARAM* pRecord) override
    {
        strShownAddress = pRecord->strTarget;
        bShownWholeObject = pRecord->nDisplayLocked;
        pRecord->strDisplay = answer.strDisplay;
        pRecord->strTarget = answer.strTarget;
        pRecord->nKind = answer.nKind;
        pRecord->nWhenToEdit = answer.nWhenToEdit;
        pRecord->nRemove = answer.nRemove;
        return nResult;
    }
    CString strNumber;
    BOOL bNumberOk = TRUE;
    HYPERLINKPARAM answer;
    int nResult = 1;
    CString strShownAddress;
    BOOL bShownWholeObject = FALSE;
};

class TextInsertTest : public qlview_format_test::FormatCommandTest {
protected:
    void SetUp() override
    {
        FormatCommandTest::SetUp();
        InstallViewCommandFamilyHandlers();
        SetTextInsertDialogs(&m_dialogs);
        LoadUiLanguageLibraries(kProgramLanguageId);
    }
    void TearDown() override
    {
        if (m_pOpen != nullptr)
            ActivateObject(m_pOpen, m_pView, FALSE);
        SetTextInsertDialogs(nullptr);
        RemoveViewCommandFamilyHandlers();
        LoadUiLanguageLibraries(kProgramLanguageId);
        FormatCommandTest::TearDown();
    }
    // A text box holding the text, selected and being edited with the caret at nCaret and
    // nSelected characters selected from there.
    CTextEditObj* EditTextBox(const std::u16string& strText, int nCaret, int nSelected = 0)
    {
        m_pBox = AddTextBox(strText);
        if (m_pBox == nullptr)
            return nullptr;
        Select(m_pBox);
        ActivateObject(m_pBox, m_pView, TRUE);
        m_pOpen = m_pBox;
        CTextEditObj* pText = m_pBox->GetInnerText();
        pText->MoveCaretTo(nCaret, FALSE, 0);
        if (nSelected > 0)
            pText->ExtendSelectionTo(nCaret + nSelected, FALSE, 0);
        return pText;
    }
    static std::u16string Chars(CTextEditObj* pText)
    {
        std::u16string str;
        for (int i = 0; i + 1 < pText->GetLength(); ++i)
            str.push_back(pText->GetCharAt(i));
        return str;
    }

    CAnsweringDialogs m_dialogs;
    CTextRectObj* m_pBox = nullptr;
    CTextRectObj* m_pOpen = nullptr;
};

} // namespace qlview_text_insert_test
