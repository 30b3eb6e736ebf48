/*
 * Checks the run-time class records behind CObject: walking the base chain, creating objects by
 * record or name, checked casts, and adding and removing records. The small classes below form one
 * chain, shape to circle to disc, plus one unrelated class. Records sit in a process-wide list
 * that the lookups by name search, so a record added by one test stays there for later ones unless
 * it is removed.
 */
#include "platform/base/Object.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/base/Exception.h"

namespace {

// The base of the chain has a record but no creation function, so CreateObject on it gives null.
class CObjTestShape : public CObject
{
    DECLARE_DYNAMIC(CObjTestShape)
};

class CObjTestCircle : public CObjTestShape
{
    DECLARE_DYNCREATE(CObjTestCircle)

public:
    // The initial value lets a test see that an object made by name was really constructed.
    int m_nRadius = 3;
};

// Of these classes only this one has a schema number, 2, which is what makes it serializable.
class CObjTestDisc : public CObjTestCircle
{
    DECLARE_SERIAL(CObjTestDisc)
};

class CObjTestUnrelated : public CObject
{
    DECLARE_DYNCREATE(CObjTestUnrelated)

public:
    // Throwing here stands for a constructor that runs out of memory; CreateObject must turn that
    // into null.
    CObjTestUnrelated() { AfxThrowMemoryException(); }
};

// A record that is never registered by a static initialiser.
CObject* CreateLateObject() { return new CObjTestCircle; }
// Filled in by hand, so no macro lists it and lookups miss it until a test registers it. Its base
// is the circle's record, and the objects it creates are circles.
CRuntimeClass classLate = {"CObjTestLate", static_cast<int>(sizeof(CObjTestCircle)), kSchemaNotSerial,
                           &CreateLateObject, RUNTIME_CLASS(CObjTestCircle)};

} // namespace

// These macros define the records and have them listed before the tests run, so names are found
// without an explicit call.
IMPLEMENT_DYNAMIC(CObjTestShape, CObject)
IMPLEMENT_DYNCREATE(CObjTestCircle, CObjTestShape)
IMPLEMENT_SERIAL(CObjTestDisc, CObjTestCircle, 2)
IMPLEMENT_DYNCREATE(CObjTestUnrelated, CObject)

TEST(Object, IsKindOfFollowsTheBaseChain)
{
    CObjTestDisc disc;
    // Going through a CObject reference shows that the record comes from the object's real class
    // and not from the static type.
    const CObject& obj = disc;
    EXPECT_EQ(obj.GetRuntimeClass(), RUNTIME_CLASS(CObjTestDisc));
    EXPECT_TRUE(obj.IsKindOf(RUNTIME_CLASS(CObjTestDisc)));
    EXPECT_TRUE(obj.IsKindOf(RUNTIME_CLASS(CObjTestCircle)));
    EXPECT_TRUE(obj.IsKindOf(RUNTIME_CLASS(CObjTestShape)));
    EXPECT_TRUE(obj.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(obj.IsKindOf(RUNTIME_CLASS(CObjTestUnrelated)));
    // The relation runs one way: a disc is a circle, but a circle is not a disc.
    EXPECT_FALSE(CObjTestCircle().IsKindOf(RUNTIME_CLASS(CObjTestDisc)));

    EXPECT_TRUE(obj.IsSerializable());
    EXPECT_FALSE(CObjTestCircle().IsSerializable());
    EXPECT_EQ(RUNTIME_CLASS(CObjTestDisc)->m_wSchema, 2u);
    EXPECT_STREQ(RUNTIME_CLASS(CObjTestDisc)->m_lpszClassName, "CObjTestDisc");
    EXPECT_EQ(RUNTIME_CLASS(CObjTestDisc)->m_nObjectSize, static_cast<int>(sizeof(CObjTestDisc)));
}

TEST(Object, CreatesObjectsByRecordAndByName)
{
    // The caller owns a created object; unique_ptr deletes it through the CObject base.
    std::unique_ptr<CObject> pByRecord(RUNTIME_CLASS(CObjTestDisc)->CreateObject());
    ASSERT_NE(pByRecord, nullptr);
    EXPECT_EQ(pByRecord->GetRuntimeClass(), RUNTIME_CLASS(CObjTestDisc));

    std::unique_ptr<CObject> pByName(CRuntimeClass::CreateObject("CObjTestCircle"));
    ASSERT_NE(pByName, nullptr);
    EXPECT_EQ(pByName->GetRuntimeClass(), RUNTIME_CLASS(CObjTestCircle));
    EXPECT_EQ(static_cast<CObjTestCircle*>(pByName.get())->m_nRadius, 3);

    std::unique_ptr<CObject> pByWideName(CRuntimeClass::CreateObject(u"CObjTestDisc"));
    ASSERT_NE(pByWideName, nullptr);
    EXPECT_TRUE(pByWideName->IsKindOf(RUNTIME_CLASS(CObjTestDisc)));

    EXPECT_EQ(CRuntimeClass::FromName(u"CObjTestShape"), RUNTIME_CLASS(CObjTestShape));
    EXPECT_EQ(CRuntimeClass::FromName("CObjTestNoSuchClass"), nullptr);
    // A wide name with a character outside ASCII matches no record and gives null.
    EXPECT_EQ(CRuntimeClass::FromName(u"CObjTest形"), nullptr);
    // Dynamic without creation, and a constructor that fails: no object.
    EXPECT_EQ(RUNTIME_CLASS(CObjTestShape)->CreateObject(), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CObjTestUnrelated"), nullptr);
}

TEST(Object, ExplicitRegistrationIsFoundAndRegisteringTwiceIsHarmless)
{
    EXPECT_TRUE(AfxIsClassRegistered(RUNTIME_CLASS(CObjTestCircle)));
    EXPECT_TRUE(AfxIsClassRegistered(RUNTIME_CLASS(CException)));
    EXPECT_EQ(CRuntimeClass::FromName("CObjTestLate"), nullptr);

    AfxRegisterClass(&classLate);
    // The count is taken after the first registration, so the two repeats, one of them for a class
    // listed at startup, must leave it as it is.
    int nCount = AfxGetRegisteredClassCount();
    AfxRegisterClass(&classLate);
    AfxRegisterClass(RUNTIME_CLASS(CObjTestCircle));
    EXPECT_EQ(AfxGetRegisteredClassCount(), nCount);

    std::unique_ptr<CObject> pLate(CRuntimeClass::CreateObject("CObjTestLate"));
    ASSERT_NE(pLate, nullptr);
    // Reached by two steps: the late record's base is the circle, and the circle's base is the
    // shape.
    EXPECT_TRUE(classLate.IsDerivedFrom(RUNTIME_CLASS(CObjTestShape)));
}

TEST(Object, DowncastsCheckTheClass)
{
    CObjTestDisc disc;
    CObjTestCircle circle;
    CObject* pDisc = &disc;
    CObject* pCircle = &circle;
    EXPECT_EQ(DYNAMIC_DOWNCAST(CObjTestDisc, pDisc), &disc);
    // A wrong class gives null instead of an unusable pointer, and a null pointer passes through
    // as null.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CObjTestDisc, pCircle), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CObjTestShape, static_cast<CObject*>(nullptr)), nullptr);
    const CObject* pConst = &disc;
    const CObjTestCircle* pConstCircle = DYNAMIC_DOWNCAST(CObjTestCircle, pConst);
    EXPECT_EQ(pConstCircle, &disc);
    EXPECT_EQ(STATIC_DOWNCAST(CObjTestCircle, pCircle), &circle);
}

TEST(Object, ExceptionsCarryTheirRunTimeClass)
{
    try {
        AfxThrowArchiveException(3);
    } catch (CException* e) {
        // Caught as the base CException, the object still reports its real class. The handler then
        // gives it up with Delete.
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CArchiveException)));
        EXPECT_FALSE(e->IsKindOf(RUNTIME_CLASS(CFileException)));
        EXPECT_NE(DYNAMIC_DOWNCAST(CArchiveException, e), nullptr);
        e->Delete();
    }
}

// Records of an unloaded library: forgetting its address range takes exactly its records out of
// the lookups, whatever else is listed.
TEST(Object, ForgottenRecordsOfAnAddressRangeAreNoLongerFound)
{
    // The list keeps pointers to the records themselves, so they must outlive their registration;
    // hence static.
    static CRuntimeClass arrUnloaded[2] = {
        {"CObjTestUnloadedA", static_cast<int>(sizeof(CObject)), kSchemaNotSerial, nullptr, RUNTIME_CLASS(CObject)},
        {"CObjTestUnloadedB", static_cast<int>(sizeof(CObject)), kSchemaNotSerial, nullptr, RUNTIME_CLASS(CObject)},
    };
    AfxRegisterClass(&arrUnloaded[0]);
    AfxRegisterClass(&arrUnloaded[1]);
    const int nCount = AfxGetRegisteredClassCount();
    ASSERT_EQ(CRuntimeClass::FromName("CObjTestUnloadedB"), &arrUnloaded[1]);

    // The range starts at the second record and ends just past it, so the first, lying directly
    // before, must stay listed and the count drops by one.
    AfxForgetClassesIn(&arrUnloaded[1], &arrUnloaded[2]);
    EXPECT_EQ(CRuntimeClass::FromName("CObjTestUnloadedB"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CObjTestUnloadedA"), &arrUnloaded[0]);
    EXPECT_EQ(AfxGetRegisteredClassCount(), nCount - 1);
    // The second call takes out the remaining record, so the list holds no pointer into the array
    // when the test ends.
    AfxForgetClassesIn(&arrUnloaded[0], &arrUnloaded[1]);
    EXPECT_FALSE(AfxIsClassRegistered(&arrUnloaded[0]));
    EXPECT_TRUE(AfxIsClassRegistered(RUNTIME_CLASS(CObjTestCircle)));
}
