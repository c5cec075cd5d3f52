// The image holders: strips cut by image width and by grid, the image per
// state, icons, adopted image lists, copies, the transparent colour, and the
// loaders of CTiImageHelper and CTiBitmap behind them.
#include "DibCanvas.h"
#include "IconSupport.h"
#include "draw_tests_resource.h"

#include <Orbal.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The colour handed to the holders as transparent. Every grid cell carries a square of it, so
// masking can be checked at one known pixel.
const COLORREF kMagenta = RGB(255, 0, 255);
// The background of every canvas that ImagePixel draws on. A pixel that still reads kBack after a
// draw was left untouched by the image, which means that part was transparent.
const COLORREF kBack = RGB(1, 2, 3);
// One fill colour per cell, counted row by row. The six entries limit MakeGrid to grids with cols
// * rows of at most 6.
const COLORREF kCells[] = {RGB(220, 30, 30), RGB(30, 160, 60), RGB(40, 70, 210), RGB(230, 200, 40),
                           RGB(90, 20, 120), RGB(20, 200, 200)};

// A bitmap of cols by rows cells of 20 x 20, cell k in kCells[k] (row by
// row), each with a magenta square from (7, 7) to (13, 13).
HBITMAP MakeGrid(int cols, int rows)
{
    // The screen DC is used only to create a bitmap in the display's format, and it is released at
    // once.
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cols * 20, rows * 20);
    ::ReleaseDC(nullptr, hScreen);
    // A GDI bitmap can be selected into only one DC at a time. MakeGrid therefore selects it into
    // this memory DC only while painting, and restores the old object before returning.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(dc, hBitmap);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // The cell index is r * cols + c. In a 3 by 2 grid, r = 1 and c = 0 gives kCells[3].
            dc.FillSolidRect(c * 20, r * 20, 20, 20, kCells[r * cols + c]);
            // The square covers x and y from 7 to 12 inside each cell, since its size is 6. Probes
            // at (9, 9) or (10, 10) land on magenta; probes at (3, 3), (2, 2) or (15, 16) land on
            // the cell colour.
            dc.FillSolidRect(c * 20 + 7, r * 20 + 7, 6, 6, kMagenta);
        }
    ::SelectObject(dc, hOld);
    // The bitmap comes back deselected, and the caller owns it. The tests wrap it in BitmapHolder.
    return hBitmap;
}

// Deletes its bitmap when it leaves scope. Copying is deleted so that two holders never delete one
// handle. The field h stays public so a test can swap in a new bitmap after deleting the old one
// itself.
struct BitmapHolder
{
    HBITMAP h;
    explicit BitmapHolder(HBITMAP hBitmap) : h(hBitmap) {}
    ~BitmapHolder() { ::DeleteObject(h); }
    BitmapHolder(const BitmapHolder&) = delete;
    BitmapHolder& operator=(const BitmapHolder&) = delete;
};

// Reads one pixel by selecting the bitmap into a throwaway memory DC. It deselects afterwards so
// the bitmap can be selected elsewhere again.
COLORREF BitmapPixel(HBITMAP hBitmap, int x, int y)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(dc, hBitmap);
    const COLORREF clr = dc.GetPixel(x, y);
    ::SelectObject(dc, hOld);
    return clr;
}

// A pixel of image nImage of the list, drawn on a background of kBack.
COLORREF ImagePixel(CImageList* pList, int nImage, int x, int y)
{
    // An index the list does not hold gives 0 by 0. The max with 1 keeps the canvas at least one
    // pixel wide and high in that case.
    const CSize size = CTiImageHelper::GetImageListSize(pList, nImage);
    DibCanvas canvas(std::max<int>(size.cx, 1), std::max<int>(size.cy, 1), kBack);
    // ILD_NORMAL draws through the list's mask, so masked pixels keep kBack.
    pList->Draw(canvas.dc(), nImage, CPoint(0, 0), ILD_NORMAL);
    return canvas.Pixel(x, y);
}

// A file beside the test program.
CString Beside(LPCTSTR name)
{
    wchar_t path[MAX_PATH];
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString folder(path);
    return folder.Left(folder.ReverseFind('\\') + 1) + name;
}

// Counts the change notices.
class CCountingListAbet : public CTiImageListAbet
{
public:
    // Counts each change notice. The tests compare the count before and after a failing call to
    // show that a failure sends no notice.
    void ImageEnding() override { ++m_nEndings; }
    int m_nEndings = 0;
};

class CCountingBitmapAbet : public CTiBitmapAbet
{
public:
    void ImageEnding() override { ++m_nEndings; }
    int m_nEndings = 0;
};

// Without SetStateImage, plain, enabled, selected and checked states all draw image 0. Hover draws
// 1, and down draws 2 even when hover is set too. After SetStateImage the same three cases give 5,
// 6 and 7.
TEST(ImageListAbet, StateImageForEachStateWord)
{
    CTiImageListAbet holder;
    struct Case { DWORD state; int image; };
    const Case defaults[] = {{0, 0}, {TI_STATE_ENABLED, 0}, {TI_STATE_ENABLED | TI_STATE_SELECTED, 0},
                             {TI_STATE_CHECKED, 0}, {TI_STATE_HOVER, 1}, {TI_STATE_ENABLED | TI_STATE_HOVER, 1},
                             {TI_STATE_DOWN, 2}, {TI_STATE_HOVER | TI_STATE_DOWN, 2}};
    for (const Case& c : defaults)
        EXPECT_EQ(c.image, holder.GetDrawImages(c.state)) << "state " << c.state;
    holder.SetStateImage(TI_INDEX_NORMAL, 5);
    holder.SetStateImage(TI_INDEX_HOT, 6);
    holder.SetStateImage(TI_INDEX_PRESSED, 7);
    EXPECT_EQ(5, holder.GetDrawImages(TI_STATE_ENABLED));
    EXPECT_EQ(6, holder.GetDrawImages(TI_STATE_HOVER));
    EXPECT_EQ(7, holder.GetDrawImages(TI_STATE_HOVER | TI_STATE_DOWN));
    EXPECT_EQ(6, holder.GetStateImage(TI_INDEX_HOT));
    // Only state image numbers were set and no list was loaded, so the holder reports no valid
    // image list.
    EXPECT_FALSE(holder.ValidImageList());
}

TEST(ImageListAbet, StripCutByImageWidth)
{
    // A 60 by 20 strip of three cells.
    BitmapHolder strip(MakeGrid(3, 1));
    CCountingListAbet holder;
    // Image width 20 with height 0 cuts the strip by width alone: 60 / 20 gives three images. A
    // successful call sends exactly one notice.
    ASSERT_TRUE(holder.SetImage(strip.h, 20, 0, kMagenta));
    EXPECT_EQ(1, holder.m_nEndings);
    EXPECT_EQ(3, holder.GetImageList()->GetImageCount());
    EXPECT_EQ(CSize(20, 20), holder.GetImageSize());
    EXPECT_EQ(kMagenta, holder.GetTransparentColor());
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(kCells[k], ImagePixel(holder.GetImageList(), k, 3, 3)) << k;
        EXPECT_EQ(kBack, ImagePixel(holder.GetImageList(), k, 9, 9)) << "the magenta square is transparent";
    }
    // The caller's bitmap keeps its magenta: masking worked on a copy.
    EXPECT_EQ(kMagenta, BitmapPixel(strip.h, 9, 9));

    // Without an image width the whole strip is one image.
    ASSERT_TRUE(holder.SetImage(strip.h, 0, 0, kMagenta));
    // With width 0 the whole 60 by 20 strip is a single image. Pixel (45, 3) then lies in the
    // third cell, which spans x 40 to 59, so it reads kCells[2].
    EXPECT_EQ(1, holder.GetImageList()->GetImageCount());
    EXPECT_EQ(CSize(60, 20), holder.GetImageSize());
    EXPECT_EQ(kCells[2], ImagePixel(holder.GetImageList(), 0, 45, 3));

    // Without a transparent colour nothing is masked.
    ASSERT_TRUE(holder.SetImage(strip.h, 20, 0, TI_CLR_NONE));
    // With TI_CLR_NONE no mask is built, so image 1 shows its magenta square instead of kBack.
    EXPECT_EQ(kMagenta, ImagePixel(holder.GetImageList(), 1, 9, 9));

    // Without recreating, the new images are appended.
    ASSERT_TRUE(holder.SetImage(strip.h, 20, 0, TI_CLR_NONE, FALSE));
    // Passing FALSE for recreating keeps the three images already held and appends three more,
    // giving 6.
    EXPECT_EQ(6, holder.GetImageList()->GetImageCount());

    // The null bitmap must fail without a notice and without touching the six images.
    const int endings = holder.m_nEndings;
    EXPECT_FALSE(holder.SetImage(static_cast<HBITMAP>(nullptr)));
    EXPECT_EQ(endings, holder.m_nEndings);
    EXPECT_EQ(6, holder.GetImageList()->GetImageCount());
}

// Width and height both 20 cut the 3 by 2 grid into six images, taken row by row. Point (15, 16)
// lies outside each magenta square and (10, 10) inside it.
TEST(ImageListAbet, GridCutRowByRow)
{
    BitmapHolder grid(MakeGrid(3, 2));
    CTiImageListAbet holder;
    ASSERT_TRUE(holder.SetImage(grid.h, 20, 20, kMagenta));
    ASSERT_EQ(6, holder.GetImageList()->GetImageCount());
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(kCells[k], ImagePixel(holder.GetImageList(), k, 15, 16)) << "image " << k;
        EXPECT_EQ(kBack, ImagePixel(holder.GetImageList(), k, 10, 10)) << "image " << k;
    }
    // The same through the helper into a list it creates itself.
    CImageList list;
    // The helper returns the number of images it made from the bitmap.
    EXPECT_EQ(6, CTiImageHelper::ImageListFromBit(&list, grid.h, 20, 20, kMagenta));
    EXPECT_EQ(kCells[4], ImagePixel(&list, 4, 2, 2));
    // A null bitmap yields 0 images. Asking for index 6, one past the last of 0 to 5, gives a size
    // of 0 by 0.
    EXPECT_EQ(0, CTiImageHelper::ImageListFromBit(&list, static_cast<HBITMAP>(nullptr), 20, 20));
    EXPECT_EQ(CSize(0, 0), CTiImageHelper::GetImageListSize(&list, 6));
}

TEST(ImageListAbet, ThreeIconsAndAddedIcons)
{
    auto solid = [](COLORREF clr) {
        // A 16 by 16 icon coloured where x and y are both at least 2, with alpha 0 elsewhere. (8,
        // 8) therefore shows the colour and (0, 0) stays kBack.
        return MakeTestIcon(16, 16, [clr](int x, int y) { return x >= 2 && y >= 2 ? Argb(clr) : 0; });
    };
    IconHolder a(solid(kCells[0])), b(solid(kCells[1])), c(solid(kCells[2])), d(solid(kCells[3]));
    CCountingListAbet holder;
    // A single icon fills all three state images with copies of itself.
    ASSERT_TRUE(holder.tiSetIcon(a.h));
    ASSERT_EQ(3, holder.GetImageList()->GetImageCount());
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(kCells[0], ImagePixel(holder.GetImageList(), k, 8, 8));
        EXPECT_EQ(kBack, ImagePixel(holder.GetImageList(), k, 0, 0));
    }
    // Three icons give one image per state.
    ASSERT_TRUE(holder.tiSetIcon(a.h, b.h, c.h));
    ASSERT_EQ(3, holder.GetImageList()->GetImageCount());
    EXPECT_EQ(kCells[1], ImagePixel(holder.GetImageList(), 1, 8, 8));
    EXPECT_EQ(kCells[2], ImagePixel(holder.GetImageList(), 2, 8, 8));
    // AddIcon appends after the three, giving 4. With the two tiSetIcon calls, the three successes
    // leave m_nEndings at 3.
    ASSERT_TRUE(holder.AddIcon(d.h));
    ASSERT_EQ(4, holder.GetImageList()->GetImageCount());
    EXPECT_EQ(kCells[3], ImagePixel(holder.GetImageList(), 3, 8, 8));
    EXPECT_EQ(CSize(16, 16), holder.GetImageSize());
    EXPECT_EQ(3, holder.m_nEndings);
    // Null icons fail, and neither the count nor the notices change.
    EXPECT_FALSE(holder.tiSetIcon(static_cast<HICON>(nullptr)));
    EXPECT_FALSE(holder.AddIcon(static_cast<HICON>(nullptr)));
    EXPECT_EQ(4, holder.GetImageList()->GetImageCount());
    EXPECT_EQ(3, holder.m_nEndings);
    // The icons stay the caller's.
    EXPECT_EQ(CSize(16, 16), CTiIcon::GetExtent(a.h));
}

// A holder given a CImageList pointer borrows that list. The list outlives the holder and any copy
// of it, checked after the inner scope ends.
TEST(ImageListAbet, AdoptedListSurvivesItsHolder)
{
    BitmapHolder grid(MakeGrid(6, 1));
    CImageList list;
    ASSERT_EQ(6, CTiImageHelper::ImageListFromBit(&list, grid.h, 20, 20, kMagenta));
    {
        CTiImageListAbet holder;
        // Both a null list and a list with no images are refused, and the holder stays without a
        // list.
        EXPECT_FALSE(holder.SetImage(static_cast<CImageList*>(nullptr)));
        CImageList empty;
        empty.Create(20, 20, ILC_COLOR32, 0, 0);
        EXPECT_FALSE(holder.SetImage(&empty));
        EXPECT_EQ(nullptr, holder.GetImageList());

        // With the arguments 3, 1 and 2, the enabled, hover and down states draw images 3, 4 and
        // 5.
        ASSERT_TRUE(holder.SetImage(&list, 3, 1, 2));
        EXPECT_EQ(&list, holder.GetImageList());
        EXPECT_FALSE(holder.IsOwnImageList());
        EXPECT_EQ(CSize(20, 20), holder.GetImageSize());
        EXPECT_EQ(3, holder.GetDrawImages(TI_STATE_ENABLED));
        EXPECT_EQ(4, holder.GetDrawImages(TI_STATE_HOVER));
        EXPECT_EQ(5, holder.GetDrawImages(TI_STATE_DOWN));
        // Adopting the list held already keeps it.
        ASSERT_TRUE(holder.SetImage(&list, 0, 1, 2));
        EXPECT_EQ(6, list.GetImageCount());
        // A copy shares the borrowed list.
        CTiImageListAbet copy;
        // Assigning a borrowing holder copies the pointer, so both holders borrow the same list.
        copy = holder;
        EXPECT_EQ(&list, copy.GetImageList());
        EXPECT_FALSE(copy.IsOwnImageList());
        // Filling a holder that borrows makes it a list of its own.
        BitmapHolder strip(MakeGrid(3, 1));
        // Loading a bitmap into a holder that borrows gives it a new list of its own. The borrowed
        // list keeps its six images.
        ASSERT_TRUE(copy.SetImage(strip.h, 20, 0, kMagenta));
        EXPECT_NE(&list, copy.GetImageList());
        EXPECT_TRUE(copy.IsOwnImageList());
        EXPECT_EQ(3, copy.GetImageList()->GetImageCount());
    }
    ASSERT_NE(nullptr, list.GetSafeHandle());
    EXPECT_EQ(6, list.GetImageCount());
    EXPECT_EQ(kCells[5], ImagePixel(&list, 5, 3, 3));
}

// Copying a holder that owns its list duplicates the list under a new handle. The state images and
// the offset are copied too.
TEST(ImageListAbet, CopiesOfAnOwnedListHaveTheirOwn)
{
    BitmapHolder strip(MakeGrid(3, 1));
    auto source = std::make_unique<CTiImageListAbet>();
    // TRUE recreates the list, and the state images are then given as 2, 1 and 0. Enabled draws 2
    // and down draws 0.
    ASSERT_TRUE(source->SetImage(strip.h, 20, 0, kMagenta, TRUE, 2, 1, 0));
    source->SetImageOffset(3, 4);
    CTiImageListAbet copy(*source);
    ASSERT_NE(nullptr, copy.GetImageList());
    EXPECT_NE(source->GetImageList(), copy.GetImageList());
    EXPECT_NE(source->GetImageList()->GetSafeHandle(), copy.GetImageList()->GetSafeHandle());
    EXPECT_TRUE(copy.IsOwnImageList());
    EXPECT_EQ(2, copy.GetDrawImages(TI_STATE_ENABLED));
    EXPECT_EQ(0, copy.GetDrawImages(TI_STATE_DOWN));
    EXPECT_EQ(CPoint(3, 4), copy.GetImageOffset());
    // Destroying the source shows that the copy's list does not depend on it.
    source.reset();
    EXPECT_EQ(3, copy.GetImageList()->GetImageCount());
    EXPECT_EQ(kCells[1], ImagePixel(copy.GetImageList(), 1, 3, 3));
    // Self-assignment must leave the three images in place.
    copy = copy;
    EXPECT_EQ(3, copy.GetImageList()->GetImageCount());
}

TEST(ImageListAbet, ResourceAndFileForms)
{
    CTiImageListAbet holder;
    // Resource id 0 is refused.
    EXPECT_FALSE(holder.SetImage(0u));
    ASSERT_TRUE(holder.SetImage(IDB_TEST_STRIP, 20, 0, kMagenta));
    EXPECT_EQ(3, holder.GetImageList()->GetImageCount());
    // The expected colours equal kCells[1] and kCells[2], and the masked square reads kBack as in
    // MakeGrid.
    EXPECT_EQ(RGB(30, 160, 60), ImagePixel(holder.GetImageList(), 1, 2, 2));
    EXPECT_EQ(kBack, ImagePixel(holder.GetImageList(), 1, 9, 9));

    ASSERT_TRUE(holder.SetImage(Beside(_T("strip.bmp")), 20, 0, kMagenta));
    EXPECT_EQ(3, holder.GetImageList()->GetImageCount());
    EXPECT_EQ(RGB(40, 70, 210), ImagePixel(holder.GetImageList(), 2, 2, 2));
    EXPECT_EQ(kBack, ImagePixel(holder.GetImageList(), 2, 9, 9));
    // A file that does not exist makes SetImage return false.
    EXPECT_FALSE(holder.SetImage(Beside(_T("missing.bmp")), 20));

    const COLORREF orange = RGB(250, 140, 20);
    // One icon resource fills three state images. The centre reads orange, and the transparent
    // corner reads kBack.
    ASSERT_TRUE(holder.tiSetIcon(IDI_TEST_SQUARE));
    EXPECT_EQ(3, holder.GetImageList()->GetImageCount());
    EXPECT_EQ(orange, ImagePixel(holder.GetImageList(), 2, 8, 8));
    EXPECT_EQ(kBack, ImagePixel(holder.GetImageList(), 2, 1, 1));
    // AddIcon with a size of 16 by 16 appends a fourth image.
    ASSERT_TRUE(holder.AddIcon(IDI_TEST_SQUARE, 16, 16));
    EXPECT_EQ(4, holder.GetImageList()->GetImageCount());
    EXPECT_FALSE(holder.AddIcon(0u));
    const CString icon = Beside(_T("square.ico"));
    // A null second name still yields three images, and image 1 shows the square's orange.
    ASSERT_TRUE(holder.tiSetIcon(icon, nullptr, icon));
    EXPECT_EQ(3, holder.GetImageList()->GetImageCount());
    EXPECT_EQ(orange, ImagePixel(holder.GetImageList(), 1, 8, 8));
    EXPECT_FALSE(holder.tiSetIcon(Beside(_T("missing.ico"))));

    // LoadBitmapW returns null for id 0. For the strip resource it returns a 60 by 20 bitmap that
    // the caller deletes.
    EXPECT_EQ(nullptr, CTiImageHelper::LoadBitmapW(0u));
    HBITMAP hLoaded = CTiImageHelper::LoadBitmapW(IDB_TEST_STRIP);
    ASSERT_NE(nullptr, hLoaded);
    BITMAP bm = {};
    ::GetObjectW(hLoaded, sizeof(bm), &bm);
    EXPECT_EQ(60, bm.bmWidth);
    EXPECT_EQ(20, bm.bmHeight);
    ::DeleteObject(hLoaded);
}

// tiSetBitmap keeps a copy of the bitmap. A transparent colour switches IsImageTransparent on, and
// a successful set sends one notice.
TEST(BitmapAbet, TransparentColourDecidesWhatIsDrawn)
{
    BitmapHolder strip(MakeGrid(3, 1));
    CCountingBitmapAbet holder;
    EXPECT_FALSE(holder.ValidBitmap());
    ASSERT_TRUE(holder.tiSetBitmap(strip.h, kMagenta));
    EXPECT_EQ(1, holder.m_nEndings);
    EXPECT_TRUE(holder.IsImageTransparent());
    EXPECT_EQ(CSize(60, 20), holder.GetImageSize());
    // The holder's copy outlives the caller's bitmap.
    ::DeleteObject(strip.h);
    // The replacement handle gives BitmapHolder a live bitmap to delete, so its destructor does
    // not delete the handle freed just above.
    strip.h = MakeGrid(1, 1);

    // The canvas is wider than the rectangle, so a draw that spills over the rectangle's edge
    // would show at (61, 3).
    DibCanvas canvas(130, 50, kBack);
    // (56, 18) falls in the third cell, (9, 9) on the masked square, and (61, 3) just past the
    // rectangle.
    holder.DrawBitmap(canvas.dc(), CRect(0, 0, 60, 20));
    EXPECT_EQ(kCells[0], canvas.Pixel(3, 3));
    EXPECT_EQ(kCells[2], canvas.Pixel(56, 18));
    EXPECT_EQ(kBack, canvas.Pixel(9, 9));
    EXPECT_EQ(kBack, canvas.Pixel(61, 3)) << "nothing outside the rectangle";

    // Tiled into a wider rectangle, moved by the offset.
    holder.SetDrawStyle(1);
    // With draw style 1 the 60-wide bitmap repeats across 120 pixels, moved by (10, 25). Canvas x
    // 73 is offset 10 plus 63, which is 3 into the second copy, so it reads kCells[0]. Point (79,
    // 34) is that copy's magenta square, so it reads kBack.
    holder.SetImageOffset(10, 25);
    holder.DrawBitmap(canvas.dc(), CRect(0, 0, 120, 20));
    EXPECT_EQ(kCells[0], canvas.Pixel(10 + 63, 25 + 3));
    EXPECT_EQ(kBack, canvas.Pixel(10 + 69, 25 + 9));

    // No colour: transparency off, the bitmap copied as it is.
    ASSERT_TRUE(holder.tiSetBitmap(strip.h, TI_CLR_NONE));
    EXPECT_FALSE(holder.IsImageTransparent());
    EXPECT_EQ(TI_CLR_NONE, holder.GetTransparentColor());
    holder.SetDrawStyle(0);
    holder.SetImageOffset(0, 0);
    // strip.h is now a single 20 by 20 cell. Unmasked, its magenta shows at (9, 9), while (25, 25)
    // lies past the bitmap and keeps kBack.
    DibCanvas plain(30, 30, kBack);
    holder.DrawBitmap(plain.dc(), CRect(0, 0, 30, 30));
    EXPECT_EQ(kMagenta, plain.Pixel(9, 9));
    EXPECT_EQ(kBack, plain.Pixel(25, 25));
    // Two successful sets give two notices, and the null bitmap adds none.
    EXPECT_EQ(2, holder.m_nEndings);
    EXPECT_FALSE(holder.tiSetBitmap(static_cast<HBITMAP>(nullptr)));
    EXPECT_EQ(2, holder.m_nEndings);
}

TEST(BitmapAbet, IconsCopiesAndLoaders)
{
    const COLORREF orange = RGB(250, 140, 20);
    // Orange covers x and y from 4 to 11, and the rest of the icon has alpha 0.
    IconHolder square(MakeTestIcon(16, 16, [&](int x, int y) { return x >= 4 && x < 12 && y >= 4 && y < 12 ? Argb(orange) : 0; }));
    CTiBitmapAbet holder;
    EXPECT_FALSE(holder.tiSetIcon(static_cast<HICON>(nullptr)));
    // The icon's transparent parts become kMagenta in the held bitmap, and that colour is then
    // masked when drawing.
    ASSERT_TRUE(holder.tiSetIcon(square.h, kMagenta));
    EXPECT_EQ(CSize(16, 16), holder.GetImageSize());
    EXPECT_TRUE(holder.IsImageTransparent());
    DibCanvas canvas(16, 16, kBack);
    holder.DrawBitmap(canvas.dc(), CRect(0, 0, 16, 16));
    EXPECT_EQ(orange, canvas.Pixel(8, 8));
    EXPECT_EQ(kBack, canvas.Pixel(1, 1));

    // The copy holds its own bitmap handle, so freeing the source's resources leaves the copy
    // drawable.
    CTiBitmapAbet copy = holder;
    ASSERT_TRUE(copy.ValidBitmap());
    EXPECT_NE(holder.GetBitmap().GetSafeHandle(), copy.GetBitmap().GetSafeHandle());
    holder.FreeResources();
    EXPECT_FALSE(holder.ValidBitmap());
    DibCanvas again(16, 16, kBack);
    copy.DrawBitmap(again.dc(), CRect(0, 0, 16, 16));
    EXPECT_EQ(orange, again.Pixel(8, 8));
    EXPECT_EQ(kBack, again.Pixel(14, 1));

    // Resource id 0 is refused.
    EXPECT_FALSE(holder.tiSetBitmap(0u));
    ASSERT_TRUE(holder.tiSetBitmap(IDB_TEST_STRIP, kMagenta));
    EXPECT_EQ(CSize(60, 20), holder.GetImageSize());
    ASSERT_TRUE(holder.tiSetBitmap(Beside(_T("strip.bmp")), kMagenta));
    EXPECT_EQ(CSize(60, 20), holder.GetImageSize());
    EXPECT_FALSE(holder.tiSetBitmap(Beside(_T("missing.bmp"))));
    ASSERT_TRUE(holder.tiSetIcon(IDI_TEST_SQUARE, kMagenta));
    EXPECT_EQ(CSize(16, 16), holder.GetImageSize());
    // A size of 24 by 20, larger than the 16 by 16 icon, pads the bitmap. (20, 8) lies in the
    // padding past the icon's 16 columns and so draws as transparent.
    ASSERT_TRUE(holder.tiSetIcon(Beside(_T("square.ico")), kMagenta, 24, 20));
    EXPECT_EQ(CSize(24, 20), holder.GetImageSize());
    DibCanvas icon(24, 20, kBack);
    holder.DrawBitmap(icon.dc(), CRect(0, 0, 24, 20));
    EXPECT_EQ(orange, icon.Pixel(8, 8));
    EXPECT_EQ(kBack, icon.Pixel(20, 8)) << "the padding takes the transparent colour";
}

TEST(ImageHelper, PictureFilesAndIconBitmaps)
{
    CTiBitmap bitmap;
    // A failed load leaves no handle and a size of 0 by 0.
    EXPECT_FALSE(bitmap.LoadImageEx(Beside(_T("missing.bmp"))));
    EXPECT_EQ(nullptr, bitmap.GetSafeHandle());
    EXPECT_EQ(CSize(0, 0), bitmap.GetSize());
    ASSERT_TRUE(bitmap.LoadImageEx(Beside(_T("strip.bmp"))));
    EXPECT_EQ(CSize(60, 20), bitmap.GetSize());
    EXPECT_EQ(RGB(220, 30, 30), BitmapPixel(bitmap, 0, 0));
    // (10, 10) is the first cell's magenta square. LoadImageEx loads the strip unmasked.
    EXPECT_EQ(kMagenta, BitmapPixel(bitmap, 10, 10));
    // An icon file: its transparent parts take the colour given.
    ASSERT_TRUE(bitmap.LoadImageEx(Beside(_T("square.ico")), RGB(0, 90, 0)));
    EXPECT_EQ(CSize(16, 16), bitmap.GetSize());
    EXPECT_EQ(RGB(250, 140, 20), BitmapPixel(bitmap, 8, 8));
    EXPECT_EQ(RGB(0, 90, 0), BitmapPixel(bitmap, 1, 1));

    // The left half is solid and the right half has alpha 0.
    IconHolder square(MakeTestIcon(16, 16, [](int x, int) { return x < 8 ? Argb(RGB(10, 20, 30)) : 0; }));
    EXPECT_EQ(nullptr, CTiImageHelper::IconToBitmap(nullptr, kMagenta));
    // The caller owns the returned bitmap, here through BitmapHolder. The icon's transparent half
    // reads kMagenta at (12, 2).
    BitmapHolder own(CTiImageHelper::IconToBitmap(square.h, kMagenta));
    BITMAP bm = {};
    ::GetObjectW(own.h, sizeof(bm), &bm);
    EXPECT_EQ(16, bm.bmWidth);
    EXPECT_EQ(RGB(10, 20, 30), BitmapPixel(own.h, 2, 2));
    EXPECT_EQ(kMagenta, BitmapPixel(own.h, 12, 2));
    // Width 30 with height 0 widens the bitmap to 30 while the height stays the icon's 16.
    BitmapHolder wide(CTiImageHelper::IconToBitmap(square.h, kMagenta, 30, 0));
    ::GetObjectW(wide.h, sizeof(bm), &bm);
    EXPECT_EQ(30, bm.bmWidth);
    EXPECT_EQ(16, bm.bmHeight);
}

} // namespace
