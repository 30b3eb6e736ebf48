/*
 * Starts GStreamer at most once per process, remembering a failure as well as a success, and
 * writes whole buffers to a descriptor.
 */
#include "platform/media/GstSupport.h"

#include <gst/gst.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace lumora::media {

BOOL EnsureGstreamer()
{
    static const bool bStarted = [] {
        GError* pError = nullptr;
        if (gst_init_check(nullptr, nullptr, &pError))
            return true;
        std::fprintf(stderr, "media: %s\n", pError && pError->message ? pError->message : "GStreamer did not start");
        if (pError)
            g_error_free(pError);
        return false;
    }();
    return bStarted ? TRUE : FALSE;
}

BOOL WriteAll(int fd, const BYTE* pData, size_t nSize)
{
    while (nSize > 0) {
        const ssize_t n = ::write(fd, pData, nSize);
        // An interrupted call is simply repeated. After a short write, say 3 of 10 bytes, the loop
        // goes on with the other 7.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return FALSE;
        pData += n;
        nSize -= static_cast<size_t>(n);
    }
    return TRUE;
}

} // namespace lumora::media
