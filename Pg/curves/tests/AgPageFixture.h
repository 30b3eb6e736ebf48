#pragma once
// A board with the analytic curve kinds, on the first slide, with a fresh headless host; a
// page is made a child of a plain host dialog, and the preview's board renderer is replaced by
// one that notes what each paint found in the board's lists.

#include <functional>
#include <memory>

#include "Pg/curves/AgCurvePage.h"
#include "Pg/curves/tests/PgAgCurveFixture.h"
#include "Pg/tests/PgSheetFixture.h"
#include "platform/gdi/DC.h"

namespace pgtest {

class AgPageTest : public PgSheetFixture<PgAgCurveBoard> {
protected:
    void SetUp() override
    {
        PgSheetFixture<PgAgCurveBoard>::SetUp();
        m_pfnSavedRenderer = GetAgBoardImageRenderer();
        s_fnOnRender = nullptr;
        SetAgBoardImageRenderer(&AgPageTest::NoteRender);
    }
    void TearDown() override
    {
        SetAgBoardImageRenderer(m_pfnSavedRenderer);
        s_fnOnRender = nullptr;
        m_pHost.reset();
        PgSheetFixture<PgAgCurveBoard>::TearDown();
    }
    // Makes the page a child of a fresh visible host dialog.
    void Show(CAgCurvePage& page, UINT nTemplateId)
    {
        static const CDialogTemplate t(u"host", 300, 230, DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE);
        m_pHost = std::make_unique<CDialog>(&t);
        ASSERT_TRUE(m_pHost->CreateIndirect(&t, nullptr));
        ASSERT_TRUE(page.Create(nTemplateId, m_pHost.get()));
        page.ShowWindow(SW_SHOW);
    }
    // One paint of the preview into a memory DC.
    static void Paint(CAgCurvePage& page)
    {
        CDC dc;
        CBitmap bitmap;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr) && bitmap.CreateBitmap(640, 480, 1, 32, nullptr));
        CGdiObject* pOld = dc.SelectObject(&bitmap);
        page.DrawPreview(&dc);
        dc.SelectObject(pOld);
    }
    static void NoteRender(CPgCollect* pBoard, CDC* /*pDC*/, int /*x*/, int /*y*/, int /*cx*/, int /*cy*/)
    {
        ++s_nRenders;
        if (s_fnOnRender)
            s_fnOnRender(pBoard);
    }

    static inline int s_nRenders = 0;
    static inline std::function<void(CPgCollect*)> s_fnOnRender;
    AgBoardImageRenderer m_pfnSavedRenderer = nullptr;
    std::unique_ptr<CDialog> m_pHost;
};

} // namespace pgtest
