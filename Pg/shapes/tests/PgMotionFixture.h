/*
 * Sets up a board for motion tests, with helpers that build elements through their creation
 * parameters and turn them into record bytes and back. The constructor registers the classes and
 * installs a motion site and a motion list for the whole program, and the destructor takes them
 * out again, so one test's motions cannot reach the next. Tests choose the view's selection by
 * writing to the site's list and read back the commands and redraws it has counted. RecordOf and
 * Reload form a pair: bytes from the first can be changed before the second loads them.
 */
#pragma once
// A board with circles, points on circles and lines, constants, variable points and the
// motion kinds: motion buttons, show/hide buttons, series and tracks; a motion site that keeps
// the view's selection as a list, and a sheet that answers OK.

#include <gtest/gtest.h>

#include <vector>

#include "Pg/shapes/MotionList.h"
#include "Pg/shapes/PgHideShowButtonIF.h"
#include "Pg/shapes/PgMotionButtonIF.h"
#include "Pg/shapes/PgMotionButtonSeriesIF.h"
#include "Pg/PgAniBtnSheet.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "Pg/shapes/PgTrackIF.h"
#include "Pg/shapes/PgVarConstIF.h"
#include "Pg/shapes/PgVarPointIF.h"
#include "Pg/tests/PgCircleFixture.h"
#include "framework/EasyFile.h"
#include "platform/base/MemFile.h"

namespace pgtest {

// Plays the part of the view for the motion code: the selection is what a test assigns, and
// commands and redraw requests are recorded instead of carried out.
class CListMotionSite : public CPgMotionSite {
public:
    BOOL HasActiveView() override { return TRUE; }
    void GetSelectedElements(std::vector<CPgBase*>* pElements) override { *pElements = m_arrSelected; }
    void InvalidateActiveView() override { ++m_nInvalidations; }
    void SendViewCommand(UINT nCommand) override { m_arrCommands.push_back(nCommand); }
    void DeselectAllInView() override { m_arrSelected.clear(); }
    std::vector<CPgBase*> m_arrSelected;
    std::vector<UINT> m_arrCommands;
    int m_nInvalidations = 0;
};

class PgMotionBoard : public PgCircleBoard {
protected:
    PgMotionBoard()
    {
        RegisterImplClasses(m_registry, {RUNTIME_CLASS(CPgPtOnLineIF), RUNTIME_CLASS(CPgVarConstIF), RUNTIME_CLASS(CPgVarPointIF),
                                         RUNTIME_CLASS(CPgMotionButtonIF), RUNTIME_CLASS(CPgHideShowButtonIF),
                                         RUNTIME_CLASS(CPgMotionButtonSeriesIF), RUNTIME_CLASS(CPgTrackIF)});
        SetPgMotionSite(&m_site);
        SetMotionList(&m_list);
    }
    ~PgMotionBoard() override
    {
        // The motions go first, while the list is still installed and the board still exists; the
        // base class takes the board down after this body. The sheet is reset too, since a test
        // may have installed its own.
        m_list.RemoveAll();
        SetMotionList(nullptr);
        SetPgMotionSite(nullptr);
        SetPgAniBtnSheet(nullptr);
    }

    CPgBase* Circle(POINT c, int r) { return AddFreeCircle(c, r)->GetHandle(); }
    CPgBase* OnCircle(CPgBase* pCircle, POINT ptClick)
    {
        PgCreateParams params;
        params.nOption = 0;
        params.ptClick = ptClick;
        return Build(CPgPtOnCircleIF::kTypeId, {pCircle}, params);
    }
    CPgBase* OnLine(CPgBase* pA, CPgBase* pB, POINT ptClick)
    {
        PgCreateParams params;
        params.nOption = 1;
        params.ptClick = ptClick;
        return Build(CPgPtOnLineIF::kTypeId, {pA, pB}, params);
    }
    // The constant's settings are taken by value and passed on by address, so the pointer in the
    // parameters is good just until this call returns.
    CPgBase* Constant(double dValue, PgConstParams constParams)
    {
        PgCreateParams params;
        params.dValue = dValue;
        params.pExtra = &constParams;
        return Build(CPgVarConstIF::kTypeId, {}, params);
    }
    CPgBase* MotionButton(CPgBase* pElement, CPgBase* pTarget = nullptr)
    {
        PgCreateParams params;
        params.pTransformParents = pElement;
        // The target travels in the field meant for a variable value, and the cast changes the
        // pointer's type alone. The moved element goes in the transform field, and the list of
        // parents stays empty.
        params.pVarValue = reinterpret_cast<CPgVarVal*>(pTarget);
        return Build(CPgMotionButtonIF::kTypeId, {}, params);
    }
    CPgBase* Buttons(WORD wClass, std::initializer_list<CPgBase*> elements) { return Build(wClass, elements); }
    CPgBase* Track(CPgBase* pDriver, CPgBase* pTraced, int nSamples)
    {
        PgCreateParams params;
        // The number of samples is passed in the general option field.
        params.nOption = nSamples;
        return Build(CPgTrackIF::kTypeId, {pDriver, pTraced}, params);
    }
    static std::vector<BYTE> RecordOf(CPgBase* pHandle)
    {
        CMemFile file;
        CEasyFile stream(&file);
        // EXPECT and not ASSERT, because a fatal assertion can be used only in a function that
        // returns void.
        EXPECT_TRUE(pHandle->SaveToStream(&stream));
        std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
        file.SeekToBegin();
        if (!bytes.empty())
            file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }
    // A new handle of the class read from the bytes and listed on the board; null when the
    // load failed with the system's archive error.
    CPgBase* Reload(WORD wClass, const std::vector<BYTE>& bytes)
    {
        CMemFile file;
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.SeekToBegin();
        CEasyFile stream(&file);
        CPgBase* pHandle = CreatePgObject(wClass, 0, &m_doc.Doc(), m_pBoard);
        // A record cut short can throw the archive error, while a refused one returns FALSE. On
        // both paths the handle is not yet on the board and has to be destroyed here.
        try {
            if (!pHandle->LoadFromStream(&stream)) {
                DestroyDrawableObject(pHandle);
                return nullptr;
            }
        } catch (CArchiveException* pError) {
            pError->Delete();
            DestroyDrawableObject(pHandle);
            return nullptr;
        }
        // Listed before its parents are resolved, so that the element already belongs to the board
        // when its stored ids are looked up.
        m_pBoard->AppendElement(pHandle);
        (void)pHandle->ResolveParents();
        return pHandle;
    }

    CListMotionSite m_site;
    // Declared after the site and therefore destroyed before it.
    MotionList m_list;
};

} // namespace pgtest
