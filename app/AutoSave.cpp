/*
 * Keeps a recovery copy for each document that gets one, and a list of records tying copies to
 * documents, so that unsaved changes survive a session that broke off. A copy starts empty and is
 * rewritten while its document has changes; the record's flag is 1 when the copy should be
 * reopened and 0 when it should not. Saving resets the flag, and closing deletes the copy or lists
 * it for deletion. At start-up ReopenRecoveryCopies takes all records and reopens or discards the
 * copies, with m_bRecovering set so that the documents it opens prepare no copies meanwhile.
 */
#include "app/AutoSave.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/RecoverySite.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/MemFile.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Path.h"
#include "platform/base/PrivateFile.h"
#include "platform/base/Resource.h"
#include "platform/base/SaveTempFiles.h"
#include "platform/base/Time.h"
#include "platform/base/WinAppProfile.h"
#include "platform/ui/DataExchange.h"

namespace {

const StringTableEntry kAutoSaveStrings[] = {
    {kIdsRecoveredSuffix, u"（恢复）"},
    {kIdsRecoveryCopyNotWritten, u"不能写入自动保存的恢复文件：\n%1\n\n%2\n\n程序出错时，这个文档最近的修改将不能恢复。程序会继续尝试保存。"},
};
LUMORA_REGISTER_STRINGS(kAutoSaveStrings);

constexpr UINT kImageGrowBytes = 1024 * 1024;
constexpr int kCopyNameAttempts = 64;

CString DocumentFolderOf(const CString& strPath)
{
    // Either separator may come last. It stays in the result: "/a/b.lmd" gives "/a/", while a bare
    // "b.lmd" gives an empty string.
    const int nSlash = std::max(strPath.ReverseFind(u'/'), strPath.ReverseFind(u'\\'));
    return nSlash < 0 ? CString() : strPath.Left(nSlash + 1);
}

CString RecoveryPathWithoutExtension(const CString& strPath)
{
    const CString strExtension(PathFindExtensionW(strPath));
    return strPath.Left(strPath.GetLength() - strExtension.GetLength());
}

// A unique empty "~qx????.lmd" in the folder, created exclusively; empty when none could be made.
CString CreateRecoveryCopy(const CString& strFolder)
{
    for (int nAttempt = 0; nAttempt < kCopyNameAttempts; ++nAttempt) {
        CString strPath;
        // The mask leaves 16 bits, so 0x2F gives "~qx002F.lmd". The numbers can repeat from run to
        // run; it is the exclusive creation below that keeps two documents off one file.
        strPath.Format(u"%s~qx%04X.lmd", strFolder.GetString(), static_cast<unsigned>(std::rand() & 0xFFFF));
        if (!IsRecoveryCopyPath(strPath))
            return CString();
        if (lumora::CreatePrivateFileExclusive(lumora::NativePath(strPath)))
            return strPath;
        if (PathFileExistsW(strPath) == FALSE)
            return CString(); // the folder refuses, not a taken name
    }
    return CString();
}

BOOL CanOpenForReading(const CString& strPath)
{
    CFile file;
    if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyNone))
        return FALSE;
    file.Close();
    return TRUE;
}

// A copy made when its document was opened and never written since: the program ended before
// the first auto-save finished, so the copy holds no changes to recover.
BOOL IsEmptyRecoveryCopy(const CString& strPath)
{
    struct stat st;
    return ::stat(lumora::NativePath(strPath).c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
}

// The save files that writers of the copies and of the list left when they died.
void RemoveAbandonedRecoveryFiles(const CString& strListPath, const std::vector<RECOVERYRECORD>& arrRecords)
{
    // Copies often share a folder; the set has each folder swept once.
    std::set<std::string> folders;
    if (!strListPath.IsEmpty())
        folders.insert(lumora::SaveFolderOf(lumora::NativePath(strListPath)));
    for (const RECOVERYRECORD& record : arrRecords)
        folders.insert(lumora::SaveFolderOf(lumora::NativePath(record.strCopyPath)));
    for (const std::string& strFolder : folders)
        lumora::RemoveAbandonedSaveFiles(strFolder);
}

// A copy that no record names any more is listed with flag 0, so that it goes at exit.
void ListForDeletion(CRecoveryList& list, const CString& strCopyPath)
{
    // The copy stands in for the document path as well. A new record starts with flag 1, so
    // without the second call the next start would try to reopen it.
    if (list.AddRecoveryRecord(strCopyPath, strCopyPath))
        (void)list.SetRecoveryFlag(strCopyPath, 0);
}

BOOL IsLmdPath(const CString& strPath)
{
    return strPath.GetLength() >= 4 && strPath.Right(4).CompareNoCase(u".lmd") == 0;
}

BOOL WriteRecoveryCopy(CRecoveryDocument& document, const CString& strCopyPath, int& nError)
{
    // Preset for the early return below, which has no error code of its own; only the final write
    // is given the variable to fill in.
    nError = EIO;
    // The whole image is built in memory first, so an exception while the document writes itself
    // leaves the previous copy on disk untouched. The buffer grows in steps of 1 MB.
    CMemFile image(kImageGrowBytes);
    document.WriteDocumentImage(image, IsLmdPath(strCopyPath));
    const auto nLength = static_cast<size_t>(image.GetLength());
    std::vector<BYTE> arrBytes(nLength);
    image.SeekToBegin();
    if (nLength > 0 && image.Read(arrBytes.data(), static_cast<UINT>(nLength)) != nLength)
        return FALSE;
    return lumora::WritePrivateFileAtomically(lumora::NativePath(strCopyPath), arrBytes.data(), nLength, &nError);
}

} // namespace

int ClampAutoSaveMinutes(int nMinutes)
{
    if (nMinutes < 1)
        return kDefaultAutoSaveMinutes;
    return nMinutes > kMaxAutoSaveMinutes ? kMaxAutoSaveMinutes : nMinutes;
}

AUTOSAVESETTINGS ReadAutoSaveSettings(CWinAppProfile& profile)
{
    AUTOSAVESETTINGS settings;
    settings.bBackup = profile.GetProfileInt(u"Settings", u"EnableAutoSaveBackup", 0) != 0;
    settings.bEnabled = profile.GetProfileInt(u"Settings", u"EnableAutoSaveFile", 0) != 0;
    const auto nStored = static_cast<int>(profile.GetProfileInt(u"Settings", u"AutoSaveTimeInterval", kDefaultAutoSaveMinutes));
    const int nMinutes = ClampAutoSaveMinutes(nStored);
    // The clamp keeps this at or below 120 * 60000 = 7200000, well within an int.
    settings.nIntervalMs = nMinutes * kMillisecondsPerMinute;
    profile.WriteProfileInt(u"Settings", u"AutoSaveTimeInterval", nMinutes);
    return settings;
}

void CAutoSave::ApplySettings(const AUTOSAVESETTINGS& settings)
{
    m_bBackup = settings.bBackup;
    m_bEnabled = settings.bEnabled;
    m_nIntervalMs = settings.nIntervalMs;
}

void CAutoSave::PrepareRecoveryCopy(CRecoveryDocument& document)
{
    if (!m_bEnabled || m_bRecovering)
        return;
    const CString strPathName = document.GetPathName();
    // An untitled document has its copy in the current folder. The separator is added where
    // missing because both names below are made by plain appending.
    CString strFolder = strPathName.IsEmpty() ? lumora::CurrentFolder() : DocumentFolderOf(strPathName);
    if (strFolder.IsEmpty() || !lumora::IsPathSeparator(strFolder[strFolder.GetLength() - 1]))
        strFolder += u'/';
    const CString strCopyPath = CreateRecoveryCopy(strFolder);
    if (!strCopyPath.IsEmpty()) {
        // The recorded path comes from the title, with its extension replaced: "Essay.txt" in
        // "/a/" is recorded as "/a/Essay.lmd".
        const CString strDocumentPath = strFolder + RecoveryPathWithoutExtension(document.GetTitle()) + u".lmd";
        // The document learns of its copy only once the record exists; if the list refuses it, the
        // new file is deleted, since no record would lead to it.
        if (m_list.AddRecoveryRecord(strDocumentPath, strCopyPath))
            document.SetRecoveryCopyPath(strCopyPath);
        else
            (void)::DeleteFileW(strCopyPath);
    }
    // This is reached even when no copy could be made, but not through the early return above:
    // with auto-save off, a recovered document stays recovered.
    document.SetRecovered(FALSE, nullptr);
}

void CAutoSave::AutoSaveDocument(CRecoveryDocument& document)
{
    // A recovered document is passed over until a save or KeepForRecovery prepares a copy for it
    // and ends that state.
    if (document.IsRecovered())
        return;
    const CString strCopyPath = document.GetRecoveryCopyPath();
    // The copy may still hold changes that have since been saved or undone; flag 0 keeps the next
    // start from reopening them.
    if (!document.IsModified()) {
        (void)m_list.SetRecoveryFlag(strCopyPath, 0);
        return;
    }
    if (!IsRecoveryCopyPath(strCopyPath))
        return;
    (void)WriteModifiedDocument(document, strCopyPath, FailureReport::OnceToTheUser);
}

BOOL CAutoSave::WriteModifiedDocument(CRecoveryDocument& document, const CString& strCopyPath, FailureReport report)
{
    CString strCause;
    BOOL bWritten = FALSE;
    // A write can fail by returning FALSE or by throwing; both paths only fill strCause, so the
    // report below serves either. The exception is caught by pointer and has to be deleted here.
    try {
        int nError = EIO;
        bWritten = WriteRecoveryCopy(document, strCopyPath, nError);
        if (!bWritten)
            strCause = CFileException(CFileException::ErrnoToException(nError), -1, strCopyPath).GetErrorText();
    } catch (CException* e) {
        strCause = e->GetErrorText();
        e->Delete();
    }
    // Writing the file is not enough, because the next start goes by the flag: success also needs
    // the record set to 1, for which SetRecoveryFlag returns 0.
    if (bWritten && m_list.SetRecoveryFlag(strCopyPath, 1) == 0) {
        m_bToldWriteFailure = FALSE;
        return TRUE;
    }
    const CString strText = AfxFormatString2(kIdsRecoveryCopyNotWritten, strCopyPath, strCause);
    if (report == FailureReport::StandardError) {
        std::fprintf(stderr, "Lumora: %s\n", lumora::NativePath(strText).c_str());
    } else if (!m_bToldWriteFailure) {
        // Set before the box opens: a message box runs its own message loop, so the timer can
        // bring another failure here while it is still up.
        m_bToldWriteFailure = TRUE;
        AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
    }
    return FALSE;
}

BOOL CAutoSave::KeepForRecovery(CRecoveryDocument& document)
{
    if (!document.IsModified())
        return TRUE;
    if (document.IsRecovered() || !IsRecoveryCopyPath(document.GetRecoveryCopyPath())) {
        // The copy a recovered document came from holds less than the document now does.
        if (document.IsRecovered() && IsRecoveryCopyPath(document.GetPreviousPathName()))
            ListForDeletion(m_list, document.GetPreviousPathName());
        // PrepareRecoveryCopy does nothing while auto-save is off, so the switch is forced on for
        // this one call and then put back.
        const BOOL bEnabled = m_bEnabled;
        m_bEnabled = TRUE;
        PrepareRecoveryCopy(document);
        m_bEnabled = bEnabled;
    }
    // Fetched afresh, since the call above may just have given the document a new copy.
    const CString strCopyPath = document.GetRecoveryCopyPath();
    return IsRecoveryCopyPath(strCopyPath) && WriteModifiedDocument(document, strCopyPath, FailureReport::StandardError);
}

int CAutoSave::ReopenRecoveryCopies(CRecoveryHost& host)
{
    m_bRecovering = TRUE;
    const std::vector<RECOVERYRECORD> arrRecords = m_list.TakeRecords();
    // Works from the taken records, as the list itself has been emptied and can no longer name the
    // folders.
    RemoveAbandonedRecoveryFiles(m_list.GetPath(), arrRecords);
    int nReopened = 0;
    CString strSuffix;
    strSuffix.LoadString(kIdsRecoveredSuffix);
    for (const RECOVERYRECORD& record : arrRecords) {
        // Flag 1 alone does not prove there are changes: a fresh record has it while its copy is
        // still empty, hence the size check.
        if (record.wFlag != 1 || IsEmptyRecoveryCopy(record.strCopyPath)) {
            (void)::DeleteFileW(record.strCopyPath);
            continue;
        }
        // A copy that cannot be read now is skipped but stays on disk, unlike one the host fails
        // to open.
        if (!CanOpenForReading(record.strCopyPath))
            continue;
        CRecoveryDocument* pDocument = host.OpenRecoveryCopy(record.strCopyPath);
        if (pDocument == nullptr) {
            (void)::DeleteFileW(record.strCopyPath);
            continue;
        }
        // Saving, closing and KeepForRecovery later get this path back through GetPreviousPathName
        // to list the source copy for deletion.
        pDocument->SetRecovered(TRUE, record.strCopyPath);
        const CString strExtension(PathFindExtensionW(record.strDocumentPath));
        // The suffix goes before the extension, so "/a/b.lmd" becomes "/a/b（恢复）.lmd" and the
        // recovered document does not carry the original's name.
        pDocument->SetRecoveredPathName(RecoveryPathWithoutExtension(record.strDocumentPath) + strSuffix + strExtension);
        // The recovered changes are not yet in any saved document. Unmarked, the document would
        // count as unchanged and KeepForRecovery would return without writing it.
        pDocument->SetModifiedFlag(TRUE);
        ++nReopened;
    }
    m_bRecovering = FALSE;
    return nReopened;
}

void CAutoSave::OnDocumentSaved(CRecoveryDocument& document, BOOL bPathChanged)
{
    // Read before anything changes, because the path is cleared below and PrepareRecoveryCopy may
    // then set another.
    const CString strCopyPath = document.GetRecoveryCopyPath();
    (void)m_list.SetRecoveryFlag(strCopyPath, 0);
    // An ordinary save under the same name keeps its copy and record; flag 0 is all it needs.
    if (!bPathChanged && !document.IsRecovered())
        return;
    // The copy a recovered document came from is no longer listed; it goes at exit.
    if (document.IsRecovered() && IsRecoveryCopyPath(document.GetPreviousPathName()))
        ListForDeletion(m_list, document.GetPreviousPathName());
    if (!strCopyPath.IsEmpty())
        m_list.DeleteRecoveryCopies(strCopyPath);
    // If PrepareRecoveryCopy makes no new copy, for instance with auto-save off, the document must
    // not go on naming the deleted one.
    document.SetRecoveryCopyPath(u"");
    PrepareRecoveryCopy(document);
    // The fresh copy's record starts as one with changes to recover; the document has none.
    (void)m_list.SetRecoveryFlag(document.GetRecoveryCopyPath(), 0);
}

void CAutoSave::OnDocumentClosed(CRecoveryDocument& document)
{
    // The record of the source copy was taken from the list at start-up, so it is added again here
    // instead of being looked up and deleted.
    if (document.IsRecovered()) {
        ListForDeletion(m_list, document.GetPreviousPathName());
        return;
    }
    const CString strCopyPath = document.GetRecoveryCopyPath();
    if (!strCopyPath.IsEmpty())
        m_list.DeleteRecoveryCopies(strCopyPath);
    // The copy and its record are gone; with the path empty, a second call finds nothing to
    // delete.
    document.SetRecoveryCopyPath(u"");
}
