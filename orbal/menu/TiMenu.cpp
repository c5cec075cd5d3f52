// TiMenu.cpp - CTiMenu: building owner-drawn menus, keeping their item
// records, the shared images, measuring and painting.
//
// Sections:
//   1. Shared state and small helpers
//   2. Item records and building (templates, append, insert, modify)
//   3. Removing and destroying
//   4. Captions, sub-menus and look-ups
//   5. Images
//   6. Synchronising, mnemonics and accelerator alignment
//   7. Measuring and drawing
#include "TiMenu.h"

#include "draw/TiDCScope.h"
#include "draw/TiGdiHelper.h"
#include "draw/TiVisualManager.h"

#include <algorithm>
#include <cstring>
#include <memory>

// Makes the IsKindOf(RUNTIME_CLASS(CTiMenu)) checks in IsMenu, UpdateMenu and FindKeyboardShortcut
// work.
IMPLEMENT_DYNAMIC(CTiMenu, CMenu)

// ===========================================================================
// 1. Shared state and small helpers
// ===========================================================================

int CTiMenu::m_nImgCx = 16;
// The image size is shared by every CTiMenu. MeasureItem, DrawMenuItem and GetImageList read it,
// and SetMenuImageSize changes it.
int CTiMenu::m_nImgCy = 15;

namespace {

const int kThemeText = 46;       // menu text
const int kThemeGrayText = 51;   // greyed text and separators
const int kMaxDepth = 16;        // nesting allowed in a menu template

// The menu font of the non-client metrics, made for one use.
HFONT CreateMenuFont()
{
    LOGFONT lf{};
    // The caller owns the returned font and gets null when the system font could not be read.
    return CTiGdiHelper::GetSysLogFont(lf, 2) ? ::CreateFontIndirectW(&lf) : nullptr;
}

// A screen-compatible memory context with the menu font selected, for measuring.
class CMenuFontDC
{
public:
    CMenuFontDC() : m_hDC(::CreateCompatibleDC(nullptr)), m_hFont(CreateMenuFont())
    {
        // The old font is kept so the destructor can select it back before deleting the menu font.
        // A font still selected into a context cannot be deleted.
        m_hOldFont = m_hFont ? ::SelectObject(m_hDC, m_hFont) : nullptr;
    }
    ~CMenuFontDC()
    {
        if (m_hOldFont)
            ::SelectObject(m_hDC, m_hOldFont);
        if (m_hFont)
            ::DeleteObject(m_hFont);
        ::DeleteDC(m_hDC);
    }
    CMenuFontDC(const CMenuFontDC&) = delete;
    CMenuFontDC& operator=(const CMenuFontDC&) = delete;

    // Measures the width in pixels of the menu font. It stays 0 when measuring fails, because size
    // starts zeroed.
    int Width(const CString& str) const
    {
        SIZE size{};
        ::GetTextExtentPoint32W(m_hDC, str, str.GetLength(), &size);
        return size.cx;
    }

private:
    HDC m_hDC;
    HFONT m_hFont;
    HGDIOBJ m_hOldFont;
};

// The label of a caption: the text before the first tab, trailing spaces dropped.
CString LabelOf(const CString& strCaption)
{
    // For example, "Save   \tF2" gives "Save" and "&Open" is returned whole. The ampersand stays,
    // so labels compare with their mnemonics.
    const int nTab = strCaption.Find(L'\t');
    CString strLabel = nTab < 0 ? strCaption : strCaption.Left(nTab);
    strLabel.TrimRight(L' ');
    return strLabel;
}

// The text of an item the system holds (empty for owner-drawn items).
CString SystemItemText(HMENU hMenu, UINT nPos)
{
    // The first call with no buffer only returns the length. The buffer gets one more character
    // for the terminator.
    const int nLen = ::GetMenuStringW(hMenu, nPos, nullptr, 0, MF_BYPOSITION);
    if (nLen <= 0)
        return CString();
    std::unique_ptr<wchar_t[]> buffer(new wchar_t[static_cast<size_t>(nLen) + 1]);
    ::GetMenuStringW(hMenu, nPos, buffer.get(), nLen + 1, MF_BYPOSITION);
    return CString(buffer.get());
}

// The item states carried over whenever an item is applied again with ModifyMenuW.
const UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_MENUBREAK | MF_MENUBARBREAK | MF_HELP;

} // namespace

void CTiMenu::TiMenuData::SetCaption(LPCTSTR lpszText)
{
    if (lpszText == nullptr) {
        szCaption[0] = L'\0';
        return;
    }
    // Never more than the buffer holds, always terminated.
    size_t n = 0;
    // For a buffer of N characters, at most N-1 are copied, so a longer text is cut rather than
    // overrunning.
    while (n + 1 < TI_MENU_CAPTION_SIZE && lpszText[n] != L'\0') {
        szCaption[n] = lpszText[n];
        ++n;
    }
    szCaption[n] = L'\0';
}

CImageList& CTiMenu::SharedImages()
{
    // Function-local statics are made on first use and shared by every CTiMenu in the process,
    // together with ImageIDs and AllSubMenus.
    static CImageList images;
    return images;
}

CMap<UINT, UINT, int, int>& CTiMenu::ImageIDs()
{
    static CMap<UINT, UINT, int, int> ids;
    return ids;
}

CArray<HMENU, HMENU>& CTiMenu::AllSubMenus()
{
    static CArray<HMENU, HMENU> menus;
    return menus;
}

// The button-face colour becomes the mask colour when bitmaps are cut into images. Sub-menus copy
// it from their parent.
CTiMenu::CTiMenu() : m_clrBitmapBack(::GetSysColor(COLOR_BTNFACE)) {}

CTiMenu::~CTiMenu()
{
    // The base class decides about the handle: a window that still shows the menu keeps it.
    ReleaseOwned();
}

void CTiMenu::ForgetSubMenu(HMENU hMenu)
{
    // Walks backwards so RemoveAt does not skip the entry after a removed one. A handle listed
    // twice goes completely.
    for (INT_PTR i = AllSubMenus().GetSize() - 1; i >= 0; --i)
        if (AllSubMenus()[i] == hMenu)
            AllSubMenus().RemoveAt(i);
}

void CTiMenu::ReleaseOwned()
{
    // Detach takes the handle out of each sub-menu object before it is deleted. The handle is left
    // to the parent menu that holds it as a pop-up item.
    for (INT_PTR i = 0; i < m_SubMenus.GetSize(); ++i) {
        CTiMenu* pSub = m_SubMenus[i];
        ForgetSubMenu(pSub->m_hMenu);
        pSub->Detach();
        delete pSub;
    }
    m_SubMenus.RemoveAll();
    // Item records are owned by the menu, one per position. They are freed here, after the
    // sub-menus, because a record's nID may still be a sub-menu handle.
    for (INT_PTR i = 0; i < m_MenuData.GetSize(); ++i)
        delete m_MenuData[i];
    m_MenuData.RemoveAll();
}

CTiMenu::TiMenuData* CTiMenu::GetItemData(int nPos) const
{
    // Out-of-range positions, negative ones included, give null rather than an error.
    return nPos >= 0 && nPos < m_MenuData.GetSize() ? m_MenuData[nPos] : nullptr;
}

// ===========================================================================
// 2. Item records and building
// ===========================================================================

// Reads a menu template without ever stepping past its end.
struct CTiMenu::TemplateReader
{
    const BYTE* p;
    const BYTE* end;

    // Reads two bytes at any alignment, and returns false without moving when fewer than two bytes
    // are left.
    bool Word(WORD& w)
    {
        if (end - p < 2)
            return false;
        std::memcpy(&w, p, 2);
        p += 2;
        return true;
    }
    // Reads 16-bit characters up to a zero. Running out of bytes first fails and leaves str
    // unchanged.
    bool Text(CString& str)
    {
        CString strText;
        for (;;) {
            WORD ch;
            if (!Word(ch))
                return false;
            if (ch == 0)
                break;
            strText += static_cast<wchar_t>(ch);
        }
        str = strText;
        return true;
    }
};

BOOL CTiMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    // The resource module first, the executable after it.
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_MENU);
    // Tries the module that AfxFindResourceHandle picks first, then the executable when that
    // module lacks the menu.
    HRSRC hResource = ::FindResourceW(hInst, lpszResourceName, RT_MENU);
    if (hResource == nullptr) {
        hInst = ::GetModuleHandleW(nullptr);
        hResource = ::FindResourceW(hInst, lpszResourceName, RT_MENU);
    }
    if (hResource == nullptr)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hInst, hResource);
    const void* pData = hGlobal ? ::LockResource(hGlobal) : nullptr;
    // SizeofResource bounds the reader, so a damaged template fails instead of being read past its
    // end.
    return pData != nullptr && LoadMenuTemplate(pData, ::SizeofResource(hInst, hResource));
}

BOOL CTiMenu::LoadMenuTemplate(const void* pTemplate, DWORD cbTemplate)
{
    // Any existing menu and its records go first, so loading twice does not leak.
    if (m_hMenu != nullptr)
        DestroyMenu();
    TemplateReader reader{static_cast<const BYTE*>(pTemplate), static_cast<const BYTE*>(pTemplate) + cbTemplate};
    WORD wVersion = 0, wOffset = 0;
    // The header is two words: a version that must be 0, and a byte offset to the first item. An
    // offset pointing past the data is refused.
    if (pTemplate == nullptr || !reader.Word(wVersion) || !reader.Word(wOffset) || wVersion != 0 ||
        reader.end - reader.p < wOffset)
        return FALSE;
    reader.p += wOffset;
    if (!CreateMenu())
        return FALSE;
    // A parse failure destroys the partly built menu, releasing every record and sub-menu made so
    // far.
    if (!ParseLevel(reader, 0)) {
        DestroyMenu();
        return FALSE;
    }
    // Only the drop-down levels are owner-drawn: the top level goes back to text.
    for (int i = 0; i < GetItemDataCount(); ++i) {
        TiMenuData* pData = m_MenuData[i];
        // Each top-level record stays in m_MenuData, now as a plain string item. For a pop-up its
        // nID is the sub-menu handle, which ModifyMenuW takes as the pop-up to keep.
        pData->nFlags &= ~MF_OWNERDRAW;
        const UINT nFlags = MF_BYPOSITION | MF_STRING | (pData->nFlags & (kStateBits | MF_POPUP));
        ::ModifyMenuW(m_hMenu, static_cast<UINT>(i), nFlags, pData->nID, pData->szCaption);
    }
    m_bLoaded = TRUE;
    return TRUE;
}

BOOL CTiMenu::ParseLevel(TemplateReader& reader, int nDepth)
{
    // Nesting deeper than kMaxDepth levels fails, so a damaged template cannot recurse without
    // end.
    if (nDepth > kMaxDepth)
        return FALSE;
    for (;;) {
        WORD wFlags = 0, wID = 0;
        CString strText;
        if (!reader.Word(wFlags))
            return FALSE;
        const bool bPopup = (wFlags & MF_POPUP) != 0;
        // Pop-up entries carry no ID word in a template; only plain items do.
        if (!bPopup && !reader.Word(wID))
            return FALSE;
        if (!reader.Text(strText))
            return FALSE;
        const UINT nState = wFlags & kStateBits;
        if (bPopup) {
            // The sub-menu's record is the last one appended here. Its state bits are added only
            // after the whole sub-level has been read.
            CTiMenu* pSub = AppendODPopupMenu(strText);
            if (pSub == nullptr || !pSub->ParseLevel(reader, nDepth + 1))
                return FALSE;
            m_MenuData[GetItemDataCount() - 1]->nFlags |= nState;
            ::ModifyMenuW(m_hMenu, static_cast<UINT>(GetItemDataCount() - 1),
                          MF_BYPOSITION | MF_OWNERDRAW | MF_POPUP | nState, reinterpret_cast<UINT_PTR>(pSub->m_hMenu),
                          reinterpret_cast<LPCTSTR>(m_MenuData[GetItemDataCount() - 1]));
            // Padding runs once the sub-level is complete, so every caption is known when the
            // widest label is measured.
            pSub->InsertSpaces();
            pSub->m_bLoaded = TRUE;
        } else if ((wFlags & MF_SEPARATOR) || (wFlags == 0 && wID == 0 && strText.IsEmpty())) {
            AppendODMenu(L"", MF_OWNERDRAW | MF_SEPARATOR, 0);
        } else {
            AppendODMenu(strText, MF_OWNERDRAW | nState, wID);
        }
        // MF_END closes this level. A level without it runs until the reader fails, which fails
        // the whole load.
        if (wFlags & MF_END)
            return TRUE;
    }
}

CTiMenu::TiMenuData* CTiMenu::NewODMenu(int nPosition, UINT nFlags, UINT_PTR nID, LPCTSTR lpszText)
{
    auto* pData = new TiMenuData;
    pData->SetCaption(lpszText);
    // Separators always get ID 0, which SynchronizeMenu matches on.
    pData->nID = (nFlags & MF_SEPARATOR) ? 0 : nID;
    pData->nFlags = nFlags & ~MF_BYPOSITION;
    // For owner-drawn items the record pointer itself goes to the system as item data. MeasureItem
    // and DrawMenuItem read it back from itemData.
    const LPCTSTR lpszItem = (nFlags & MF_OWNERDRAW) ? reinterpret_cast<LPCTSTR>(pData) : lpszText;
    const UINT nItemFlags = nFlags & ~MF_BYPOSITION;
    // Positions outside the current items append. Otherwise the item and its record go to the same
    // index, so m_MenuData mirrors the menu order.
    const BOOL bDone = nPosition < 0 || nPosition >= GetItemDataCount()
                           ? ::AppendMenuW(m_hMenu, nItemFlags, pData->nID, lpszItem)
                           : ::InsertMenuW(m_hMenu, static_cast<UINT>(nPosition), nItemFlags | MF_BYPOSITION,
                                           pData->nID, lpszItem);
    // If the system refuses the item, the record is freed and the menu is left as it was.
    if (!bDone) {
        delete pData;
        return nullptr;
    }
    if (nPosition < 0 || nPosition >= GetItemDataCount())
        m_MenuData.Add(pData);
    else
        m_MenuData.InsertAt(nPosition, pData);
    return pData;
}

void CTiMenu::SetItemImage(TiMenuData* pData, int nImage)
{
    // A negative index, which is what a failed image add returns, leaves the previous image in
    // place.
    if (pData != nullptr && nImage >= 0)
        pData->nImage = nImage;
}

BOOL CTiMenu::AppendMenu(UINT nFlags, UINT_PTR nID, LPCTSTR lpszText, CImageList* pImageList, int nImage)
{
    return AppendODMenu(lpszText, nFlags, nID, pImageList, nImage);
}

// The whole bitmap becomes one shared image, keyed by the item's command ID.
BOOL CTiMenu::AppendMenu(UINT nFlags, UINT_PTR nID, LPCTSTR lpszText, CBitmap* pBitmap)
{
    if (!AppendODMenu(lpszText, nFlags, nID))
        return FALSE;
    if (pBitmap != nullptr && pBitmap->GetSafeHandle() != nullptr)
        SetItemImage(m_MenuData[GetItemDataCount() - 1],
                     AddBitmapToImageList(static_cast<HBITMAP>(pBitmap->GetSafeHandle()), static_cast<UINT>(nID)));
    return TRUE;
}

BOOL CTiMenu::AppendODMenu(LPCTSTR lpszText, UINT nFlags, UINT_PTR nID, CImageList* pImageList, int nImage)
{
    if (m_hMenu == nullptr)
        return FALSE;
    // Every appended item is made owner-drawn, whatever flags the caller passed.
    TiMenuData* pData = NewODMenu(-1, nFlags | MF_OWNERDRAW, nID, lpszText);
    if (pData == nullptr)
        return FALSE;
    if (pImageList != nullptr && nImage >= 0)
        SetItemImage(pData, AddToImageList(pImageList, nImage, static_cast<UINT>(nID)));
    return TRUE;
}

CTiMenu* CTiMenu::AppendODPopupMenu(LPCTSTR lpszText)
{
    if (m_hMenu == nullptr)
        return nullptr;
    auto* pSub = new CTiMenu;
    pSub->m_clrBitmapBack = m_clrBitmapBack;
    // The new item's ID is the sub-menu handle. That is how RemoveItemData and SynchronizeMenu
    // later recognise the owned sub-menu.
    if (!pSub->CreatePopupMenu() ||
        NewODMenu(-1, MF_POPUP | MF_OWNERDRAW, reinterpret_cast<UINT_PTR>(pSub->m_hMenu), lpszText) == nullptr) {
        delete pSub;
        return nullptr;
    }
    m_SubMenus.Add(pSub);
    // Registered process-wide so IsMenu recognises the handle without a CTiMenu wrapper.
    AllSubMenus().Add(pSub->m_hMenu);
    return pSub;
}

int CTiMenu::FindPosition(UINT nPosition, UINT nFlags) const
{
    const int nCount = m_hMenu ? ::GetMenuItemCount(m_hMenu) : 0;
    // By position, anything past the last item gives -1.
    if (nFlags & MF_BYPOSITION)
        return static_cast<int>(nPosition) < nCount ? static_cast<int>(nPosition) : -1;
    for (int i = 0; i < nCount; ++i) {
        // Pop-up items are skipped, so a sub-menu handle never matches a command ID. Only this
        // level is searched; FindMenuOption goes deeper.
        if (::GetSubMenu(m_hMenu, i) == nullptr && ::GetMenuItemID(m_hMenu, i) == nPosition)
            return i;
    }
    return -1;
}

BOOL CTiMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nID, LPCTSTR lpszText, CImageList* pImageList,
                         int nImage)
{
    return InsertODMenu(nPosition, lpszText, nFlags, nID, pImageList, nImage);
}

BOOL CTiMenu::InsertODMenu(UINT nPosition, LPCTSTR lpszText, UINT nFlags, UINT_PTR nID, CImageList* pImageList,
                           int nImage)
{
    if (m_hMenu == nullptr)
        return FALSE;
    int nPos = -1;
    CTiMenu* pMenu = this;
    if (nFlags & MF_BYPOSITION) {
        nPos = static_cast<int>(nPosition);
    } else {
        // By command, the new item goes before the item with that ID, and into whichever menu of
        // the tree holds it.
        pMenu = FindMenuOption(nPosition, nPos);
        if (pMenu == nullptr)
            return FALSE;
    }
    TiMenuData* pData = pMenu->NewODMenu(nPos, (nFlags & ~MF_BYPOSITION) | MF_OWNERDRAW, nID, lpszText);
    if (pData == nullptr)
        return FALSE;
    if (pImageList != nullptr && nImage >= 0)
        SetItemImage(pData, AddToImageList(pImageList, nImage, static_cast<UINT>(nID)));
    return TRUE;
}

BOOL CTiMenu::ModifyODMenu(LPCTSTR lpszText, UINT nID, CImageList* pImageList, int nImage)
{
    int nPos = -1;
    CTiMenu* pMenu = FindMenuOption(nID, nPos);
    TiMenuData* pData = pMenu ? pMenu->GetItemData(nPos) : nullptr;
    if (pData == nullptr)
        return FALSE;
    // The image is replaced before the text. A null text keeps the caption and counts as success.
    if (pImageList != nullptr && nImage >= 0)
        SetItemImage(pData, AddToImageList(pImageList, nImage, nID));
    return lpszText == nullptr || pMenu->SetMenuText(static_cast<UINT>(nPos), lpszText, MF_BYPOSITION);
}

BOOL CTiMenu::ModifyODMenu(LPCTSTR lpszText, UINT nID, CBitmap* pBitmap)
{
    int nPos = -1;
    CTiMenu* pMenu = FindMenuOption(nID, nPos);
    TiMenuData* pData = pMenu ? pMenu->GetItemData(nPos) : nullptr;
    if (pData == nullptr)
        return FALSE;
    if (pBitmap != nullptr && pBitmap->GetSafeHandle() != nullptr)
        SetItemImage(pData, AddBitmapToImageList(static_cast<HBITMAP>(pBitmap->GetSafeHandle()), nID));
    return lpszText == nullptr || pMenu->SetMenuText(static_cast<UINT>(nPos), lpszText, MF_BYPOSITION);
}

// ===========================================================================
// 3. Removing and destroying
// ===========================================================================

void CTiMenu::RemoveItemData(int nPos, BOOL bDestroySubMenu)
{
    // With bDestroySubMenu set, the owned sub-menu whose handle equals the record's nID is
    // destroyed with all its records. Otherwise only the record goes.
    TiMenuData* pData = GetItemData(nPos);
    if (pData == nullptr)
        return;
    if (bDestroySubMenu && (pData->nFlags & MF_POPUP)) {
        for (INT_PTR i = 0; i < m_SubMenus.GetSize(); ++i) {
            CTiMenu* pSub = m_SubMenus[i];
            if (reinterpret_cast<UINT_PTR>(pSub->m_hMenu) != pData->nID)
                continue;
            ForgetSubMenu(pSub->m_hMenu);
            pSub->DestroyMenu();
            delete pSub;
            m_SubMenus.RemoveAt(i);
            break;
        }
    }
    delete pData;
    m_MenuData.RemoveAt(nPos);
}

BOOL CTiMenu::TakeOut(UINT nPosition, UINT nFlags, BOOL bDestroySubMenu)
{
    // Looks on this level first, then, when removing by command, through the sub-menus.
    int nPos = FindPosition(nPosition, nFlags);
    CTiMenu* pMenu = this;
    if (nPos < 0 && !(nFlags & MF_BYPOSITION))
        pMenu = FindMenuOption(nPosition, nPos);
    // Taken out first in either case, so that a sub-menu is destroyed once, by its owner.
    if (pMenu == nullptr || nPos < 0 || !::RemoveMenu(pMenu->m_hMenu, static_cast<UINT>(nPos), MF_BYPOSITION))
        return FALSE;
    // The system item was already removed above, so the sub-menu handle is destroyed only here and
    // only once.
    pMenu->RemoveItemData(nPos, bDestroySubMenu);
    return TRUE;
}

int CTiMenu::TakeOut(LPCTSTR lpszText, TiMenuSeperator sep, BOOL bDestroySubMenu)
{
    const int nPos = GetMenuPosition(lpszText);
    if (nPos < 0)
        return -1;
    // Returns the position the named item had, or -1 when no caption matches.
    TakeOut(static_cast<UINT>(nPos), MF_BYPOSITION, bDestroySubMenu);
    // After the first removal, the item at nPos-1 is the one that stood just before the named
    // item.
    if ((sep == TiMenuSepHead || sep == TiMenuSepTail || sep == TiMenuSepBoth) && nPos > 0) {
        TakeOut(static_cast<UINT>(nPos - 1), MF_BYPOSITION, bDestroySubMenu);
        // The item that followed has moved into the place before.
        if (sep == TiMenuSepBoth)
            TakeOut(static_cast<UINT>(nPos - 1), MF_BYPOSITION, bDestroySubMenu);
    }
    return nPos;
}

BOOL CTiMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return TakeOut(nPosition, nFlags, FALSE); }
BOOL CTiMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return TakeOut(nPosition, nFlags, TRUE); }
int CTiMenu::RemoveMenu(LPCTSTR lpszText, TiMenuSeperator sep) { return TakeOut(lpszText, sep, FALSE); }
int CTiMenu::DeleteMenu(LPCTSTR lpszText, TiMenuSeperator sep) { return TakeOut(lpszText, sep, TRUE); }

// DestroyMenu on the handle destroys the sub-menu handles too, so the owned objects only have to
// let go of them.
BOOL CTiMenu::DestroyMenu()
{
    // The sub-menus' handles go with ours.
    ReleaseOwned();
    m_bLoaded = FALSE;
    return CMenu::DestroyMenu();
}

// ===========================================================================
// 4. Captions, sub-menus and look-ups
// ===========================================================================

BOOL CTiMenu::GetMenuText(UINT nID, CString& strText, UINT nFlags) const
{
    int nPos = FindPosition(nID, nFlags);
    const CTiMenu* pMenu = this;
    if (nPos < 0 && !(nFlags & MF_BYPOSITION))
        pMenu = FindMenuOption(nID, nPos);
    if (pMenu == nullptr || nPos < 0)
        return FALSE;
    // Records exist only for items made or synchronised here. Other items give the text the system
    // holds.
    if (const TiMenuData* pData = pMenu->GetItemData(nPos))
        strText = pData->szCaption;
    else
        strText = SystemItemText(pMenu->m_hMenu, static_cast<UINT>(nPos));
    return TRUE;
}

BOOL CTiMenu::SetMenuText(UINT nID, LPCTSTR lpszText, UINT nFlags)
{
    int nPos = FindPosition(nID, nFlags);
    CTiMenu* pMenu = this;
    if (nPos < 0 && !(nFlags & MF_BYPOSITION))
        pMenu = FindMenuOption(nID, nPos);
    TiMenuData* pData = pMenu ? pMenu->GetItemData(nPos) : nullptr;
    if (pData == nullptr)
        return FALSE;
    // The state is read from the system, so check marks and greying survive the text change.
    pData->SetCaption(lpszText);
    // Applying the item again makes the system measure it anew (or shows the
    // new text of a plain top-level item).
    const UINT nState = ::GetMenuState(pMenu->m_hMenu, static_cast<UINT>(nPos), MF_BYPOSITION) & kStateBits;
    // Only the kind of the item is kept from the record; the state comes from the system.
    const UINT nKind = pData->nFlags & (MF_POPUP | MF_SEPARATOR | MF_OWNERDRAW);
    const LPCTSTR lpszItem =
        (nKind & MF_OWNERDRAW) ? reinterpret_cast<LPCTSTR>(pData) : static_cast<LPCTSTR>(pData->szCaption);
    return ::ModifyMenuW(pMenu->m_hMenu, static_cast<UINT>(nPos), MF_BYPOSITION | nKind | nState, pData->nID,
                         lpszItem);
}

// Returns the base-class wrapper of the pop-up. GetSubTiMenu finds the owned CTiMenu instead.
CMenu* CTiMenu::GetSubMenu(int nPos) const { return CMenu::GetSubMenu(nPos); }

int CTiMenu::GetMenuPosition(LPCTSTR lpszText) const
{
    if (lpszText == nullptr || m_hMenu == nullptr)
        return -1;
    // Labels are compared, so accelerator text and the padding from InsertSpaces do not matter:
    // "Open\tCtrl+O" matches "Open    \tCtrl+O". An empty wanted label never matches.
    const CString strWanted = LabelOf(lpszText);
    const int nCount = ::GetMenuItemCount(m_hMenu);
    for (int i = 0; i < nCount; ++i) {
        const TiMenuData* pData = GetItemData(i);
        const CString strCaption = pData ? CString(pData->szCaption) : SystemItemText(m_hMenu, static_cast<UINT>(i));
        if (!strWanted.IsEmpty() && LabelOf(strCaption) == strWanted)
            return i;
    }
    return -1;
}

CMenu* CTiMenu::GetSubMenu(LPCTSTR lpszText) const
{
    const int nPos = GetMenuPosition(lpszText);
    return nPos < 0 ? nullptr : GetSubMenu(nPos);
}

CTiMenu* CTiMenu::GetSubTiMenu(LPCTSTR lpszText) const
{
    const int nPos = GetMenuPosition(lpszText);
    // Null when the named item has no sub-menu or when that sub-menu is not one this menu owns.
    HMENU hSub = nPos < 0 ? nullptr : ::GetSubMenu(m_hMenu, nPos);
    for (INT_PTR i = 0; hSub != nullptr && i < m_SubMenus.GetSize(); ++i)
        if (m_SubMenus[i]->m_hMenu == hSub)
            return m_SubMenus[i];
    return nullptr;
}

CTiMenu* CTiMenu::FindMenuOption(UINT nID, int& nPos) const
{
    // Depth-first, with this level before any sub-menu. nPos is the position within the returned
    // menu.
    nPos = FindPosition(nID, MF_BYCOMMAND);
    if (nPos >= 0)
        return const_cast<CTiMenu*>(this);
    for (INT_PTR i = 0; i < m_SubMenus.GetSize(); ++i)
        if (CTiMenu* pFound = m_SubMenus[i]->FindMenuOption(nID, nPos))
            return pFound;
    // Each failed recursive call already set -1. This line repeats it for the top call.
    nPos = -1;
    return nullptr;
}

CTiMenu::TiMenuData* CTiMenu::FindMenuItem(UINT nID) const
{
    int nPos = -1;
    const CTiMenu* pMenu = FindMenuOption(nID, nPos);
    return pMenu ? pMenu->GetItemData(nPos) : nullptr;
}

void CTiMenu::CheckMenuAllItem(BOOL bCheck)
{
    const int nCount = m_hMenu ? ::GetMenuItemCount(m_hMenu) : 0;
    for (int i = 0; i < nCount; ++i) {
        const UINT nState = ::GetMenuState(m_hMenu, static_cast<UINT>(i), MF_BYPOSITION);
        // Only command items get checked; pop-ups and separators are left alone. Owned sub-menus
        // follow recursively.
        if (::GetSubMenu(m_hMenu, i) != nullptr || (nState & MF_SEPARATOR))
            continue;
        ::CheckMenuItem(m_hMenu, static_cast<UINT>(i), MF_BYPOSITION | (bCheck ? MF_CHECKED : MF_UNCHECKED));
    }
    for (INT_PTR i = 0; i < m_SubMenus.GetSize(); ++i)
        m_SubMenus[i]->CheckMenuAllItem(bCheck);
}

BOOL CTiMenu::IsMenu(CMenu* pMenu) { return pMenu != nullptr && IsMenu(pMenu->m_hMenu); }

// True for any sub-menu handle that AppendODPopupMenu made, or for a handle permanently attached
// to a CTiMenu.
BOOL CTiMenu::IsMenu(HMENU hMenu)
{
    if (hMenu == nullptr)
        return FALSE;
    for (INT_PTR i = 0; i < AllSubMenus().GetSize(); ++i)
        if (AllSubMenus()[i] == hMenu)
            return TRUE;
    CMenu* pMenu = CMenu::FromHandlePermanent(hMenu);
    return pMenu != nullptr && pMenu->IsKindOf(RUNTIME_CLASS(CTiMenu));
}

// ===========================================================================
// 5. Images
// ===========================================================================

CImageList* CTiMenu::GetImageList()
{
    CImageList& images = SharedImages();
    // Created lazily at the current image size, so after ClearImages the next call makes a list of
    // the new size.
    if (images.GetSafeHandle() == nullptr)
        images.Create(m_nImgCx, m_nImgCy, ILC_COLOR32 | ILC_MASK, 0, 8);
    return &images;
}

int CTiMenu::GetImageIndex(UINT nID)
{
    int nIndex = -1;
    return ImageIDs().Lookup(nID, nIndex) ? nIndex : -1;
}

void CTiMenu::SetMenuImageSize(int cx, int cy)
{
    // Non-positive sizes and the current size change nothing.
    if (cx <= 0 || cy <= 0 || (cx == m_nImgCx && cy == m_nImgCy))
        return;
    m_nImgCx = cx;
    m_nImgCy = cy;
    // Images of the old size cannot stay in the list.
    ClearImages();
}

void CTiMenu::ClearImages()
{
    // The list and the ID map are emptied together, so no ID points at a lost image.
    SharedImages().DeleteImageList();
    ImageIDs().RemoveAll();
}

int CTiMenu::AddToImageList(CImageList* pList, int nIndex, UINT nID)
{
    // A bad list or an out-of-range index gives -1 and adds nothing.
    if (pList == nullptr || pList->GetSafeHandle() == nullptr || nIndex < 0 || nIndex >= pList->GetImageCount())
        return -1;
    HICON hIcon = pList->ExtractIcon(nIndex);
    if (hIcon == nullptr)
        return -1;
    CImageList* pShared = GetImageList();
    // One image per command ID: an ID already known replaces its image in place instead of adding
    // another.
    int nShared = GetImageIndex(nID);
    // The icon is destroyed after Replace or Add because the image list keeps its own copy.
    if (nShared >= 0) {
        pShared->Replace(nShared, hIcon);
    } else {
        nShared = pShared->Add(hIcon);
        if (nShared >= 0)
            ImageIDs().SetAt(nID, nShared);
    }
    ::DestroyIcon(hIcon);
    return nShared;
}

namespace {

// A list of cx-wide images cut from a bitmap strip, with clrMask transparent.
// AddMasked blackens the masked pixels of the bitmap it gets: it gets a copy.
BOOL StripToList(HBITMAP hBitmap, int cx, COLORREF clrMask, CImageList& list)
{
    BITMAP bm{};
    if (hBitmap == nullptr || ::GetObjectW(hBitmap, sizeof(bm), &bm) == 0 || cx <= 0 || bm.bmWidth < cx)
        return FALSE;
    HBITMAP hCopy = static_cast<HBITMAP>(::CopyImage(hBitmap, IMAGE_BITMAP, 0, 0, 0));
    if (hCopy == nullptr)
        return FALSE;
    // Each image is cx wide and the bitmap's height tall, so a 160-pixel strip with cx 16 gives 10
    // images.
    BOOL bDone = list.Create(cx, bm.bmHeight, ILC_COLOR32 | ILC_MASK, 0, 8) &&
                 ::ImageList_AddMasked(list.GetSafeHandle(), hCopy, clrMask) >= 0;
    ::DeleteObject(hCopy);
    return bDone;
}

} // namespace

int CTiMenu::AddBitmapToImageList(HBITMAP hBitmap, UINT nID)
{
    BITMAP bm{};
    if (hBitmap == nullptr || ::GetObjectW(hBitmap, sizeof(bm), &bm) == 0)
        return -1;
    CImageList list;
    // The bitmap's full width is used, so the whole picture is one image.
    if (!StripToList(hBitmap, bm.bmWidth, m_clrBitmapBack, list))
        return -1;
    return AddToImageList(&list, 0, nID);
}

BOOL CTiMenu::SetImage(HBITMAP hBitmap, const UINT* pIDs, int nCount)
{
    CImageList list;
    if (pIDs == nullptr || !StripToList(hBitmap, m_nImgCx, m_clrBitmapBack, list))
        return FALSE;
    // Image i goes to pIDs[i]. A zero ID skips its image, and IDs beyond the last image are
    // ignored.
    for (int i = 0; i < nCount && i < list.GetImageCount(); ++i) {
        if (pIDs[i] == 0)
            continue;
        // The image is kept even when no item has the ID yet, because DrawMenuItem also looks
        // images up by command ID.
        const int nImage = AddToImageList(&list, i, pIDs[i]);
        if (TiMenuData* pData = FindMenuItem(pIDs[i]))
            SetItemImage(pData, nImage);
    }
    // TRUE as soon as the strip could be cut, whether or not single images were added.
    return TRUE;
}

BOOL CTiMenu::SetImage(UINT nBitmapID, const UINT* pIDs, int nCount)
{
    const LPCTSTR lpszName = MAKEINTRESOURCE(nBitmapID);
    HINSTANCE hInst = AfxFindResourceHandle(lpszName, RT_BITMAP);
    // A bitmap that fails to load reaches SetImage as null, which then returns FALSE.
    HBITMAP hBitmap = static_cast<HBITMAP>(::LoadImageW(hInst, lpszName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    const BOOL bDone = SetImage(hBitmap, pIDs, nCount);
    // StripToList worked on a copy, so the loaded bitmap is always freed here.
    if (hBitmap != nullptr)
        ::DeleteObject(hBitmap);
    return bDone;
}

BOOL CTiMenu::SetImage(LPCTSTR lpszBitmapFile, const UINT* pIDs, int nCount)
{
    HBITMAP hBitmap = static_cast<HBITMAP>(
        ::LoadImageW(nullptr, lpszBitmapFile, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    const BOOL bDone = SetImage(hBitmap, pIDs, nCount);
    if (hBitmap != nullptr)
        ::DeleteObject(hBitmap);
    return bDone;
}

BOOL CTiMenu::SetImage(CImageList* pImageList)
{
    if (pImageList == nullptr || pImageList->GetSafeHandle() == nullptr)
        return FALSE;
    SharedImages().DeleteImageList();
    // The shared list becomes a copy of pImageList. The ID map is not touched.
    return SharedImages().Create(pImageList);
}

int CTiMenu::LoadToolbar(UINT nToolBarID, int bReplace)
{
    CToolBarResource toolbar;
    if (!toolbar.Load(nToolBarID))
        return 0;
    CImageList list;
    if (!StripToList(toolbar.GetBitmap(), toolbar.GetButtonWidth(), m_clrBitmapBack, list))
        return 0;
    if (bReplace)
        ClearImages();
    for (int i = 0; i < toolbar.GetButtonCount(); ++i) {
        const UINT nID = toolbar.GetButtonID(i);
        // Only buttons whose command exists somewhere in the menu tree get an image.
        if (nID == 0 || FindMenuItem(nID) == nullptr)
            continue;
        // A null text keeps each item's caption and changes only its image.
        ModifyODMenu(nullptr, nID, &list, toolbar.GetImageIndex(i));
    }
    // 1 once the toolbar is loaded and cut, even if no button matched an item.
    return 1;
}

int CTiMenu::LoadToolbars(const UINT* pToolBarIDs, int nCount, int bReplace)
{
    if (pToolBarIDs == nullptr)
        return 0;
    // Replacing empties the list once, before the first toolbar: the images
    // of every toolbar in the call stay.
    if (bReplace)
        ClearImages();
    int nResult = 1;
    // One failing toolbar makes the result 0 but does not stop the others.
    for (int i = 0; i < nCount; ++i)
        if (!LoadToolbar(pToolBarIDs[i], 0))
            nResult = 0;
    return nResult;
}

// ===========================================================================
// 6. Synchronising, mnemonics and accelerator alignment
// ===========================================================================

void CTiMenu::UpdateMenu(CMenu* pMenu)
{
    // Only menus permanently wrapped by a CTiMenu are synchronised; other menus are left alone.
    CMenu* pWrapped = pMenu ? CMenu::FromHandlePermanent(pMenu->m_hMenu) : nullptr;
    if (pWrapped != nullptr && pWrapped->IsKindOf(RUNTIME_CLASS(CTiMenu)))
        static_cast<CTiMenu*>(pWrapped)->SynchronizeMenu();
}

// Rebuilds the records to match the items the system now holds, for example items added through
// plain CMenu calls. It also turns every item owner-drawn.
void CTiMenu::SynchronizeMenu()
{
    if (m_hMenu == nullptr)
        return;
    for (INT_PTR i = 0; i < m_MenuData.GetSize(); ++i)
        m_MenuData[i]->nUsed = 0;
    // Returns the first record not yet used that matches. Marking records used lets two separators
    // or a repeated ID each take their own record.
    const auto take = [this](auto match) -> TiMenuData* {
        for (INT_PTR i = 0; i < m_MenuData.GetSize(); ++i)
            if (!m_MenuData[i]->nUsed && match(m_MenuData[i]))
                return m_MenuData[i];
        return nullptr;
    };
    CArray<TiMenuData*, TiMenuData*> list;
    const int nCount = ::GetMenuItemCount(m_hMenu);
    for (int i = 0; i < nCount; ++i) {
        const UINT nPos = static_cast<UINT>(i);
        const UINT nState = ::GetMenuState(m_hMenu, nPos, MF_BYPOSITION);
        const CString strText = SystemItemText(m_hMenu, nPos);
        TiMenuData* pData = nullptr;
        UINT nFlags;
        UINT_PTR nID;
        // Pop-ups are matched by handle, separators by kind, and command items by ID and kind.
        if (HMENU hSub = ::GetSubMenu(m_hMenu, i)) {
            nID = reinterpret_cast<UINT_PTR>(hSub);
            nFlags = MF_BYPOSITION | MF_OWNERDRAW | MF_POPUP;
            pData = take([nID](TiMenuData* p) { return p->nID == nID; });
        } else if (nState & MF_SEPARATOR) {
            nID = 0;
            nFlags = MF_BYPOSITION | MF_OWNERDRAW | MF_SEPARATOR;
            pData = take([](TiMenuData* p) { return p->nID == 0 && (p->nFlags & MF_SEPARATOR); });
        } else {
            nID = ::GetMenuItemID(m_hMenu, i);
            nFlags = (nState & kStateBits) | MF_BYPOSITION | MF_OWNERDRAW;
            pData = take([nID](TiMenuData* p) { return p->nID == nID && !(p->nFlags & (MF_POPUP | MF_SEPARATOR)); });
        }
        // An item with no record gets a new one carrying the system's text.
        if (pData == nullptr) {
            pData = new TiMenuData;
            pData->nID = nID;
            pData->SetCaption(strText);
        } else if (!strText.IsEmpty()) {
            // Owner-drawn items report an empty text, so a matched record keeps its caption unless
            // the system holds real text.
            pData->SetCaption(strText);
        }
        pData->nFlags = nFlags & ~MF_BYPOSITION;
        pData->nUsed = 1;
        ::ModifyMenuW(m_hMenu, nPos, nFlags | (nState & kStateBits), nID, reinterpret_cast<LPCTSTR>(pData));
        // The new list is in menu order, so record index equals item position.
        list.Add(pData);
    }
    // Records that no item took are freed before the list replaces the old one.
    for (INT_PTR i = 0; i < m_MenuData.GetSize(); ++i)
        if (!m_MenuData[i]->nUsed)
            delete m_MenuData[i];
    m_MenuData.RemoveAll();
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        m_MenuData.Add(list[i]);
}

LRESULT CTiMenu::FindKeyboardShortcut(UINT ch, UINT nFlags, CMenu* pMenu)
{
    // Only pop-up menus wrapped permanently by a CTiMenu are searched; anything else returns 0 and
    // is left to the system.
    if (!(nFlags & MF_POPUP) || pMenu == nullptr)
        return 0;
    CMenu* pWrapped = CMenu::FromHandlePermanent(pMenu->m_hMenu);
    if (pWrapped == nullptr || !pWrapped->IsKindOf(RUNTIME_CLASS(CTiMenu)))
        return 0;
    auto* pTiMenu = static_cast<CTiMenu*>(pWrapped);
    // When the counts differ the records are rebuilt first, so index i is item position i.
    if (::GetMenuItemCount(pTiMenu->m_hMenu) != pTiMenu->GetItemDataCount())
        pTiMenu->SynchronizeMenu();
    // Pressing 'O' gives "&o", which is found in a lower-cased caption such as "&open file".
    wchar_t szKey[3] = {L'&', static_cast<wchar_t>(ch), L'\0'};
    ::CharLowerW(szKey);
    for (int i = 0; i < pTiMenu->GetItemDataCount(); ++i) {
        CString strCaption = pTiMenu->m_MenuData[i]->szCaption;
        // The first matching item wins. The high word 2 is MNC_EXECUTE, which tells the system to
        // choose and run item i.
        strCaption.MakeLower();
        if (strCaption.Find(szKey) >= 0)
            return MAKELRESULT(i, 2);
    }
    return 0;
}

void CTiMenu::InsertSpaces()
{
    if (m_hMenu == nullptr || m_MenuData.GetSize() == 0)
        return;
    // nWidth is the widest label plus one space. Each caption with a tab is then padded until its
    // label reaches that width.
    const CMenuFontDC dc;
    int nWidth = 0;
    for (INT_PTR i = 0; i < m_MenuData.GetSize(); ++i)
        nWidth = std::max(nWidth, dc.Width(LabelOf(m_MenuData[i]->szCaption) + L" "));
    for (INT_PTR i = 0; i < m_MenuData.GetSize(); ++i) {
        TiMenuData* pData = m_MenuData[i];
        const CString strCaption = pData->szCaption;
        const int nTab = strCaption.Find(L'\t');
        // Items without an accelerator are left as they are.
        if (nTab < 0)
            continue;
        const CString strTail = strCaption.Mid(nTab);   // the tab and the accelerator
        CString strLabel = LabelOf(strCaption);
        // Spaces only while the whole caption still fits its buffer.
        while (dc.Width(strLabel) < nWidth && strLabel.GetLength() + strTail.GetLength() + 1 < TI_MENU_CAPTION_SIZE)
            strLabel += L' ';
        // Example: labels "Open" at 30 pixels and "Save As" at 50, with a 4-pixel space, give
        // nWidth 54. "Open" gets spaces until it is at least 54 wide.
        pData->SetCaption(strLabel + strTail);
    }
}

// ===========================================================================
// 7. Measuring and drawing
// ===========================================================================

void CTiMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    if (lpMIS == nullptr || lpMIS->CtlType != ODT_MENU)
        return;
    const auto* pData = reinterpret_cast<const TiMenuData*>(lpMIS->itemData);
    if (pData == nullptr)
        return;
    const int nBarHeight = ::GetSystemMetrics(SM_CYMENU);
    // Separators are half a menu-bar height tall and add no width.
    if (pData->nFlags & MF_SEPARATOR) {
        lpMIS->itemWidth = 0;
        lpMIS->itemHeight = static_cast<UINT>(nBarHeight / 2);
        return;
    }
    // The caption as it is drawn: the tab becomes the gap before the accelerator.
    CString strText = pData->szCaption;
    // The measured text includes the padding spaces, so every padded item measures about the same.
    strText.Replace(L"\t", L" ");
    const CMenuFontDC dc;
    // With 16 by 15 images and 80 pixels of text, the item is 108 wide and max(SM_CYMENU, 21)
    // tall.
    lpMIS->itemWidth = static_cast<UINT>(m_nImgCx + dc.Width(strText) + 12);
    lpMIS->itemHeight = static_cast<UINT>(std::max(nBarHeight, m_nImgCy + 6));
}

void CTiMenu::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // Only menu items that carry a record are drawn.
    if (lpDIS != nullptr && lpDIS->CtlType == ODT_MENU && lpDIS->itemData != 0)
        DrawMenuItem(lpDIS);
}

void CTiMenu::DrawCaption(CDC* pDC, const CRect& rect, const TiMenuData* pData, COLORREF clrText)
{
    const CString strCaption = pData->szCaption;
    const int nTab = strCaption.Find(L'\t');
    const CString strLabel = nTab < 0 ? strCaption : strCaption.Left(nTab);
    const UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOCLIP;
    HFONT hFont = CreateMenuFont();
    CSelectObjectScope font(pDC->GetSafeHdc(), hFont, TRUE);
    const COLORREF clrShadow = RGB(255, 255, 255);
    // The label keeps prefix handling, so an ampersand underlines the next letter. clrShadow is
    // white.
    m_textStyle.DrawTextW(pDC, rect, strLabel, clrText, clrShadow, nFormat);
    if (nTab < 0)
        return;
    // The accelerator starts where the padded label ends: InsertSpaces made
    // that the same column for every item of the menu.
    SIZE size{};
    ::GetTextExtentPoint32W(pDC->GetSafeHdc(), strLabel, strLabel.GetLength(), &size);
    // The label still includes its padding, so its width is the shared column set by InsertSpaces.
    CRect rectAccel = rect;
    rectAccel.left += size.cx;
    // DT_NOPREFIX shows an ampersand in the accelerator text literally.
    m_textStyle.DrawTextW(pDC, rectAccel, strCaption.Mid(nTab + 1), clrText, clrShadow, nFormat | DT_NOPREFIX);
}

void CTiMenu::DrawMenuItem(LPDRAWITEMSTRUCT lpDIS)
{
    const auto* pData = reinterpret_cast<const TiMenuData*>(lpDIS->itemData);
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const CRect rect = lpDIS->rcItem;
    CTiVisualManager* pVisual = CTiVisualManager::GetInstance();
    if (pData == nullptr || pDC == nullptr || pVisual == nullptr)
        return;
    const bool bGrayed = (lpDIS->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    // A greyed item is never shown selected.
    const bool bSelected = (lpDIS->itemState & ODS_SELECTED) && !bGrayed;
    const bool bChecked = (lpDIS->itemState & ODS_CHECKED) != 0;

    // The left column is the image width plus 6. The check box is image width plus 4 wide and the
    // item height less 2 tall, centred in the column, and the image is centred in the box.
    CRect rectColumn(rect.left, rect.top, rect.left + m_nImgCx + 6, rect.bottom);
    CRect rectBox(0, 0, m_nImgCx + 4, rect.Height() - 2);
    // With 16 by 15 images and a 22-pixel item: the column is 22 wide, the box 20 by 20 at (1,1),
    // and the image at (3,3) from the item's corner.
    rectBox.OffsetRect(rectColumn.left + (rectColumn.Width() - rectBox.Width()) / 2,
                       rectColumn.top + (rectColumn.Height() - rectBox.Height()) / 2);
    CRect rectImage(0, 0, m_nImgCx, m_nImgCy);
    rectImage.OffsetRect(rectBox.left + (rectBox.Width() - m_nImgCx) / 2,
                         rectBox.top + (rectBox.Height() - m_nImgCy) / 2);

    DWORD dwState = bGrayed ? 0 : TI_STATE_ENABLED;
    // The plain background and left column are drawn for every item, separators included.
    pVisual->DrawMenuItemBack(pDC, rect, dwState);
    pVisual->DrawMenuLeftBack(pDC, rectColumn);

    if (pData->nFlags & MF_SEPARATOR) {
        const int y = rect.top + rect.Height() / 2;
        // The separator line runs at mid-height from 4 pixels past the column to the item's right
        // edge.
        pDC->FillSolidRect(rectColumn.right + 4, y, rect.right - rectColumn.right - 4, 1,
                           pVisual->GetMenuColor(kThemeGrayText));
        return;
    }
    if (bSelected) {
        dwState |= TI_STATE_SELECTED;
        // The selected look is painted over the plain background just drawn.
        pVisual->DrawMenuItemBack(pDC, rect, dwState);
    }
    if (bChecked) {
        dwState |= TI_STATE_CHECKED;
        pVisual->DrawMenuItemBack(pDC, rectBox, dwState);
    }
    // The record's own image comes first; otherwise the image stored for the command ID.
    const int nImage = pData->nImage >= 0 ? pData->nImage : GetImageIndex(static_cast<UINT>(pData->nID));
    CImageList* pImages = GetImageList();
    // The count check means an index left over from a cleared list draws no image.
    const bool bImage = nImage >= 0 && pImages->GetImageCount() > nImage;
    if (bImage) {
        HICON hIcon = pImages->ExtractIcon(nImage);
        pVisual->DrawItemIcon(pDC, rectImage.TopLeft(), rectImage.Size(), hIcon, dwState, 0);
        if (hIcon != nullptr)
            ::DestroyIcon(hIcon);
    }
    // Greyed text uses the same colour as separator lines.
    const COLORREF clrText = pVisual->GetMenuColor(bGrayed ? kThemeGrayText : kThemeText);
    // A check mark is drawn only when there is no image. The checked box behind the image shows
    // the state otherwise.
    if (bChecked && !bImage) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        // For menu items hwndItem holds the menu handle. The item is looked up by command ID,
        // because the last argument is FALSE.
        info.fMask = MIIM_CHECKMARKS | MIIM_FTYPE;
        ::GetMenuItemInfoW(reinterpret_cast<HMENU>(lpDIS->hwndItem), lpDIS->itemID, FALSE, &info);
        const CPoint ptCentre = rectBox.CenterPoint();
        // A radio item, or one with its own check bitmap, gets a filled dot; any other item gets a
        // tick.
        if (info.hbmpChecked != nullptr || (info.fType & MFT_RADIOCHECK)) {
            CTiPenDC pen(pDC->GetSafeHdc(), clrText);
            CTiBrushDC brush(pDC->GetSafeHdc(), clrText);
            pDC->Ellipse(ptCentre.x - 3, ptCentre.y - 3, ptCentre.x + 4, ptCentre.y + 4);
        } else {
            const CRect rectHook(ptCentre.x - 5, ptCentre.y - 4, ptCentre.x + 5, ptCentre.y + 5);
            CTiGdiHelper::DrawHook(pDC, rectHook, clrText, 2);
        }
    }
    // Items with an empty caption draw no text. The text starts 6 pixels past the left column.
    if (pData->szCaption[0] != L'\0') {
        CRect rectText(rectColumn.right + 6, rect.top, rect.right, rect.bottom);
        DrawCaption(pDC, rectText, pData, clrText);
    }
}
