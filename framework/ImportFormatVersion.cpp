/*
 * Keeps one program-wide number in a function-local static, which holds -1 from the start, and
 * lets both functions reach it by reference.
 */
#include "framework/ImportFormatVersion.h"

namespace import_format_version {

int& Current()
{
    static int s_nVersion = -1;
    return s_nVersion;
}

} // namespace import_format_version

int GetImportFormatVersion()
{
    return import_format_version::Current();
}

int SetImportFormatVersion(int nVersion)
{
    const int nPrevious = import_format_version::Current();
    import_format_version::Current() = nVersion;
    return nPrevious;
}
