// ShowcaseColumn.h - lays out one column of a painted showcase page from the
// top down: headings in the visual manager's glyph colour and bands of given
// heights, split into cells side by side.
//
// Classes: CShowcaseColumn.
#pragma once

#include <Orbal.h>

class CShowcaseColumn
{
public:
    // One line, left-aligned and cut with an ellipsis: headings and labels.
    static const UINT kLeft = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

    CShowcaseColumn(CDC* pDC, int left, int width, int top) : m_pDC(pDC), m_nLeft(left), m_nWidth(width), m_y(top) {}

    // A heading in the manager's glyph colour.
    void Heading(LPCTSTR lpszText)
    {
        const CRect rect(m_nLeft, m_y, m_nLeft + m_nWidth, m_y + 14);
        Text(rect, lpszText, CTiVisualManager::GetInstance()->GetTextColor(5), kLeft);
        m_y += 16;
    }
    // The next band of nHeight pixels; the column moves below it and a gap.
    CRect Take(int nHeight, int nGap = 6)
    {
        const CRect rect(m_nLeft, m_y, m_nLeft + m_nWidth, m_y + nHeight);
        m_y += nHeight + nGap;
        return rect;
    }
    void Text(const CRect& rect, LPCTSTR lpszText, COLORREF clr, UINT nFormat)
    {
        CTiTextDC scope(m_pDC->GetSafeHdc(), clr);
        CRect r = rect;
        m_pDC->DrawText(lpszText, -1, &r, nFormat);
    }
    int Width() const { return m_nWidth; }
    // Cell i of n side by side in a band, nGap pixels apart.
    static CRect Cell(const CRect& band, int i, int n, int nGap = 6)
    {
        const int w = (band.Width() - (n - 1) * nGap) / n;
        return CRect(band.left + i * (w + nGap), band.top, band.left + i * (w + nGap) + w, band.bottom);
    }

private:
    CDC* m_pDC;
    int m_nLeft, m_nWidth, m_y;
};
