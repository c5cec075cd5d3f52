// TiMenu.h - owner-drawn menus with an icon column, check marks, aligned
// accelerator texts and the visual manager's colours, and the image list that
// all menus of the process share.
//
// Classes: CTiMenu (with its item record CTiMenu::TiMenuData).
//
// Loading a menu resource into a CTiMenu makes every drop-down item owner-drawn
// (the top level stays plain text, so a menu bar looks as usual). The window
// that shows the menu needs nothing special: the framework sends WM_MEASUREITEM
// and WM_DRAWITEM for menu items to the CMenu that wraps the item's menu, which
// calls MeasureItem and DrawItem here. For mnemonics answer WM_MENUCHAR with
// FindKeyboardShortcut, since the system cannot read an owner-drawn caption.
//
// Images: each command id has at most one icon in the shared list
// (GetImageList); setting an image for an id again replaces it.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>
#include <afxcoll.h>

#include "windows/TiWndBase.h"

// Which neighbours go with an item removed by its caption.
enum TiMenuSeperator
{
    TiMenuSepNone = 0,
    TiMenuSepHead = 1,      // the item just before it
    TiMenuSepTail = 2,      // the item just before it (the older name)
    TiMenuSepBoth = 3,      // the item before and the item after
};

// The length of an item's caption buffer, the terminating zero included.
#define TI_MENU_CAPTION_SIZE 260

// An owner-drawn menu (drop-down levels owner-drawn, the top level plain).
class AFX_EXT_CLASS CTiMenu : public CMenu
{
    DECLARE_DYNAMIC(CTiMenu)
public:
    // One owner-drawn item; its address is the item's owner-draw data.
    struct TiMenuData
    {
        wchar_t szCaption[TI_MENU_CAPTION_SIZE] = {};   // label, then a tab and the accelerator
        int nImage = -1;            // index in the shared image list, -1 none
        UINT_PTR nID = 0;           // command id; the sub-menu for a pop-up; 0 for a separator
        UINT nFlags = 0;            // MF_ flags the item was made with
        UINT nUsed = 0;             // mark while synchronising

        // Copies text into the caption, cut to fit and always terminated.
        void SetCaption(LPCTSTR lpszText);
        // The caption as a string.
        CString GetCaption() const { return CString(szCaption); }
    };

    CTiMenu();
    ~CTiMenu() override;

// Attributes
    // The colour that turns transparent when bitmaps become icons (default the button face).
    void SetBitmapBackground(COLORREF clr) { m_clrBitmapBack = clr; }
    COLORREF GetBitmapBackground() const { return m_clrBitmapBack; }
    // True once LoadMenu has built the menu.
    BOOL IsLoaded() const { return m_bLoaded; }
    // The records of this level's items, in menu order.
    int GetItemDataCount() const { return static_cast<int>(m_MenuData.GetSize()); }
    TiMenuData* GetItemData(int nPos) const;
    // The text style used for captions (3D text off by default).
    CTiWndBase& GetTextStyle() { return m_textStyle; }

    // The shared image list (made on first use).
    static CImageList* GetImageList();
    // The image index of a command id, -1 when it has none.
    static int GetImageIndex(UINT nID);
    // Empties the shared list and forgets which command had which image.
    static void ClearImages();
    // The icon size for layout and the shared list; the list is emptied when it changes.
    static void SetMenuImageSize(int cx, int cy);
    static CSize GetMenuImageSize() { return CSize(m_nImgCx, m_nImgCy); }
    // True when pMenu is a menu built by a CTiMenu (a CTiMenu or one of its pop-ups).
    static BOOL IsMenu(CMenu* pMenu);
    static BOOL IsMenu(HMENU hMenu);

// Operations: building
    // Builds the menu from a menu template found through the resource chain.
    BOOL LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCE(nIDResource)); }
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    // Builds the menu from template bytes (the resource's contents); FALSE
    // for a malformed template (it never reads past cbTemplate).
    BOOL LoadMenuTemplate(const void* pTemplate, DWORD cbTemplate);
    using CMenu::AppendMenu;
    using CMenu::InsertMenu;
    // Appends an owner-drawn item with image nImage of pImageList (or none).
    BOOL AppendMenu(UINT nFlags, UINT_PTR nID, LPCTSTR lpszText, CImageList* pImageList, int nImage);
    // Appends an owner-drawn item with a bitmap as its image.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nID, LPCTSTR lpszText, CBitmap* pBitmap);
    BOOL AppendODMenu(LPCTSTR lpszText, UINT nFlags = MF_OWNERDRAW, UINT_PTR nID = 0,
                      CImageList* pImageList = nullptr, int nImage = -1);
    // Appends an owner-drawn pop-up item and returns its new sub-menu (owned by this menu).
    CTiMenu* AppendODPopupMenu(LPCTSTR lpszText);
    // Inserts like the Append calls, at nPosition (MF_BYPOSITION) or before command nPosition.
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nID, LPCTSTR lpszText, CImageList* pImageList,
                    int nImage);
    BOOL InsertODMenu(UINT nPosition, LPCTSTR lpszText, UINT nFlags = MF_OWNERDRAW, UINT_PTR nID = 0,
                      CImageList* pImageList = nullptr, int nImage = -1);
    // Changes the caption (null keeps it) and image of command nID anywhere in the menu.
    BOOL ModifyODMenu(LPCTSTR lpszText, UINT nID, CImageList* pImageList, int nImage);
    BOOL ModifyODMenu(LPCTSTR lpszText, UINT nID, CBitmap* pBitmap);

// Operations: removing
    // Removes (DeleteMenu: and destroys a pop-up's sub-menu) an item by command or position.
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    // Removes the item with this caption and the neighbours sep names; the
    // position it had, -1 when absent (then nothing is removed).
    int RemoveMenu(LPCTSTR lpszText, TiMenuSeperator sep);
    int DeleteMenu(LPCTSTR lpszText, TiMenuSeperator sep);
    // Destroys the menu, its sub-menus and its item records.
    BOOL DestroyMenu();

// Operations: captions, sub-menus and look-ups
    // The caption of an item (by command or position); FALSE when absent.
    BOOL GetMenuText(UINT nID, CString& strText, UINT nFlags = MF_BYCOMMAND) const;
    BOOL SetMenuText(UINT nID, LPCTSTR lpszText, UINT nFlags = MF_BYCOMMAND);
    // The sub-menu at nPos (a CTiMenu when this menu made it).
    CMenu* GetSubMenu(int nPos) const;
    // The sub-menu whose item has this caption, or null.
    CMenu* GetSubMenu(LPCTSTR lpszText) const;
    CTiMenu* GetSubTiMenu(LPCTSTR lpszText) const;
    // The position of the item with this caption at this level, -1 when absent.
    int GetMenuPosition(LPCTSTR lpszText) const;
    // The record of command nID anywhere in the menu, or null.
    TiMenuData* FindMenuItem(UINT nID) const;
    // The menu (this one or a sub-menu) holding command nID and its position there; null when absent.
    CTiMenu* FindMenuOption(UINT nID, int& nPos) const;
    // Checks (or unchecks) every command item of the menu and its sub-menus.
    void CheckMenuAllItem(BOOL bCheck);

// Operations: images
    // Gives commands pIDs[0..nCount) the images of a bitmap strip, one image
    // (m_nImgCx wide) per id in order; ids of 0 skip an image. FALSE when the
    // bitmap cannot be loaded.
    BOOL SetImage(UINT nBitmapID, const UINT* pIDs, int nCount);
    BOOL SetImage(LPCTSTR lpszBitmapFile, const UINT* pIDs, int nCount);
    BOOL SetImage(HBITMAP hBitmap, const UINT* pIDs, int nCount);
    // Makes the shared list a copy of pImageList; ids keep their indexes.
    static BOOL SetImage(CImageList* pImageList);
    // Gives the menu's items the images of a toolbar resource's buttons; with
    // bReplace the shared list is emptied first. 0 when it cannot be loaded.
    int LoadToolbar(UINT nToolBarID, int bReplace = 0);
    // LoadToolbar for each (0 if any fails); with bReplace the shared list is emptied first.
    int LoadToolbars(const UINT* pToolBarIDs, int nCount, int bReplace = 0);
    // Stores icon nIndex of pList as command nID's image; the shared index.
    static int AddToImageList(CImageList* pList, int nIndex, UINT nID);
    // Stores a bitmap (the background colour turning transparent) as command nID's image.
    int AddBitmapToImageList(HBITMAP hBitmap, UINT nID);

// Operations: keeping up with the real menu
    // Re-reads the menu's items after other code changed it (see SynchronizeMenu).
    static void UpdateMenu(CMenu* pMenu);
    // The WM_MENUCHAR answer for character ch in pop-up pMenu: the first item
    // whose caption has "&" and ch (either case) as MAKELRESULT(index, 2); 0 when none.
    static LRESULT FindKeyboardShortcut(UINT ch, UINT nFlags, CMenu* pMenu);
    // Pads labels so that the accelerators after their tabs line up.
    void InsertSpaces();

// Overridables
    // Owner-draw entry points, called through the framework from the owning window.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    // Paints one item.
    virtual void DrawMenuItem(LPDRAWITEMSTRUCT lpDIS);

// Implementation
protected:
    // Makes an item record and applies it at nPosition (-1 appends); with
    // MF_OWNERDRAW the record is the item's data.
    TiMenuData* NewODMenu(int nPosition, UINT nFlags, UINT_PTR nID, LPCTSTR lpszText);
    // Rebuilds the item records from the real menu.
    void SynchronizeMenu();

    static int m_nImgCx;
    static int m_nImgCy;

private:
    struct TemplateReader;
    BOOL ParseLevel(TemplateReader& reader, int nDepth);
    void RemoveItemData(int nPos, BOOL bDestroySubMenu);
    BOOL TakeOut(UINT nPosition, UINT nFlags, BOOL bDestroySubMenu);
    int TakeOut(LPCTSTR lpszText, TiMenuSeperator sep, BOOL bDestroySubMenu);
    // Deletes the item records and the sub-menu objects, letting go of their handles.
    void ReleaseOwned();
    static void ForgetSubMenu(HMENU hMenu);
    int FindPosition(UINT nPosition, UINT nFlags) const;
    void SetItemImage(TiMenuData* pData, int nImage);
    void DrawCaption(CDC* pDC, const CRect& rect, const TiMenuData* pData, COLORREF clrText);
    static CImageList& SharedImages();
    static CMap<UINT, UINT, int, int>& ImageIDs();
    static CArray<HMENU, HMENU>& AllSubMenus();

    CArray<CTiMenu*, CTiMenu*> m_SubMenus;      // owned
    CArray<TiMenuData*, TiMenuData*> m_MenuData;  // owned, in menu order
    COLORREF m_clrBitmapBack;
    BOOL m_bLoaded = FALSE;
    CTiWndBase m_textStyle;
};
