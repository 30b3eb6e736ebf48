/*
 * Keeps one nesting count per thread, raised and lowered by scope objects, so exceptions unwind it
 * correctly.
 */
#include "framework/ObjectNesting.h"

#include "framework/DocLoadBudget.h"
#include "platform/base/Exception.h"

namespace object_nesting {

thread_local int g_nDepth = 0;

} // namespace object_nesting

CObjectNestingScope::CObjectNestingScope()
{
    // Tested before counting: a constructor that throws gets no destructor call, so a raised count
    // would stay. With 200 levels open, the next one throws.
    if (object_nesting::g_nDepth >= kMostObjectNesting) {
        MarkDocumentLoadDamaged();
        AfxThrowArchiveException(CArchiveException::badSchema);
    }
    ++object_nesting::g_nDepth;
}

CObjectNestingScope::~CObjectNestingScope()
{
    --object_nesting::g_nDepth;
}

// Negative levels count as 0, and the adjusted number is kept so the destructor takes off exactly
// what was added. A base of 150 leaves room for 50 more levels.
CObjectNestingBase::CObjectNestingBase(int nLevels) : m_nLevels(nLevels > 0 ? nLevels : 0)
{
    object_nesting::g_nDepth += m_nLevels;
}

CObjectNestingBase::~CObjectNestingBase()
{
    object_nesting::g_nDepth -= m_nLevels;
}
