#pragma once
// The pages that choose one of the board's vectors: alone, or with a scale ratio.

#include "dialoglib/DlgVar.h"
#include "platform/ui/PropertySheet.h"

class CDlgSelVector : public CPropertyPage {
public:
    static constexpr UINT IDD = 1581;
    CDlgSelVector(void* pBoard, void* hCurrentVector) : CDlgSelVector(IDD, pBoard, hCurrentVector) {}

    // Null when the board has no vector.
    void* GetVector() const { return m_hVector; }

protected:
    CDlgSelVector(UINT nIDTemplate, void* pBoard, void* hCurrentVector)
        : CPropertyPage(nIDTemplate), m_pBoard(pBoard), m_hVector(hCurrentVector)
    {
    }
    BOOL OnInitDialog() override;
    void OnVectorChosen();
    DECLARE_MESSAGE_MAP()

    void* m_pBoard = nullptr;

private:
    void* m_hVector = nullptr;
};

class CDlgSelVarVector : public CDlgSelVector {
public:
    static constexpr UINT IDD = 1583;
    CDlgSelVarVector(void* pBoard, const PGVARPARAM& ratio, void* hCurrentVector)
        : CDlgSelVector(IDD, pBoard, hCurrentVector), m_ratio(ratio)
    {
    }

    PGVARPARAM GetRatio() const { return m_var.GetPlainResult(); }

protected:
    BOOL OnInitDialog() override;

private:
    PGVARPARAM m_ratio;
    CDlgVar m_var;
};
