// ObjectTest.cpp - run-time class information and framework exceptions.
#include <afx.h>

#include <gtest/gtest.h>

namespace {

class CShape : public CObject
{
    // DYNAMIC gives class information and IsKindOf, but no creation by name.
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape
{
    // DYNCREATE adds CreateObject.
    DECLARE_DYNCREATE(CCircle)
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

TEST(CObject, KnowsItsClassAndItsBases)
{
    CCircle circle;
    // IsKindOf walks the chain of bases up to CObject.
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(circle.IsKindOf(RUNTIME_CLASS(CException)));
    EXPECT_STREQ("CCircle", circle.GetRuntimeClass()->m_lpszClassName);
}

TEST(CObject, OnlyDynCreateClassesCanBeCreatedByName)
{
    // CreateObject allocates a new object, which the caller deletes.
    CObject* created = RUNTIME_CLASS(CCircle)->CreateObject();
    ASSERT_NE(nullptr, created);
    EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CCircle)));
    delete created;
    // A class without DYNCREATE makes CreateObject return null.
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CShape)->CreateObject());
}

TEST(CException, IsThrownByPointerAndDeletedByTheCatcher)
{
    bool caught = false;
    try {
        AfxThrowNotSupportedException();
    } catch (CException* e) {
        caught = e->IsKindOf(RUNTIME_CLASS(CNotSupportedException));
        // Framework exceptions are freed through Delete, not delete.
        e->Delete();
    }
    EXPECT_TRUE(caught);
}

} // namespace
