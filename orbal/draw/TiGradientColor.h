// TiGradientColor.h - the start and end colours of a two-colour gradient.
//
// Classes: CTiGradientColor.
#pragma once

#include <afx.h>

// A pair of colours that the gradient painters run from start to end.
class AFX_EXT_CLASS CTiGradientColor
{
public:
    // Start: the system face colour; end: white.
    CTiGradientColor();
    // A solid gradient: start and end are both color.
    explicit CTiGradientColor(COLORREF color);
    CTiGradientColor(COLORREF start, COLORREF end);
    CTiGradientColor(const CTiGradientColor& other) = default;
    virtual ~CTiGradientColor() = default;

    // Copies both colours.
    virtual CTiGradientColor& operator=(const CTiGradientColor& other);
    // Sets the start colour only; the end colour stays.
    virtual CTiGradientColor& operator=(COLORREF color);

    // Sets both colours.
    void SetColor(COLORREF start, COLORREF end) { m_clrStart = start; m_clrEnd = end; }
    COLORREF GetStartColor() const { return m_clrStart; }
    COLORREF GetEndColor() const { return m_clrEnd; }

    COLORREF m_clrStart;   // the first colour (left or top of a plain gradient)
    COLORREF m_clrEnd;     // the second colour
};
