#pragma once
// The design gallery's template previews: the picture of a template's preview block drawn into
// a rectangle and framed in black. Pictures are decoded once per path and size and then only
// copied, so that the gallery repaints without reading files; the cache holds one size.

#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CDC;

class CTemplatePreviewCache {
public:
    CTemplatePreviewCache();
    // Deletes every bitmap.
    ~CTemplatePreviewCache();
    CTemplatePreviewCache(const CTemplatePreviewCache&) = delete;
    CTemplatePreviewCache& operator=(const CTemplatePreviewCache&) = delete;

    // A size other than the cached one drops every entry and becomes the cached size.
    void UseSize(int nWidth, int nHeight);
    // The bitmap of the path, compared without case; null when there is none.
    HBITMAP Find(const CString& strPath) const;
    // The cache owns the bitmap from here on.
    void Add(const CString& strPath, HBITMAP hBitmap);
    // Drops every entry and forgets the size (0 x 0).
    void Clear();

    SIZE GetSize() const { return m_size; }
    int GetEntryCount() const { return static_cast<int>(m_arrEntries.size()); }
    // The preview blocks read for decoding since the start of the process.
    int GetDecodeCount() const { return m_nDecodes; }
    void CountDecode() { ++m_nDecodes; }

private:
    struct Entry {
        CString strPath;
        HBITMAP hBitmap = nullptr;   // owned
    };
    std::vector<Entry> m_arrEntries;
    SIZE m_size = {0, 0};
    int m_nDecodes = 0;
};

// The process-wide cache.
CTemplatePreviewCache* GetTemplatePreviewCache();

// Draws the preview of the document or template file stretched into rc and frames it with a
// 1-pixel black line from corner to corner. A file that cannot be opened is reported to the
// user; a file without a readable preview draws nothing and is tried again next time.
void DrawTemplatePreview(CDC* pDC, RECT rc, const WCHAR* pszPath);
