// TiColorRef.cpp - channel arithmetic and the HSL/HSB conversions of CTiColorRef.
#include "TiColorRef.h"

#include <algorithm>
#include <cmath>

// Only the low 8 bits of each channel are kept, so 256 becomes 0 and -1 becomes 255; this wraps,
// where SafeRGB clamps.
CTiColorRef::CTiColorRef(int red, int green, int blue)
    : m_color(RGB(red & 0xFF, green & 0xFF, blue & 0xFF))
{
}

// Each setter wraps its value the same way and keeps the other two channels.
void CTiColorRef::setRValue(int value) { m_color = RGB(value & 0xFF, getGValue(), getBValue()); }
void CTiColorRef::setGValue(int value) { m_color = RGB(getRValue(), value & 0xFF, getBValue()); }
void CTiColorRef::setBValue(int value) { m_color = RGB(getRValue(), getGValue(), value & 0xFF); }

double CTiColorRef::getIntensity() const
{
    // The weights add up to 1000, so the result runs from 0 to 255.0 for white.
    return (299 * getRValue() + 587 * getGValue() + 114 * getBValue()) * 0.001;
}

// ---------------------------------------------------------------------------
// HSL and HSB
// ---------------------------------------------------------------------------

void CTiColorRef::toHSL(double& h, double& s, double& l) const
{
    // The scale is 1/255, so each channel runs from 0 to 1.
    const double scale = 0.00392156862745098;
    const double r = getRValue() * scale;
    const double g = getGValue() * scale;
    const double b = getBValue() * scale;
    const double maxc = std::max(r, std::max(g, b));
    const double minc = std::min(r, std::min(g, b));
    l = (maxc + minc) * 0.5;
    // Equal channels (a grey) have neither hue nor saturation.
    if (maxc == minc) {
        h = s = 0.0;
        return;
    }
    const double d = maxc - minc;
    // For example, (255,0,0) has max 1, min 0 and l 0.5, so s = 1/(2-1) = 1.
    s = l >= 0.5 ? d / (2.0 - maxc - minc) : d / (maxc + minc);
    double hue;
    // The hue is counted in sixths. Because the middle test is g != maxc, a blue maximum takes the
    // +4 branch and a green maximum the +2 branch: (0,255,0) gives 2, so h is 1/3.
    if (r == maxc)
        hue = (g - b) / d;
    else if (g != maxc)
        hue = (r - g) / d + 4.0;
    else
        hue = (b - r) / d + 2.0;
    h = hue / 6.0;
    // A red maximum with blue above green is negative and wraps: (255,0,128) gives about -0.084 +
    // 1 = 0.916.
    if (h < 0.0)
        h += 1.0;
}

double CTiColorRef::HuetoRGB(double m1, double m2, double h)
{
    // h arrives between -1/3 and 4/3 and is wrapped once into 0..1. The result rises over the
    // first sixth, holds m2 up to one half, falls until two thirds, and is m1 after that.
    if (h < 0.0)
        h += 1.0;
    if (h > 1.0)
        h -= 1.0;
    if (6.0 * h < 1.0)
        return m1 + (m2 - m1) * 6.0 * h;
    if (2.0 * h < 1.0)
        return m2;
    if (3.0 * h < 2.0)
        return m1 + (m2 - m1) * (2.0 / 3.0 - h) * 6.0;
    return m1;
}

void CTiColorRef::setHSL(double h, double s, double l)
{
    if (s == 0.0) {
        // The grey is truncated, so l = 0.5 gives 127; SafeRGB clamps an l outside 0..1.
        const int grey = static_cast<int>(l * 255.0);
        m_color = SafeRGB(grey, grey, grey);
        return;
    }
    // Red takes h + 1/3 and blue h - 1/3. With h = 0, s = 1 and l = 0.5, m2 is 1 and m1 is 0,
    // giving (255,0,0). Channels are truncated, so a round trip can lose 1.
    const double m2 = l < 0.5 ? (1.0 + s) * l : l + s - l * s;
    const double m1 = 2.0 * l - m2;
    m_color = SafeRGB(static_cast<int>(HuetoRGB(m1, m2, h + 1.0 / 3.0) * 255.0),
                      static_cast<int>(HuetoRGB(m1, m2, h) * 255.0),
                      static_cast<int>(HuetoRGB(m1, m2, h - 1.0 / 3.0) * 255.0));
}

void CTiColorRef::toHSB(double& h, double& s, double& b) const
{
    const int r = getRValue(), g = getGValue(), bl = getBValue();
    const int maxc = std::max(r, std::max(g, bl));
    const int minc = std::min(r, std::min(g, bl));
    b = maxc / 255.0;
    // Black has s = 0 and so also gets hue 0.
    s = maxc == 0 ? 0.0 : static_cast<double>(maxc - minc) / maxc;
    if (s == 0.0) {
        h = 0.0;
        return;
    }
    const double d = maxc - minc;
    // Each value is that channel's distance below the maximum as a fraction of the spread, and
    // picks the position within the maximum's sector.
    const double rc = (maxc - r) / d, gc = (maxc - g) / d, bc = (maxc - bl) / d;
    double hue;
    if (r == maxc)
        hue = bc - gc;
    else if (g == maxc)
        hue = 2.0 + rc - bc;
    else
        hue = 4.0 + gc - rc;
    h = hue / 6.0;
    if (h < 0.0)
        h += 1.0;
}

void CTiColorRef::setHSB(double h, double s, double b)
{
    auto channel = [](double x) { return static_cast<int>(x * 255.0 + 0.5); };
    if (s == 0.0) {
        const int grey = channel(b);
        m_color = SafeRGB(grey, grey, grey);
        return;
    }
    // floor reduces h into 0..1, so 1.25 acts as 0.25; h6 picks the sector from 0 to 5 and f is
    // the fraction within it. Unlike setHSL, channels round half up. For example, h = 0.5, s = 1
    // and b = 1 give sector 3 and (0,255,255).
    const double h6 = (h - std::floor(h)) * 6.0;
    const double f = h6 - std::floor(h6);
    const double p = b * (1.0 - s);
    const double q = b * (1.0 - f * s);
    const double t = b * (1.0 - (1.0 - f) * s);
    double r, g, bl;
    switch (static_cast<int>(h6)) {
    case 0: r = b; g = t; bl = p; break;
    case 1: r = q; g = b; bl = p; break;
    case 2: r = p; g = b; bl = t; break;
    case 3: r = p; g = q; bl = b; break;
    case 4: r = t; g = p; bl = b; break;
    default: r = b; g = p; bl = q; break;
    }
    m_color = SafeRGB(channel(r), channel(g), channel(bl));
}

CTiColorRef CTiColorRef::fromHSL(double h, double s, double l)
{
    CTiColorRef color;
    // setHSL overwrites the default colour completely.
    color.setHSL(h, s, l);
    return color;
}

CTiColorRef CTiColorRef::fromHSB(double h, double s, double b)
{
    CTiColorRef color;
    color.setHSB(h, s, b);
    return color;
}

// ---------------------------------------------------------------------------
// Arithmetic
// ---------------------------------------------------------------------------

CTiColorRef& CTiColorRef::blend(const CTiColorRef& other, int percent)
{
    // percent is the weight of other: 100 gives other and 0 keeps this. For example, this 0, other
    // 200 and percent 25 give 50.
    m_color = SafeRGB(BlendColor(other.getRValue(), getRValue(), percent),
                      BlendColor(other.getGValue(), getGValue(), percent),
                      BlendColor(other.getBValue(), getBValue(), percent));
    return *this;
}

CTiColorRef& CTiColorRef::add(const CTiColorRef& other)
{
    // Sums are capped at 255; subtraction below clamps at 0.
    m_color = SafeRGB(addColorValue(getRValue(), other.getRValue()),
                      addColorValue(getGValue(), other.getGValue()),
                      addColorValue(getBValue(), other.getBValue()));
    return *this;
}

CTiColorRef& CTiColorRef::subtract(const CTiColorRef& other)
{
    m_color = SafeRGB(getRValue() - other.getRValue(), getGValue() - other.getGValue(),
                      getBValue() - other.getBValue());
    return *this;
}

int CTiColorRef::DivideColorValue(int a, int b)
{
    // A zero divisor gives 255 for a positive numerator and 0 otherwise; any other quotient is
    // truncated and clamped.
    if (b == 0)
        return a > 0 ? 255 : 0;
    return fixColorValue(a / b);
}

namespace {

CTiColorRef Grey(int value)
{
    // The int is clamped before it becomes a grey, so += 300 adds 255 to each channel.
    const int v = CTiColorRef::fixColorValue(value);
    return CTiColorRef(static_cast<COLORREF>(RGB(v, v, v)));
}

} // namespace

CTiColorRef& CTiColorRef::operator+=(const CTiColorRef& o)
{
    m_color = SafeRGB(getRValue() + o.getRValue(), getGValue() + o.getGValue(), getBValue() + o.getBValue());
    return *this;
}

CTiColorRef& CTiColorRef::operator-=(const CTiColorRef& o)
{
    m_color = SafeRGB(getRValue() - o.getRValue(), getGValue() - o.getGValue(), getBValue() - o.getBValue());
    return *this;
}

CTiColorRef& CTiColorRef::operator*=(const CTiColorRef& o)
{
    // The product is not rescaled by 255, so 16 * 16 saturates to 255, while *= 2 simply doubles
    // each channel.
    m_color = SafeRGB(getRValue() * o.getRValue(), getGValue() * o.getGValue(), getBValue() * o.getBValue());
    return *this;
}

CTiColorRef& CTiColorRef::operator/=(const CTiColorRef& o)
{
    // /= 2 halves each channel, truncated; a zero channel in the divisor gives 255 or 0.
    m_color = SafeRGB(DivideColorValue(getRValue(), o.getRValue()), DivideColorValue(getGValue(), o.getGValue()),
                      DivideColorValue(getBValue(), o.getBValue()));
    return *this;
}

CTiColorRef& CTiColorRef::operator+=(int value) { return *this += Grey(value); }
CTiColorRef& CTiColorRef::operator-=(int value) { return *this -= Grey(value); }
CTiColorRef& CTiColorRef::operator*=(int value) { return *this *= Grey(value); }
CTiColorRef& CTiColorRef::operator/=(int value) { return *this /= Grey(value); }

// The operator works on a copy and leaves both operands unchanged.
CTiColorRef CTiColorRef::operator+(const CTiColorRef& o) const { CTiColorRef r(*this); return r += o; }
CTiColorRef CTiColorRef::operator-(const CTiColorRef& o) const { CTiColorRef r(*this); return r -= o; }
CTiColorRef CTiColorRef::operator*(const CTiColorRef& o) const { CTiColorRef r(*this); return r *= o; }
CTiColorRef CTiColorRef::operator/(const CTiColorRef& o) const { CTiColorRef r(*this); return r /= o; }
CTiColorRef CTiColorRef::operator+(int v) const { CTiColorRef r(*this); return r += v; }
CTiColorRef CTiColorRef::operator-(int v) const { CTiColorRef r(*this); return r -= v; }
CTiColorRef CTiColorRef::operator*(int v) const { CTiColorRef r(*this); return r *= v; }
CTiColorRef CTiColorRef::operator/(int v) const { CTiColorRef r(*this); return r /= v; }

// ---------------------------------------------------------------------------
// Single channels and text
// ---------------------------------------------------------------------------

int CTiColorRef::fixColorValue(int value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

int CTiColorRef::addColorValue(int a, int b) { return fixColorValue(a + b); }

int CTiColorRef::multiplyColorValue(int a, int b, int divisor)
{
    // The same zero rule applies: (200,128,255) gives 100.
    return DivideColorValue(a * b, divisor);
}

int CTiColorRef::BlendColor(int a, int b, int percent)
{
    // percent weights a and the result is truncated: 255 and 0 at 50 give 127.
    return fixColorValue((a * percent + b * (100 - percent)) / 100);
}

COLORREF CTiColorRef::SafeRGB(int red, int green, int blue)
{
    // Each channel is clamped rather than masked: 300 becomes 255 and -5 becomes 0.
    return RGB(fixColorValue(red), fixColorValue(green), fixColorValue(blue));
}

CString CTiColorRef::RGBtoHex(COLORREF color, LPCTSTR separator)
{
    CString text;
    // Red comes first: RGB(255,128,0) with "-" gives "Hex: FF-80-00".
    text.Format(_T("Hex: %02X%s%02X%s%02X"), GetRValue(color), separator, GetGValue(color), separator,
                GetBValue(color));
    return text;
}
