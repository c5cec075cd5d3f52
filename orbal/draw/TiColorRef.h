// TiColorRef.h - a colour value with channel arithmetic and HSL/HSB conversions.
//
// Classes: CTiColorRef.
//
// A colour is 0x00BBGGRR (red in the low byte). Every arithmetic result is
// clamped channel by channel to 0-255; nothing here divides by zero.
#pragma once

#include <afx.h>

// One colour value that converts implicitly to and from COLORREF.
class AFX_EXT_CLASS CTiColorRef
{
public:
// Constructors
    CTiColorRef() = default;
    CTiColorRef(COLORREF color) : m_color(color) {}
    // Each channel is taken modulo 256.
    CTiColorRef(int red, int green, int blue);
    CTiColorRef(const CTiColorRef& other) = default;
    virtual ~CTiColorRef() = default;

    CTiColorRef& operator=(const CTiColorRef& other) = default;
    // The colour value itself.
    operator COLORREF() const { return m_color; }

// Channels
    int getRValue() const { return GetRValue(m_color); }
    int getGValue() const { return GetGValue(m_color); }
    int getBValue() const { return GetBValue(m_color); }
    // Replace one channel with the low 8 bits of value.
    void setRValue(int value);
    void setGValue(int value);
    void setBValue(int value);
    // Perceived brightness (299 R + 587 G + 114 B) / 1000, 0.0 to 255.0.
    double getIntensity() const;

// Colour spaces (every component 0.0 to 1.0)
    void toHSL(double& h, double& s, double& l) const;
    void toHSB(double& h, double& s, double& b) const;
    void setHSL(double h, double s, double l);
    void setHSB(double h, double s, double b);
    static CTiColorRef fromHSL(double h, double s, double l);
    static CTiColorRef fromHSB(double h, double s, double b);

// Arithmetic in place; each returns this object
    // Moves this colour toward other by percent (0 keeps this, 100 gives other).
    CTiColorRef& blend(const CTiColorRef& other, int percent);
    // Channel sums capped at 255.
    CTiColorRef& add(const CTiColorRef& other);
    // Channel differences floored at 0.
    CTiColorRef& subtract(const CTiColorRef& other);

// Operators: a colour operand works channel by channel; an integer operand is
// first clamped to 0-255 and used as a grey. A zero divisor channel gives 255
// (0 when the dividend channel is 0).
    CTiColorRef operator+(const CTiColorRef& other) const;
    CTiColorRef operator-(const CTiColorRef& other) const;
    CTiColorRef operator*(const CTiColorRef& other) const;
    CTiColorRef operator/(const CTiColorRef& other) const;
    CTiColorRef operator+(int value) const;
    CTiColorRef operator-(int value) const;
    CTiColorRef operator*(int value) const;
    CTiColorRef operator/(int value) const;
    CTiColorRef& operator+=(const CTiColorRef& other);
    CTiColorRef& operator-=(const CTiColorRef& other);
    CTiColorRef& operator*=(const CTiColorRef& other);
    CTiColorRef& operator/=(const CTiColorRef& other);
    CTiColorRef& operator+=(int value);
    CTiColorRef& operator-=(int value);
    CTiColorRef& operator*=(int value);
    CTiColorRef& operator/=(int value);
    // A COLORREF operand is a colour, not an integer.
    CTiColorRef operator+(COLORREF color) const { return *this + CTiColorRef(color); }
    CTiColorRef operator-(COLORREF color) const { return *this - CTiColorRef(color); }
    CTiColorRef operator*(COLORREF color) const { return *this * CTiColorRef(color); }
    CTiColorRef operator/(COLORREF color) const { return *this / CTiColorRef(color); }
    CTiColorRef& operator+=(COLORREF color) { return *this += CTiColorRef(color); }
    CTiColorRef& operator-=(COLORREF color) { return *this -= CTiColorRef(color); }
    CTiColorRef& operator*=(COLORREF color) { return *this *= CTiColorRef(color); }
    CTiColorRef& operator/=(COLORREF color) { return *this /= CTiColorRef(color); }

// Single-channel helpers
    // value clamped to 0-255.
    static int fixColorValue(int value);
    // a + b clamped to 0-255.
    static int addColorValue(int a, int b);
    // a * b / divisor clamped to 0-255; a zero divisor gives 255 (0 when the product is not positive).
    static int multiplyColorValue(int a, int b, int divisor);
    // (a * percent + b * (100 - percent)) / 100 clamped to 0-255.
    static int BlendColor(int a, int b, int percent);

// Text
    // "Hex: RR<sep>GG<sep>BB" with two upper-case digits per channel.
    static CString RGBtoHex(COLORREF color, LPCTSTR separator);

protected:
    // Packs three channels, each clamped to 0-255.
    static COLORREF SafeRGB(int red, int green, int blue);
    // One channel of an HSL colour, 0.0 to 1.0.
    static double HuetoRGB(double m1, double m2, double h);

private:
    static int DivideColorValue(int a, int b);

    COLORREF m_color = 0;
};
