/*
 * Moves a single object between an archive and memory, with the tag word deciding which class is
 * created on the way in. Both readers share one routine and differ just in the callable that loads
 * the body, so a change of the format must touch that routine and WriteObject together.
 */
#include "framework/ObjectStream.h"

#include <memory>

#include "framework/ModuleObjectMap.h"
#include "framework/ObjectEx.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"

namespace object_stream {

template <typename LoadBody>
CObjectEx* ReadTaggedObject(CArchive& ar, LoadBody loadBody)
{
    if (!ar.IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly, ar.m_strFileName);
    DWORD dwTag = 0;
    ar >> dwTag;
    std::unique_ptr<CObjectEx> pObject(CreateObjectByTypeId(TypeIdOfTag(dwTag)));
    if (!pObject)
        return nullptr;
    pObject->SetVersion(VersionOfTag(dwTag));
    // The second word is read just to step over it; otherwise the body would start four bytes
    // early. Tag 0x80030012 gives type id 0x12 and version 0x8003, and so has one.
    if ((dwTag & kTagExtendedBit) != 0) {
        DWORD dwVersionWord = 0;
        ar >> dwVersionWord;
    }
    if (!loadBody(*pObject))
        return nullptr;
    return pObject.release();
}

} // namespace object_stream

CObjectEx* ReadObject(CArchive& ar)
{
    return object_stream::ReadTaggedObject(ar, [&ar](CObjectEx& object) { return object.Load(ar); });
}

CObjectEx* ReadObjectWithContext(CArchive& ar, void* pContext)
{
    return object_stream::ReadTaggedObject(
        ar, [&ar, pContext](CObjectEx& object) { return object.LoadWithContext(ar, pContext); });
}

BOOL WriteObject(CArchive& ar, CObjectEx* pObject)
{
    if (pObject == nullptr)
        return FALSE;
    const DWORD dwTag = pObject->GetTypeTag();
    if (ar.IsLoading())
        AfxThrowArchiveException(CArchiveException::readOnly, ar.m_strFileName);
    ar << dwTag;
    if ((pObject->GetVersion() & kVersionExtendedBit) != 0)
        ar << pObject->GetVersionDword();
    return pObject->Save(ar);
}
