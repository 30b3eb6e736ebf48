#include "slides/RichTextObj.h"

#include <gtest/gtest.h>

#include "app/QLDoc.h"
#include "framework/ObjCreate.h"

namespace rich_text_obj_test {

// Counts living instances so that the container's destruction can be checked.
class CChildObj : public CDrawableObj {
public:
    static inline int s_nLiving = 0;
    CChildObj() { ++s_nLiving; }
    ~CChildObj() override { --s_nLiving; }
};

} // namespace rich_text_obj_test

using rich_text_obj_test::CChildObj;

TEST(RichTextObj, ObjectsJoinThePageTheirIndexNamesAndDieWithTheContainer)
{
    CQLDoc doc;
    auto* pPages = new CRichTextObj;
    EXPECT_EQ(pPages->InsertEmptyPage(-1), 0);
    EXPECT_EQ(pPages->InsertEmptyPage(5), 1);   // past the end: appended
    EXPECT_EQ(pPages->GetPageCount(), 2);

    auto* pFirst = new CChildObj;
    pFirst->SetPageIndex(1);
    pFirst->SetObjectIdDirect(11);
    EXPECT_TRUE(pPages->InsertObject(pFirst));
    EXPECT_EQ(pPages->SendObjectMessage(kObjMsgContainsObject, reinterpret_cast<WPARAM>(pFirst), 0), 1);
    EXPECT_EQ(pPages->FindObjectById(11), pFirst);
    EXPECT_EQ(pPages->FindObjectById(12), nullptr);
    EXPECT_TRUE(pPages->InsertObject(nullptr));

    // A page that does not exist takes nothing; the caller keeps the object.
    CChildObj stray;
    stray.SetPageIndex(2);
    EXPECT_FALSE(pPages->InsertObject(&stray));
    EXPECT_EQ(pPages->SendObjectMessage(kObjMsgContainsObject, reinterpret_cast<WPARAM>(&stray), 0), 0);

    auto* pSecond = new CChildObj;
    EXPECT_EQ(pPages->SendObjectMessage(kObjMsgTakeChild, 0, reinterpret_cast<LPARAM>(pSecond)), 1);
    EXPECT_EQ(pPages->GetObjectAt(0, 0), pSecond);
    EXPECT_TRUE(pPages->RemoveChild(pSecond));
    EXPECT_FALSE(pPages->RemoveChild(pSecond));
    EXPECT_EQ(pSecond->GetParent(), nullptr);
    delete pSecond;

    RECT rcPage{};
    pPages->SendObjectMessage(kObjMsgGetBounds, 0, reinterpret_cast<LPARAM>(&rcPage));
    EXPECT_EQ(rcPage.right, kDefaultPageWidth);
    EXPECT_EQ(rcPage.bottom, kDefaultPageHeight);
    EXPECT_EQ(pPages->SendObjectMessage(2324, 0, 0), 1);

    EXPECT_EQ(CChildObj::s_nLiving, 2);   // the one on the page and the stray
    DestroyDrawableObject(pPages);
    EXPECT_EQ(CChildObj::s_nLiving, 1);
}
