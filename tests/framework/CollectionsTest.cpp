// CollectionsTest.cpp - arrays, lists and maps.
#include <afxcoll.h>

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(CArray, GrowsInsertsAndRemoves)
{
    CArray<int, int> a;
    // Add returns the index of the new element.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(i, a.Add(i));
    EXPECT_EQ(100, a.GetSize());
    // Inserts two copies of -1 at the front, giving -1, -1, 0, 1 and so on.
    a.InsertAt(0, -1, 2);
    EXPECT_EQ(-1, a[0]);
    EXPECT_EQ(0, a[2]);
    // Removing three from index 0 takes both -1s and the 0, leaving 99 elements with upper bound
    // 98.
    a.RemoveAt(0, 3);
    EXPECT_EQ(1, a[0]);
    EXPECT_EQ(98, a.GetUpperBound());
    // Growing to index 120 makes the size 121; the gap from 99 to 119 reads as 0, as a[110] shows.
    a.SetAtGrow(120, 7);
    EXPECT_EQ(121, a.GetSize());
    EXPECT_EQ(0, a[110]);
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
}

TEST(CArray, AddOfAnOwnElementSurvivesGrowth)
{
    CStringArray a;
    a.Add(_T("first"));
    // a[0] refers into a's own storage, which Add may reallocate, and the value must survive that.
    for (int i = 0; i < 50; ++i)
        a.Add(a[0]);
    EXPECT_EQ(51, a.GetSize());
    EXPECT_STREQ(_T("first"), a[50]);
    CStringArray b;
    b.Copy(a);
    // Appending an array to itself doubles it: 51 + 51 = 102.
    b.Append(b);
    EXPECT_EQ(102, b.GetSize());
}

TEST(CList, KeepsOrderThroughInsertionsAndRemovals)
{
    CList<int, int> list;
    list.AddTail(2);
    list.AddHead(1);
    POSITION three = list.AddTail(3);
    list.InsertBefore(three, 25);
    list.InsertAfter(three, 4);
    // AddHead puts 1 before 2; 25 goes before 3 and 4 after it.
    int expected[] = {1, 2, 25, 3, 4};
    int i = 0;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr; ++i)
        EXPECT_EQ(expected[i], list.GetNext(pos));
    EXPECT_EQ(5, i);
    // FindIndex is zero-based, so index 2 is the position of 25.
    EXPECT_EQ(list.FindIndex(2), list.Find(25));
    list.RemoveAt(list.Find(25));
    EXPECT_EQ(1, list.RemoveHead());
    EXPECT_EQ(4, list.RemoveTail());
    EXPECT_EQ(2, list.GetCount());
    EXPECT_EQ(nullptr, list.Find(99));
}

TEST(CMap, LooksUpRemovesAndIteratesEveryAssociation)
{
    CMap<CString, LPCTSTR, int, int> map;
    for (int i = 0; i < 200; ++i) {
        CString key;
        key.Format(_T("key%d"), i);
        // operator[] inserts the key when it is absent.
        map[key] = i;
    }
    EXPECT_EQ(200, map.GetCount());
    int value = -1;
    EXPECT_TRUE(map.Lookup(_T("key123"), value));
    EXPECT_EQ(123, value);
    EXPECT_FALSE(map.Lookup(_T("missing"), value));
    EXPECT_TRUE(map.RemoveKey(_T("key0")));
    // A second removal of the same key reports false.
    EXPECT_FALSE(map.RemoveKey(_T("key0")));

    std::set<int> seen;
    CString key;
    // GetNextAssoc advances pos and sets it to null after the last association.
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        map.GetNextAssoc(pos, key, value);
        seen.insert(value);
    }
    // After key0 is removed, 199 distinct values remain and none is 0.
    EXPECT_EQ(199u, seen.size());
    EXPECT_EQ(0u, seen.count(0));

    CMapPtrToPtr pointers;
    int target = 0;
    pointers.SetAt(&target, &target);
    void* found = nullptr;
    EXPECT_TRUE(pointers.Lookup(&target, found));
    EXPECT_EQ(&target, found);
}

} // namespace
