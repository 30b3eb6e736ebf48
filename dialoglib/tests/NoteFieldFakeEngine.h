/*
 * Answers the dialogs' engine calls out of one global document and writes down what they ask for.
 * The table's entries are plain function pointers without captures, which is why the document has
 * to be global. The fixture loads the library, empties the document and binds the table; a test
 * then adds bookmarks or a selection, runs an export and reads the records. At the end an empty
 * table is bound before the library is freed, so no later call can reach these entries.
 */
#pragma once
// A host engine's document for the password and field dialogs: bookmark fields with their
// codes and places, a selection, and a record of every call the dialogs make. Handed to the
// library as its engine table; one document at a time.

#include <algorithm>
#include <string>
#include <vector>

#include "dialoglib/KrvEngine.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "platform/base/String.h"

namespace note_field_fake {

struct Bookmark {
    int nFieldId;
    std::u16string strName;
    int nStart;
    int nLength;
};

struct Document {
    std::vector<Bookmark> arrBookmarks;
    std::u16string strSelection;  // empty: nothing selected
    // What the dialogs did.
    std::vector<std::u16string> arrInserted;
    std::vector<int> arrRemoved;
    std::vector<std::string> arrPasswords;
    // -1 stands for not called, since 0 is a valid position.
    int nMovedTo = -1, nSelectedTo = -1;
};

inline Document g_document;
// Its address alone matters, as a handle that can be told from others; the value is not read.
inline int g_nDocumentTag = 0;
inline void* DocumentHandle() { return &g_nDocumentTag; }

// Cuts the text to fit and terminates it: "summary" with a capacity of 4 becomes "sum". nCapacity
// must be at least 1, because 0 would turn into a huge size_t and lift the limit.
inline void Copy(const std::u16string& str, WCHAR* pBuffer, int nCapacity)
{
    const size_t n = std::min(str.size(), static_cast<size_t>(nCapacity - 1));
    std::copy_n(str.data(), n, pBuffer);
    pBuffer[n] = 0;
}

// The pointer leads into arrBookmarks and holds until that vector changes. With duplicate ids the
// first one wins.
inline const Bookmark* Find(int nFieldId)
{
    for (const Bookmark& b : g_document.arrBookmarks)
        if (b.nFieldId == nFieldId)
            return &b;
    return nullptr;
}

// The engine's entries over g_document; a handle other than DocumentHandle() fails every call.
inline KrvEngineInterface Engine()
{
    KrvEngineInterface e{};
    e.pfnGetBookmarks = [](void* pDoc, int* pIds, int nCapacity, int* pnCount) {
        if (pDoc != DocumentHandle())
            return 0;
        // Counts the ids written, not the bookmarks there are: three bookmarks with room for two
        // give 2.
        int n = 0;
        for (const Bookmark& b : g_document.arrBookmarks)
            if (n < nCapacity)
                pIds[n++] = b.nFieldId;
        *pnCount = n;
        return 1;
    };
    e.pfnGetFieldCode = [](void* pDoc, int nFieldId, WCHAR* pszCode) {
        const Bookmark* p = pDoc == DocumentHandle() ? Find(nFieldId) : nullptr;
        if (p != nullptr)
            Copy(u"BOOKMARK " + p->strName, pszCode, kKrvFieldCodeChars);
        return p != nullptr ? 1 : 0;
    };
    // Takes apart what pfnGetFieldCode builds: "BOOKMARK summary" with the keyword "BOOKMARK"
    // gives "summary". The space added to the keyword keeps it from matching the start of a longer
    // word.
    e.pfnGetFieldCodeParam = [](const WCHAR* pszCode, const WCHAR* pszKeyword, WCHAR* pszParam) {
        const std::u16string strCode(pszCode), strKey = std::u16string(pszKeyword) + u" ";
        if (strCode.rfind(strKey, 0) != 0)
            return 0;
        Copy(strCode.substr(strKey.size()), pszParam, kKrvFieldCodeChars);
        return 1;
    };
    e.pfnGetFieldPosInText = [](void* pDoc, int nFieldId, int* pnStart, int* pnLength) {
        const Bookmark* p = pDoc == DocumentHandle() ? Find(nFieldId) : nullptr;
        if (p == nullptr)
            return 0;
        *pnStart = p->nStart;
        // The length is optional: callers may pass null when they need just the start.
        if (pnLength != nullptr)
            *pnLength = p->nLength;
        return 1;
    };
    // This and the next three entries answer 1 whatever they are given; the comma expression makes
    // the record first and then yields the 1.
    e.pfnMoveTo = [](void*, int nPosition, int) { return (g_document.nMovedTo = nPosition), 1; };
    e.pfnSelectTo = [](void*, int nPosition, int) { return (g_document.nSelectedTo = nPosition), 1; };
    e.pfnRemoveField = [](void*, int nFieldId) { return g_document.arrRemoved.push_back(nFieldId), 1; };
    e.pfnInsertField = [](void*, const WCHAR* pszCode, int) { return g_document.arrInserted.push_back(pszCode), 1; };
    // The selection starts at 10 and ends after its text, so four characters give 10 and 14. With
    // no selection both are 10 and the answer is 0.
    e.pfnGetTextSelPosition = [](void*, int* pnFirst, int* pnSecond) {
        *pnFirst = 10;
        *pnSecond = 10 + static_cast<int>(g_document.strSelection.size());
        return g_document.strSelection.empty() ? 0 : 1;
    };
    // Ignores the range asked for and gives the whole selection, cut to the buffer.
    e.pfnGetRichTextEx = [](void*, int, int, WCHAR* pszText, int nCapacity) {
        Copy(g_document.strSelection, pszText, nCapacity);
        return 1;
    };
    e.pfnSetDocumentPassword = [](void* pDoc, const char* pszPassword) {
        if (pDoc != DocumentHandle())
            return 0;
        g_document.arrPasswords.push_back(pszPassword);
        return 1;
    };
    return e;
}

// The library loaded with the fake engine over a fresh document; unbound again afterwards.
class CFakeEngineTest : public OrvaneHeadlessTest {
protected:
    void SetUp() override
    {
        OrvaneHeadlessTest::SetUp();
        // Done before the test body runs, so nothing recorded by an earlier test is counted.
        g_document = {};
        const KrvEngineInterface engine = Engine();
        ASSERT_EQ(SetEngine(&engine), 1);
    }
    void TearDown() override
    {
        // If the library failed to load there is no export to call. The unbinding has to come
        // before the base frees the library.
        if (m_hOrvane != nullptr) {
            const KrvEngineInterface none{};
            (void)SetEngine(&none);
        }
        OrvaneHeadlessTest::TearDown();
    }
    int SetEngine(const KrvEngineInterface* pEngine) const
    {
        return Export<SETENGINEINTERFACE>("KRVDLGSetEngineInterface")(pEngine);
    }
};

} // namespace note_field_fake
