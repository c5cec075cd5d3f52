// ResourceScopeTest.cpp - the library's resources on the framework's resource
// chain, and CTiResourceScope switching to them. This program has a string
// 11000 of its own; the library's 11000 is "关于".
#include <Orbal.h>

#include <gtest/gtest.h>

#include "frame_tests_resource.h"

namespace {

TEST(ResourceScope, ProgramSeesItsOwnStringOutsideAndTheLibrarysInside)
{
    // The handle is saved here so the test can check that leaving the scopes restores exactly this
    // handle.
    const HINSTANCE before = AfxGetResourceHandle();
    EXPECT_STREQ(L"the test program's own 11000", tiLoadString(IDS_TEST_OWN_11000));
    {
        // While the scope is alive, AfxGetResourceHandle returns a different module, so id 11000
        // resolves to the library's string instead of the program's own.
        CTiResourceScope scope;
        EXPECT_NE(before, AfxGetResourceHandle());
        EXPECT_STREQ(L"\u5173\u4e8e", tiLoadString(11000));
        {
            // A nested scope switches to the same module again. The check after it shows that
            // ending the inner scope leaves the outer switch in force.
            CTiResourceScope nested;
            EXPECT_STREQ(L"\u5173\u4e8e", tiLoadString(11000));
        }
        EXPECT_STREQ(L"\u5173\u4e8e", tiLoadString(11000));
    }
    EXPECT_EQ(before, AfxGetResourceHandle());
    EXPECT_STREQ(L"the test program's own 11000", tiLoadString(11000));
}

TEST(ResourceScope, StringsTheProgramLacksAreFoundOnTheChain)
{
    // With no scope active, ids that only the library defines are still found, because MFC
    // searches the registered library chain.
    EXPECT_STREQ(L"\u6b63\u5728\u83b7\u53d6\u6570\u636e...", tiLoadString(11018));
    EXPECT_STREQ(L"\u68c0\u6d4b\u5931\u8d25\uff0c\u8bf7\u68c0\u67e5\u60a8\u7684\u7f51\u7edc\u540e\u518d\u6b21\u5c1d\u8bd5\uff01\n"
                 L"\u5982\u679c\u95ee\u9898\u4f9d\u65e7\u8bf7\u4e0e\u6211\u4eec\u53d6\u5f97\u8054\u7cfb\u3002",
                 tiLoadString(11001));
    CString missing;
    // Id 11999 exists in neither module: LoadString returns FALSE and the string stays empty.
    EXPECT_FALSE(missing.LoadString(11999));
    EXPECT_TRUE(missing.IsEmpty());
}

TEST(ResourceScope, FormatStringLoadsItsFormatFromTheResources)
{
    // The cast to UINT selects the overload that loads its format from the resources by id instead
    // of treating the argument as format text.
    EXPECT_STREQ(L"format 42 done", tiFormatString(static_cast<UINT>(IDS_TEST_FORMAT), 42, L"done"));
    CString formatted;
    formatted.Format(static_cast<UINT>(IDS_TEST_FORMAT), 7, L"ok");
    EXPECT_STREQ(L"format 7 ok", formatted);
}

TEST(LibraryEntry, RegistersTheLibraryOnceOnTheResourceChain)
{
    int libraries = 0;
    // The loop walks the CDynLinkLibrary chain of the current module state and counts the entries
    // whose module handle is the library's.
    for (CDynLinkLibrary* p = AfxGetModuleState()->m_pFirstDLL; p != nullptr; p = p->m_pNextDLL) {
        if (p->m_hModule == ::GetModuleHandleW(L"Orbal.dll"))
            ++libraries;
    }
    EXPECT_EQ(1, libraries);
}

} // namespace
