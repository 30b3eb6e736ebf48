// The host's number formats kept through the bullets sheet, whose formats name the levels'
// numbers "%1".."%9" where the host's hold the code units 1..9.

#include "dialoglib/BulletExportRecords.h"

CString KeepHostListFormat(const CString& strHost, const CString& strReturned, int nLast)
{
    return ListCodesToFormat(strHost, nLast) == ListCodesToFormat(strReturned, nLast) ? strHost : strReturned;
}

void KeepHostLevelFormat(const LISTLEVEL& host, LISTLEVEL& returned)
{
    returned.strFormat = KeepHostListFormat(host.strFormat, returned.strFormat, 1);
}

void KeepHostListFormats(const LISTSTYLE& host, LISTSTYLE& returned)
{
    for (int i = 0; i < kListLevelCount; ++i)
        returned.arrLevels[i].strFormat =
            KeepHostListFormat(host.arrLevels[i].strFormat, returned.arrLevels[i].strFormat, kListLevelCount);
}
