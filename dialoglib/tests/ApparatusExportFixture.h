#pragma once
// What the apparatus exports' tests share: the library loaded by name, an export called over a
// record, the sheet's pages as the export added them, and the host records the pages bind to.

#include <vector>

#include "dialoglib/tests/AttribSheetScript.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"
#include "graphics/QLArrow.h"

namespace apparatus_export_test {

using namespace attrib_sheet_script;

class ApparatusExportTest : public OrvaneHeadlessTest {
protected:
    template <typename Record>
    int Call(const char* pszExport, Record* pRecord) const
    {
        auto pfn = Export<int (*)(Record*)>(pszExport);
        EXPECT_NE(pfn, nullptr) << pszExport;
        return pfn != nullptr ? pfn(pRecord) : -1;
    }
    // The captions of the pages in the order they were added, read as the sheet opens.
    void QueueCaptions(std::vector<CString>& arrCaptions)
    {
        Host().QueueStep([&arrCaptions] {
            CAttribSheetDlg* pSheet = ActiveSheet();
            ASSERT_NE(pSheet, nullptr);
            for (int n = 0; n < pSheet->GetPageCount(); ++n)
                arrCaptions.push_back(pSheet->GetPageEntry(n).strCaption);
        });
    }
    // The export's pages, cancelled.
    template <typename Record>
    std::vector<CString> CaptionsOf(const char* pszExport, Record record)
    {
        std::vector<CString> arrCaptions;
        QueueCaptions(arrCaptions);
        QueueButton(IDCANCEL);
        EXPECT_EQ(Call(pszExport, &record), 0) << pszExport;
        return arrCaptions;
    }
    // A page's control, on the page of that tree text.
    static HWND ControlOnPage(LPCWSTR pszPage, int nID)
    {
        CAttribSheetDlg* pSheet = ActiveSheet();
        if (pSheet == nullptr || !ChoosePage(pSheet->GetTree(), pszPage))
            return nullptr;
        return FindControl(pSheet->m_hWnd, nID);
    }

    LineAttr m_lines[5]{};
    SFillStyle m_fills[5]{};
    SFillBorder m_border{};
    QLArrow m_arrows[2]{};
    int m_nRotation = 1500;
    int m_arrSwitches[5] = {1, 0, 1, 0, 1};
};

using Captions = std::vector<CString>;

} // namespace apparatus_export_test
