// TiGradientColor.cpp - CTiGradientColor.
#include "TiGradientColor.h"

// The default runs from the system button-face colour, read once when constructed, to white.
CTiGradientColor::CTiGradientColor()
    : m_clrStart(::GetSysColor(COLOR_BTNFACE)), m_clrEnd(RGB(255, 255, 255))
{
}

CTiGradientColor::CTiGradientColor(COLORREF color) : m_clrStart(color), m_clrEnd(color) {}

CTiGradientColor::CTiGradientColor(COLORREF start, COLORREF end) : m_clrStart(start), m_clrEnd(end) {}

CTiGradientColor& CTiGradientColor::operator=(const CTiGradientColor& other)
{
    m_clrStart = other.m_clrStart;
    m_clrEnd = other.m_clrEnd;
    return *this;
}

// Unlike the COLORREF constructor, which sets both colours, this changes only the start; the end
// colour keeps its value.
CTiGradientColor& CTiGradientColor::operator=(COLORREF color)
{
    m_clrStart = color;
    return *this;
}
