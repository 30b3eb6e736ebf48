#pragma once
// A board whose coordinate system has a unit length of 403 pixels (one document unit is one
// pixel), with the analytic curve kinds registered, and helpers that make curves from their
// creation blocks and pass them through their records.

#include <vector>

#include "Pg/curves/PgAgCrossDotIF.h"
#include "Pg/curves/PgAgGeneralIF.h"
#include "Pg/curves/PgAgHyperbolaIF.h"
#include "Pg/curves/PgAgMultiLineIF.h"
#include "Pg/curves/PgAgParabolaIF.h"
#include "Pg/curves/PgAgParamEquationIF.h"
#include "Pg/curves/PgAgPolarIF.h"
#include "Pg/curves/PgAgPowerLogIF.h"
#include "Pg/curves/PgAgTrigonometricIF.h"
#include "Pg/tests/PgCircleFixture.h"
#include "framework/EasyFile.h"
#include "platform/base/MemFile.h"

namespace pgtest {

class PgAgCurveBoard : public PgCircleBoard {
protected:
    PgAgCurveBoard()
    {
        RegisterImplClasses(m_registry, {RUNTIME_CLASS(CPgAgIFBase), RUNTIME_CLASS(CPgAgGeneralIF),
                                         RUNTIME_CLASS(CPgAgParabolaIF), RUNTIME_CLASS(CPgAgHyperbolaIF),
                                         RUNTIME_CLASS(CPgAgTrigonometricIF), RUNTIME_CLASS(CPgAgPowerLogIF),
                                         RUNTIME_CLASS(CPgAgPolarIF), RUNTIME_CLASS(CPgAgParamEquationIF),
                                         RUNTIME_CLASS(CPgAgMultiLineIF), RUNTIME_CLASS(CPgAgCrossDotIF)});
        m_pBoard->SetShown(TRUE);
        m_pBoard->UpdateMapping();
    }

    // A curve of the class made from its creation block and listed on the board.
    template <typename Curve>
    Curve* AddCurve(const void* pBlock, LONG nClassWord = 0)
    {
        PgCreateParams params;
        params.wImplClass = Curve::kTypeId;
        params.pExtra = const_cast<void*>(pBlock);
        params.nClassWord = nClassWord;
        CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), m_pBoard);
        if (pHandle == nullptr)
            return nullptr;
        m_pBoard->AppendElement(pHandle);
        return ImplOf<Curve>(pHandle);
    }
    CPgAgGeneralIF* AddGeneral(const char16_t* pszFormula, double dStart, double dEnd, LONG nOrientation = 0)
    {
        AgGeneralParam block;
        block.nOrientation = nOrientation;
        block.range.dStart = dStart;
        block.range.dEnd = dEnd;
        block.pszFormula = pszFormula;
        return AddCurve<CPgAgGeneralIF>(&block);
    }
    // The document point of an axis point.
    POINT DocOf(double x, double y) const { return m_pBoard->AxisToDocumentRotated(DPOINT{x, y}); }
    // Strokes of the path: its type-0 points.
    static int StrokesOf(const CPgInterface* pCurve)
    {
        int n = 0;
        for (int i = 0; i < pCurve->GetPathCount(); ++i)
            n += pCurve->GetPathTypes()[i] == kPgPathMoveTo ? 1 : 0;
        return n;
    }
    static std::vector<BYTE> StreamOf(CPgInterface* pImpl)
    {
        CMemFile file;
        CEasyFile stream(&file);
        EXPECT_TRUE(pImpl->SaveToStream(&stream));
        std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }
    // A new element of the class read from the bytes and listed on the board; null when the
    // read failed or threw.
    CPgBase* Reload(WORD wClass, const std::vector<BYTE>& bytes)
    {
        CPgBase* pLoaded = CreatePgObject(wClass, 0, &m_doc.Doc(), m_pBoard);
        CMemFile file;
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.SeekToBegin();
        CEasyFile stream(&file);
        BOOL bRead = FALSE;
        if (ThrowsException([&] { bRead = pLoaded->GetImpl()->LoadFromStream(&stream); }) || !bRead) {
            DestroyDrawableObject(pLoaded);
            return nullptr;
        }
        m_pBoard->AppendElement(pLoaded);
        return pLoaded;
    }
};

} // namespace pgtest
