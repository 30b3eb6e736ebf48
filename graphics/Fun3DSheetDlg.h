#pragma once
// The property sheet of one function of a 3-D graph: four pages, z = f(x, y), y = f(x, z),
// x = f(y, z) and the parametric form. OK closes it only when the active page's function is
// ready; the caller then copies the function of that page.

#include <memory>

#include "platform/ui/PropertySheet.h"

class CCoordinate3D;

constexpr int kFun3DPageCount = 4;
constexpr int kFun3DParametricPage = 3;

// What the sheet needs of each of its pages.
class IFun3DFunctionPage {
public:
    virtual ~IFun3DFunctionPage() = default;
    virtual CPropertyPage* GetPropertyPage() = 0;
    virtual void SetCoordinateSystem(CCoordinate3D* pCoordinates) = 0;
    // Two flags, four on the parametric page.
    virtual int GetReadyFlagCount() const = 0;
    virtual BOOL IsReadyFlagSet(int nFlag) const = 0;
    // Nonzero when the expressions are accepted; the page reports any problem itself.
    virtual BOOL CheckFunction() = 0;
};

// A page that holds a function record of type TRecord for the sheet to copy out.
template <class TRecord>
class IFun3DFunctionSource {
public:
    virtual ~IFun3DFunctionSource() = default;
    virtual const TRecord& GetFunction() const = 0;
};

// Makes page nPage (0..3) of the sheet. The 3-D graphs install the factory of their four pages
// (CPageFunXY2ZDlg, CPageFunXZ2YDlg, CPageFunYZ2XDlg, CPageFunUV2XYZDlg) at start-up; a test may
// install its own.
using Fun3DPageFactory = std::unique_ptr<IFun3DFunctionPage> (*)(int nPage);
void SetFun3DPageFactory(Fun3DPageFactory pfnFactory);

class CFun3DSheetDlg : public CPropertySheet {
public:
    CFun3DSheetDlg(LPCWSTR pszCaption, CWnd* pParent, UINT nStartPage);
    ~CFun3DSheetDlg() override;

    void SetCoordinateSystem(CCoordinate3D* pCoordinates);
    // The function of the page that was active on OK; nothing is copied for another index.
    template <class TRecord>
    void GetResult(TRecord& record) const
    {
        if (m_nResultPage < 0 || m_nResultPage >= kFun3DPageCount || !m_arrPages[m_nResultPage])
            return;
        if (auto* pSource = dynamic_cast<const IFun3DFunctionSource<TRecord>*>(m_arrPages[m_nResultPage].get()))
            record = pSource->GetFunction();
    }
    int GetResultPage() const { return m_nResultPage; }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL IsActiveFunctionReady();

    std::unique_ptr<IFun3DFunctionPage> m_arrPages[kFun3DPageCount];
    // -1 until OK was pressed.
    int m_nResultPage = -1;
};
