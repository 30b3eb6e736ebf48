/*
 * Checks the pinyin functions offered to callers: the function table, the free functions over one
 * shared dictionary, and GetPinYinOfChar, which decides how a character gets its reading. One
 * stored reading is used directly, several go to a selector dialog, and none leads to a question
 * and then a manager dialog. The dialogs are reached through a resolver that maps export names to
 * functions, so the tests install fakes that record their arguments and return prepared answers.
 * Dictionary, resolver, fakes and message boxes are shared by the process, and the fixture sets
 * them up before a test.
 */
#include "text/PinYinInterface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mathkit/ProgramFolders.h"
#include "platform/host/HeadlessHost.h"
#include "text/tests/PinYinTestFolder.h"

namespace pinyin_test {

// Fakes of the dialog library's two dialogs, with what they were shown.
struct DialogFakes {
    // The call counts, the candidates and the asked character are written by the fakes. The two
    // results, the chosen index and the manager's reading are prepared answers that a test may
    // change before the call.
    int nSelectCalls = 0;
    std::u16string strCandidates;
    int nCandidates = 0;
    int nSelectResult = 1;
    int nChosen = 0;
    int nManagerCalls = 0;
    WCHAR wAskedChar = 0;
    int nManagerResult = 1;
    const char16_t* pszManagerReading = u"xīn";
};
// Global because the fakes are called as plain functions, with no parameter that could carry test
// state.
DialogFakes g_fakes;

int FakeSelect(PINYINNODE* pCandidates, int nCount, int* pnIndex)
{
    ++g_fakes.nSelectCalls;
    g_fakes.nCandidates = nCount;
    g_fakes.strCandidates.clear();
    // Every reading is followed by a space, the last one too, so two candidates give "xíng háng ".
    for (int i = 0; i < nCount; ++i)
        g_fakes.strCandidates += std::u16string(pCandidates[i].szPinYin) + u" ";
    *pnIndex = g_fakes.nChosen;
    // The index has been stored whatever the result is, which lets a test pair a refusal with a
    // valid index.
    return g_fakes.nSelectResult;
}

int FakeManager(WCHAR wChar, WCHAR* pszOut, int nLength)
{
    ++g_fakes.nManagerCalls;
    g_fakes.wAskedChar = wChar;
    const std::u16string strReading(g_fakes.pszManagerReading);
    // Copies at most nLength units and adds no closing zero, so ending the string is left to the
    // caller.
    const size_t n = std::min(strReading.size(), static_cast<size_t>(nLength));
    std::memcpy(pszOut, strReading.data(), n * sizeof(WCHAR));
    return g_fakes.nManagerResult;
}

void* FakeResolver(const char* pszExport)
{
    // The names must match those the code under test asks for. Any other name gives null, which
    // stands for an export that is not there.
    if (std::strcmp(pszExport, "KRVDLGSelectPinYin_C") == 0)
        return reinterpret_cast<void*>(&FakeSelect);
    if (std::strcmp(pszExport, "KRVDLGGetPinYinByManager_C") == 0)
        return reinterpret_cast<void*>(&FakeManager);
    return nullptr;
}

class PinYinInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The shared dictionary is dropped before its folders change, so nothing loaded by an
        // earlier test is left in it. After the insertions below it holds 心 at 0 and 行 at 1 and 2;
        // the expected indices build on that.
        FreePinYinDictionary();
        m_folder.Attach(GetPinYinDictionary());
        g_fakes = DialogFakes();
        SetPinYinExportResolver(FakeResolver);
        CHeadlessHost::Get().ClearMessageBoxes();
        CHeadlessHost::Get().ClearMessageBoxAnswers();
        (void)PinYinInsert(u'心', u"xīn");
        (void)PinYinInsert(u'行', u"xíng");
        (void)PinYinInsert(u'行', u"háng");
    }
    void TearDown() override
    {
        // Runs before m_folder is destroyed, so the shared dictionary is released while its
        // folders still exist.
        SetPinYinExportResolver(nullptr);
        FreePinYinDictionary();
        CHeadlessHost::Get().ClearMessageBoxAnswers();
    }

    // Fills the node with 0xEE, so a zero found in the reading afterwards must have been written
    // by the call.
    static PINYINNODE Node(WCHAR wChar)
    {
        PINYINNODE node;
        std::memset(&node, 0xEE, sizeof(node));
        node.wChar = wChar;
        return node;
    }

    CPinYinTestFolder m_folder{"interface"};
};

TEST_F(PinYinInterfaceTest, TheTableCallsTheDictionaryInItsOrder)
{
    const PinYinInterface* pTable = GetPinYinInterface();
    EXPECT_EQ(pTable->pfnGetItemCount(), 3);
    // The readings of 行 then fill 1 to 3. The calls below change and delete index 3, which brings
    // the table back to three entries.
    EXPECT_EQ(pTable->pfnInsertItem(u'行', u"hàng"), 3) << "a second reading of a stored character goes after the first";
    int nCount = 0;
    EXPECT_EQ(pTable->pfnFindPinYinByWord(u'行', &nCount), 1);
    EXPECT_EQ(nCount, 3);
    EXPECT_EQ(pTable->pfnModifItem(3, u'行', u"heng"), 1);
    WCHAR szPinYin[kPinYinUnits] = {};
    EXPECT_EQ(pTable->pfnGetItemData(3, nullptr, szPinYin, kPinYinUnits), 1);
    EXPECT_EQ(CString(szPinYin), CString(u"heng"));
    pTable->pfnDeleteItem(3);
    EXPECT_EQ(pTable->pfnGetItemCount(), 3);
    // The test looks at one byte and accepts 0xB0 to 0xF7: the neighbours 0xAF and 0xF8 are
    // refused, and 0x12F7 passes because its low byte is 0xF7.
    EXPECT_EQ(pTable->pfnIsChineseWord(0xB0), 1);
    EXPECT_EQ(pTable->pfnIsChineseWord(0x12F7), 1) << "only the low byte counts";
    EXPECT_EQ(pTable->pfnIsChineseWord(0xF8), 0);
    EXPECT_EQ(pTable->pfnIsChineseWord(0xAF), 0);
}

TEST_F(PinYinInterfaceTest, ACharacterThatIsNotChineseGetsNothing)
{
    PINYINNODE node = Node(u'A');
    // The reading is cleared even though the call fails, at its first unit and at unit 10, and the
    // user is asked nothing.
    EXPECT_EQ(GetPinYinOfChar(&node), 0);
    EXPECT_EQ(node.szPinYin[0], 0);
    EXPECT_EQ(node.szPinYin[10], 0);
    EXPECT_EQ(g_fakes.nSelectCalls + g_fakes.nManagerCalls, 0);
    EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty());
}

TEST_F(PinYinInterfaceTest, OneReadingIsTakenWithoutADialog)
{
    PINYINNODE node = Node(u'心');
    EXPECT_EQ(GetPinYinOfChar(&node), 1);
    EXPECT_EQ(CString(node.szPinYin), CString(u"xīn"));
    EXPECT_EQ(g_fakes.nSelectCalls + g_fakes.nManagerCalls, 0);
}

TEST_F(PinYinInterfaceTest, SeveralReadingsAreChosenInTheSelector)
{
    struct ChoiceCase {
        int nSelectResult;
        int nChosen;
        int nResult;
        const char16_t* pszReading;
    };
    // Only a positive answer with an index inside the two candidates is used. A refusal with the
    // valid index 1, the index 2 just past the end and the index -1 must all give 0.
    static const ChoiceCase kCases[] = {
        {1, 1, 1, u"háng"},
        {1, 0, 1, u"xíng"},
        {0, 1, 0, nullptr},
        {1, 2, 0, nullptr},
        {1, -1, 0, nullptr},
    };
    for (const ChoiceCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "answer " << c.nSelectResult << " index " << c.nChosen);
        g_fakes.nSelectResult = c.nSelectResult;
        g_fakes.nChosen = c.nChosen;
        PINYINNODE node = Node(u'行');
        EXPECT_EQ(GetPinYinOfChar(&node), c.nResult);
        EXPECT_EQ(g_fakes.nCandidates, 2);
        EXPECT_EQ(g_fakes.strCandidates, u"xíng háng ");
        EXPECT_EQ(node.szPinYin[10], 0) << "the reading always ends at unit 10";
        if (c.pszReading != nullptr) {
            EXPECT_EQ(CString(node.szPinYin), CString(c.pszReading));
        }
    }
}

TEST_F(PinYinInterfaceTest, AMissingCharacterIsAddedOnlyWhenTheUserSaysYes)
{
    // The answer has to be queued before the call that shows the box. 龙 is missing from the table,
    // and as the fake manager stores nothing, it is still missing for the calls further down.
    CHeadlessHost::Get().QueueMessageBoxAnswer(IDYES);
    g_fakes.pszManagerReading = u"abcdefghijk";
    PINYINNODE node = Node(u'龙');
    EXPECT_EQ(GetPinYinOfChar(&node), 1);
    EXPECT_EQ(g_fakes.wAskedChar, u'龙');
    EXPECT_EQ(CString(node.szPinYin), CString(u"abcdefghij")) << "a full buffer still ends at unit 10";
    auto boxes = CHeadlessHost::Get().GetMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText,
              CString(u"拼音库中没有 “龙” 这个字的拼音，你想向拼音库中添加这个字的拼音吗？\n\n是（添加）/否（跳过）"));
    // The type packs the buttons and the icon into one number, so each part is masked out and
    // compared by itself.
    EXPECT_EQ(boxes[0].nType & MB_TYPEMASK, MB_YESNO);
    EXPECT_EQ(boxes[0].nType & MB_ICONMASK, MB_ICONQUESTION);

    CHeadlessHost::Get().QueueMessageBoxAnswer(IDNO);
    PINYINNODE skipped = Node(u'龙');
    EXPECT_EQ(GetPinYinOfChar(&skipped), 0);
    // The total is still the 1 from the first call, so answering No did not reach the manager.
    EXPECT_EQ(g_fakes.nManagerCalls, 1) << "No skips the dialog";

    CHeadlessHost::Get().QueueMessageBoxAnswer(IDYES);
    // Yes alone is not enough: when the manager returns 0, the character gets no reading.
    g_fakes.nManagerResult = 0;
    EXPECT_EQ(GetPinYinOfChar(&skipped), 0);
}

TEST_F(PinYinInterfaceTest, WithoutTheDialogLibraryNothingIsShown)
{
    // With no resolver there is no dialog to lead to, so the question about a missing character is
    // not shown either.
    SetPinYinExportResolver(nullptr);
    PINYINNODE several = Node(u'行');
    EXPECT_EQ(GetPinYinOfChar(&several), 0);
    PINYINNODE missing = Node(u'龙');
    EXPECT_EQ(GetPinYinOfChar(&missing), 0);
    EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty());
    EXPECT_EQ(g_fakes.nSelectCalls + g_fakes.nManagerCalls, 0);
}

TEST_F(PinYinInterfaceTest, TheInstalledDictionaryReadsTheHanDatabase)
{
    // Drops the three entries made by SetUp and points the installed side at the real program
    // folder. The user side stays in the test's folder, so the copy made on loading goes there.
    FreePinYinDictionary();
    GetPinYinDictionary().SetFolders(CString(GetProgramFolder()), Utf8ToUtf16(m_folder.UserFolder().string()));
    EXPECT_GT(PinYinGetCount(), 20000);
    EXPECT_LT(PinYinGetCount(), kPinYinMaxEntries) << "room is left for the users' additions";
    EXPECT_FALSE(GetPinYinDictionary().IsChanged());

    struct ReadingCase {
        WCHAR wChar;
        const char16_t* pszFirst;
        bool bSeveral;
    };
    static const ReadingCase kCases[] = {
        {u'一', u"yī", false},
        {u'中', u"zhōng", true},
        {u'行', u"xíng", true},
        {u'长', u"zh\u0103ng", false},   // the caron of the database is read as a breve
        {u'你', u"n\u012D", false},
    };
    for (const ReadingCase& c : kCases) {
        SCOPED_TRACE(CStringA(CString(c.pszFirst)).GetString());
        int nCount = 0;
        const int nFirst = PinYinFind(c.wChar, &nCount);
        ASSERT_GE(nFirst, 0);
        // nCount is the number of readings stored side by side from nFirst on, so more than one
        // means the selector would be needed.
        EXPECT_EQ(nCount > 1, c.bSeveral);
        WCHAR szPinYin[kPinYinUnits] = {};
        EXPECT_EQ(PinYinGetEntry(nFirst, nullptr, szPinYin, kPinYinUnits), 1);
        EXPECT_EQ(CString(szPinYin), CString(c.pszFirst));
    }

    int nCount = 0;
    const int nFirst = PinYinFind(u'你', &nCount);
    ASSERT_EQ(nCount, 1);
    // The new reading goes behind the existing one, so the first index stays the same and only the
    // count grows to 2.
    EXPECT_EQ(PinYinInsert(u'你', u"nǐ2"), nFirst + 1) << "a second reading goes after the first";
    EXPECT_EQ(PinYinFind(u'你', &nCount), nFirst);
    EXPECT_EQ(nCount, 2);
}

} // namespace pinyin_test
