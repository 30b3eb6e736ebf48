/*
 * Exercises exceptions from throw to report: helpers raise objects that are caught by pointer,
 * error codes turn into causes, and causes turn into text that is copied to a buffer or shown in a
 * message box. A caught pointer is released with Delete in its handler, while exceptions built on
 * the stack are used directly. The box test registers a recording service first, so the report
 * becomes a stored request. The expected texts are Chinese string-table entries, so changing that
 * table changes what must be matched here.
 */
#include "platform/base/Exception.h"

#include <cerrno>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/MessageBox.h"
#include "platform/base/System.h"

namespace {

// Registers itself for as long as it lives. The destructor registers null rather than the service
// that was there before, so two of these must not overlap: the end of the inner one would leave
// the outer one unregistered.
class CExceptionTestBoxes : public IMessageBoxService
{
public:
    CExceptionTestBoxes() { LumoraSetMessageBoxService(this); }
    ~CExceptionTestBoxes() override { LumoraSetMessageBoxService(nullptr); }

    // IDNO differs from the IDOK that a suppressed report returns, so a caller can tell an
    // answered box from one that was not shown.
    int ShowMessageBox(const MessageBoxRequest& request) override
    {
        m_arrRequests.push_back(request);
        return IDNO;
    }

    std::vector<MessageBoxRequest> m_arrRequests;
};

} // namespace

TEST(Exception, ArchiveExceptionIsThrownAndCaughtByPointerWithCauseAndName)
{
    try {
        AfxThrowArchiveException(CArchiveException::endOfFile, u"deck.lum");
        FAIL() << "no exception";
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
        EXPECT_EQ(e->m_strFileName, CString(u"deck.lum"));
        // The flag tells Delete that it may free the object; an exception on the stack has it
        // clear. After Delete the pointer must not be used.
        EXPECT_TRUE(e->m_bAutoDelete);
        e->Delete();
    }
}

TEST(Exception, EveryThrowHelperIsCaughtThroughTheRoot)
{
    using Thrower = void (*)();
    // Lambdas without captures convert to plain function pointers, which lets helpers with
    // different parameters share one array.
    static const Thrower kThrowers[] = {
        [] { AfxThrowMemoryException(); },
        [] { AfxThrowNotSupportedException(); },
        [] { AfxThrowInvalidArgException(); },
        [] { AfxThrowUserException(); },
        [] { AfxThrowResourceException(); },
        [] { AfxThrowFileException(CFileException::diskFull, ENOSPC); },
        [] { AfxThrowArchiveException(CArchiveException::badClass); },
    };
    int nCaught = 0;
    for (Thrower pfn : kThrowers) {
        try {
            pfn();
        } catch (CException* e) {
            // A helper that returns without throwing is not counted, so the total falls short; a
            // type outside the CException tree would escape the loop and fail the test.
            ++nCaught;
            e->Delete();
        }
    }
    EXPECT_EQ(nCaught, static_cast<int>(_countof(kThrowers)));
}

TEST(Exception, ArchiveCausesKeepTheirStoredNumbers)
{
    // Literals pin the values, so an enumerator inserted ahead of these fails here. The end of
    // file is 3 for an archive but 14 for a file, so causes of the two classes cannot be compared
    // with each other.
    EXPECT_EQ(CArchiveException::readOnly, 2);
    EXPECT_EQ(CArchiveException::endOfFile, 3);
    EXPECT_EQ(CArchiveException::writeOnly, 4);
    EXPECT_EQ(CArchiveException::bufferFull, 8);
    EXPECT_EQ(CFileException::endOfFile, 14);
}

TEST(Exception, DeleteOnAnExceptionOutsideTheHeapLeavesItAlone)
{
    CFileException fe(CFileException::fileNotFound, ENOENT, u"a.txt");
    EXPECT_FALSE(fe.m_bAutoDelete);
    fe.Delete();
    // Reading the object after Delete is valid only because Delete left it in place.
    EXPECT_EQ(fe.m_cause, CFileException::fileNotFound);
}

TEST(Exception, ErrnoMapsToFileCauses)
{
    struct Case {
        int nErrno;
        int cause;
    };
    // EXDEV has no cause of its own here and checks the fallback, while zero means no error rather
    // than a generic one.
    static const Case kCases[] = {
        {0, CFileException::none},
        {ENOENT, CFileException::fileNotFound},
        {ENOTDIR, CFileException::badPath},
        {EACCES, CFileException::accessDenied},
        {EMFILE, CFileException::tooManyOpenFiles},
        {ENOSPC, CFileException::diskFull},
        {ESPIPE, CFileException::badSeek},
        {EIO, CFileException::hardIO},
        {EBADF, CFileException::invalidFile},
        {EXDEV, CFileException::genericException},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nErrno);
        EXPECT_EQ(CFileException::ErrnoToException(c.nErrno), c.cause);
    }
}

TEST(Exception, SystemErrorCodesMapToFileCauses)
{
    struct Case {
        DWORD dwError;
        int cause;
    };
    // The same idea for system codes: the broken pipe takes the generic fallback.
    static const Case kCases[] = {
        {ERROR_SUCCESS, CFileException::none},
        {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
        {ERROR_PATH_NOT_FOUND, CFileException::badPath},
        {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
        {ERROR_DISK_FULL, CFileException::diskFull},
        {ERROR_HANDLE_EOF, CFileException::endOfFile},
        {ERROR_BROKEN_PIPE, CFileException::genericException},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.dwError);
        EXPECT_EQ(CFileException::OsErrorToException(static_cast<LONG>(c.dwError)), c.cause);
    }
}

TEST(Exception, ThrowErrnoCarriesTheOsErrorAndThrowsNothingForZero)
{
    EXPECT_NO_THROW(CFileException::ThrowErrno(0, u"x"));
    try {
        CFileException::ThrowErrno(EACCES, u"/locked");
        FAIL() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::accessDenied);
        // EACCES goes in and ERROR_ACCESS_DENIED comes out: the exception holds the translated
        // system code, not the errno value.
        EXPECT_EQ(e->m_lOsError, static_cast<LONG>(ERROR_ACCESS_DENIED));
        EXPECT_EQ(e->m_strFileName, CString(u"/locked"));
        e->Delete();
    }
}

TEST(Exception, GetErrorMessageCutsToTheBufferAndTerminates)
{
    CArchiveException e(CArchiveException::endOfFile);
    const CString strFull = e.GetErrorText();
    // With five characters or fewer the text would fit the buffer below and nothing would be cut.
    ASSERT_GT(strFull.GetLength(), 5);

    WCHAR sz[6];
    // The fill removes stray zeros, so a terminator found later was written by the call.
    std::fill(std::begin(sz), std::end(sz), u'#');
    UINT nHelp = 99;
    EXPECT_TRUE(e.GetErrorMessage(sz, _countof(sz), &nHelp));
    // Six units hold five characters and the terminator.
    EXPECT_EQ(CString(sz), strFull.Left(5));
    EXPECT_EQ(nHelp, 0u);

    WCHAR szUser[8] = u"keep";
    // A user exception has no text: the call returns false but still empties the buffer, so the
    // old content is not mistaken for a message.
    EXPECT_FALSE(CUserException().GetErrorMessage(szUser, _countof(szUser)));
    EXPECT_EQ(szUser[0], 0);
}

TEST(Exception, ReportErrorShowsTheTextButAUserExceptionShowsNothing)
{
    CExceptionTestBoxes boxes;
    CFileException fe(CFileException::diskFull, ENOSPC, u"out.lum");
    EXPECT_EQ(fe.ReportError(MB_YESNO), IDNO);
    ASSERT_EQ(boxes.m_arrRequests.size(), 1u);
    // The mask keeps the button bits only, so an icon flag in nType would not disturb the
    // comparison.
    EXPECT_EQ(boxes.m_arrRequests[0].nType & MB_TYPEMASK, MB_YESNO);
    EXPECT_NE(boxes.m_arrRequests[0].strText.Find(u"out.lum"), -1);

    EXPECT_EQ(CUserException().ReportError(), IDOK);
    EXPECT_EQ(boxes.m_arrRequests.size(), 1u);
}

// The causes speak the program's language: their texts are string-table entries, and a cause
// out of range reads as the generic one.
TEST(Exception, FileAndArchiveCausesSayWhyInTheProgramsLanguage)
{
    struct Case {
        int nCause;
        const char16_t* pszText;
    };
    // Each text ends with the file name in parentheses, and 99 lies outside the known causes. The
    // archive exceptions below carry no name, so their texts have no such suffix.
    static const Case kFileCases[] = {
        {CFileException::fileNotFound, u"找不到该文件。 (a.lmd)"},
        {CFileException::accessDenied, u"拒绝访问该文件。 (a.lmd)"},
        {CFileException::diskFull, u"磁盘已满。 (a.lmd)"},
        {99, u"发生了意外的文件错误。 (a.lmd)"},
    };
    for (const Case& c : kFileCases) {
        SCOPED_TRACE(c.nCause);
        EXPECT_EQ(CFileException(c.nCause, -1, u"a.lmd").GetErrorText(), CString(c.pszText));
    }
    EXPECT_EQ(CArchiveException(CArchiveException::badSchema).GetErrorText(), CString(u"存档中的对象版本不受支持。"));
    EXPECT_EQ(CArchiveException(-1).GetErrorText(), CString(u"发生了意外的存档错误。"));
}
