// TiColorManager.cpp - CTiColorManager: the recipe that derives the theme's
// slots 29 to 57 from the system colours.
//
// Sections:
//   1. Instance and slots
//   2. The recipe (system colours, base values, blends, separation, fixed derivations)
//   3. Perceptual-space arithmetic
#include "TiColorManager.h"

#include "TiGdiHelper.h"

#include <algorithm>
#include <cmath>

// ===========================================================================
// 1. Instance and slots
// ===========================================================================

CTiColorManager::CTiColorManager()
{
    // Every slot starts as TI_CLR_NONE, so slot 29, which the rebuild never writes, keeps that
    // value until the application sets it; the rebuild then fills the other 57 slots at once.
    std::fill_n(m_colors, TI_COLOR_SLOTS, TI_CLR_NONE);
    RefreshColors(FALSE);
}

CTiColorManager* CTiColorManager::Instance()
{
    // The function-local static is constructed on the first call only, and that construction
    // builds the table.
    static CTiColorManager instance;
    return &instance;
}

COLORREF CTiColorManager::GetColor(DWORD nSlot) const
{
    // Values from 58 up come back as the colour itself: RGB(255,0,0) is 255, so it is returned
    // unchanged. A literal colour whose value is below 58, such as RGB(10,0,0), is read as a slot
    // instead.
    return nSlot < TI_COLOR_SLOTS ? m_colors[nSlot] : nSlot;
}

void CTiColorManager::SetColor(DWORD nSlot, COLORREF clr)
{
    // No rebuild follows, so the value lasts until the next RefreshColors rewrites that slot.
    if (nSlot < TI_COLOR_SLOTS)
        m_colors[nSlot] = clr;
}

void CTiColorManager::SetColors(int nCount, const DWORD* pSlots, const COLORREF* pColors)
{
    if (!pSlots || !pColors)
        return;
    // Both arrays must hold nCount entries; a count of zero or less writes nothing, and SetColor
    // skips bad slot numbers.
    for (int i = 0; i < nCount; ++i)
        SetColor(pSlots[i], pColors[i]);
}

void CTiColorManager::SetGetSysColorPtr(TiGetSysColorProc pfnGetSysColor)
{
    m_pfnGetSysColor = pfnGetSysColor;
    // Rebuilding at once discards every SetColor change outside slot 29.
    RefreshColors(FALSE);
}

// ===========================================================================
// 2. The recipe
// ===========================================================================

void CTiColorManager::RefreshColors(BOOL bOnlyIfNew)
{
    // With bOnlyIfNew the call does nothing once the table exists.
    if (bOnlyIfNew && m_bInitialized)
        return;
    // The stages must run in this order: each stage reads slots written by the ones before it.
    // BlendColors overwrites base values, SeparateColors compares the blended results, and
    // DeriveFixedColors reads separated slots such as 39 and 43.
    RefreshSystemColors();
    RefreshOrbalColors();
    BlendColors();
    SeparateColors();
    DeriveFixedColors();
    m_bInitialized = 1;
}

void CTiColorManager::RefreshSystemColors()
{
    // Slot 29 is the application's own: the rebuild never touches it.
    for (int i = 0; i <= 28; ++i)
        m_colors[i] = m_pfnGetSysColor ? m_pfnGetSysColor(i) : ::GetSysColor(i);
}

void CTiColorManager::RefreshOrbalColors()
{
    // Face is a transform of slot 15, and shadow is slot 16 itself.
    const COLORREF face = CTiGdiHelper::HLS_TRANSFORM(C(15), 12, 0);
    const COLORREF shadow = C(16);
    // Each row is {slot, colour}, with the slot number stored as a COLORREF and used as the index.
    // Many of these values are only starting points for the later stages.
    const COLORREF base[][2] = {
        {30, face}, {31, shadow}, {32, shadow}, {33, shadow}, {34, face}, {35, shadow}, {36, shadow},
        {37, CTiGdiHelper::HLS_TRANSFORM(face, 36, 0)}, {38, shadow}, {39, face}, {40, C(5)}, {41, face},
        {42, face}, {43, C(5)}, {44, C(13)}, {45, C(5)}, {46, C(8)}, {47, C(7)}, {48, C(18)}, {49, C(14)},
        {50, C(18)}, {51, C(17)}, {52, shadow}, {53, face}, {54, shadow}, {55, C(13)}, {56, C(13)}, {57, C(13)},
    };
    for (const auto& slot : base)
        m_colors[slot[0]] = slot[1];
}

void CTiColorManager::BlendColors()
{
    // Each row sets its first slot to LightColor of slots a and b with the given weight. No row
    // reads a slot that another row writes, so the order of the rows does not change the result.
    const int blends[][4] = {
        // slot, a, b, weight
        {39, 5, 15, 165}, {43, 13, 5, 30}, {44, 13, 5, 50}, {40, 15, 5, 143}, {51, 17, 5, 70},
        {35, 16, 5, 75},  {36, 16, 5, 70}, {54, 48, 16, 20}, {52, 16, 5, 90}, {38, 15, 16, 90},
    };
    for (const auto& blend : blends)
        C(blend[0]) = CTiGdiHelper::LightColor(C(blend[1]), C(blend[2]), blend[3]);
}

void CTiColorManager::SeparateColors()
{
    // When slot 39 is farther from slot 15 than the scaled width for 35, AdjustColor pulls it back
    // onto the segment, exactly that distance from slot 15. This must come first because most rows
    // below read slot 39.
    if (LongColor(C(15), C(39), TRUE, 35.0))
        C(39) = AdjustColor(C(15), C(39), 35.0);
    // Each row is {target, a, b, width}. When a and b lie within the width (scaled by a's distance
    // from black), the target becomes MixColor(a, b). The rows run in order: the row for 57 reads
    // slot 44 as the row for 44 left it, while the row for 54 reads slot 49 before the last row
    // changes it.
    const int rows[][4] = {
        // slot, a, b, width
        {43, 39, 43, 50},  {55, 39, 13, 100}, {44, 39, 44, 30},  {51, 40, 51, 80},  {57, 44, 57, 100},
        {35, 39, 35, 85},  {36, 39, 36, 50},  {54, 49, 54, 100}, {52, 39, 52, 80},  {46, 40, 46, 180},
        {47, 43, 47, 180}, {48, 39, 48, 180}, {49, 44, 49, 180},
    };
    for (const auto& row : rows) {
        if (!LongColor(C(row[1]), C(row[2]), TRUE, row[3]))
            C(row[0]) = MixColor(C(row[1]), C(row[2]), row[3]);
    }
}

void CTiColorManager::DeriveFixedColors()
{
    // This fixed grey replaces whatever the blend and separation stages put into slot 51.
    C(51) = RGB(0x82, 0x82, 0x82);

    auto mix45 = [this](int (*channel)(COLORREF)) {
        // Per channel: 50% of slot 39, 40% of slot 5 and 10% of slot 13, each term truncated. The
        // largest possible sum is 127+102+25 = 254, so the mask never alters it. For example,
        // channels 200, 100 and 0 give 100+40+0 = 140.
        return (channel(C(39)) * 50 / 100 + channel(C(5)) * 40 / 100 + channel(C(13)) * 10 / 100) & 0xFF;
    };
    auto red = [](COLORREF c) { return static_cast<int>(GetRValue(c)); };
    auto green = [](COLORREF c) { return static_cast<int>(GetGValue(c)); };
    auto blue = [](COLORREF c) { return static_cast<int>(GetBValue(c)); };
    C(45) = RGB(mix45(red), mix45(green), mix45(blue));

    // A colour scaled to a new largest channel, its channel ratios kept.
    auto rescale = [](COLORREF c, int m, int t) {
        // Each channel becomes t*channel/m, truncated; m must not be zero, which the callers
        // check.
        return RGB(t * GetRValue(c) / m, t * GetGValue(c) / m, t * GetBValue(c) / m);
    };
    auto largest = [](COLORREF c) { return std::max<int>(GetRValue(c), std::max<int>(GetGValue(c), GetBValue(c))); };

    const int faceMax = largest(C(15));
    // Slot 42 is the face with its largest channel raised by 35 (capped at 255) and its ratios
    // kept. For example, (200,100,50) has 200 as its largest channel, so the target is 235, giving
    // (235,117,58). A black face would divide by zero, so it gets a fixed dark grey instead.
    C(42) = faceMax == 0 ? RGB(0x23, 0x23, 0x23) : rescale(C(15), faceMax, faceMax + std::min(255 - faceMax, 35));

    // When the face is black, slot 50 is a fixed mid grey. Otherwise it is the shadow with its
    // largest channel lowered by 43, not below 0: (160,160,160) becomes (117,117,117).
    if (C(15) == 0) {
        C(50) = RGB(0x7F, 0x7F, 0x7F);
    } else {
        const int shadowMax = largest(C(16));
        C(50) = shadowMax == 0 ? RGB(0, 0, 0) : rescale(C(16), shadowMax, std::max(shadowMax - 43, 0));
    }

    // Slot 32 is slot 43 at three quarters, truncated: a channel of 200 becomes 150.
    C(32) = RGB(static_cast<int>(GetRValue(C(43)) * 0.75), static_cast<int>(GetGValue(C(43)) * 0.75),
                static_cast<int>(GetBValue(C(43)) * 0.75));
    // Slot 22 is a system-colour slot, overwritten here with the face lightened by 15 per channel
    // and capped at 255. Each rebuild reads it from the system again and then rewrites it here.
    C(22) = RGB(std::min(GetRValue(C(15)) + 15, 255), std::min(GetGValue(C(15)) + 15, 255),
                std::min(GetBValue(C(15)) + 15, 255));
    // This copies slot 39 as the separation stage left it, replacing the face base value.
    C(53) = C(39);
}

// ===========================================================================
// 3. Perceptual-space arithmetic
// ===========================================================================

namespace {

// The weights map a channel's 0-255 onto 0-195, 0-390 and 0-65; the kMax values are these tops.
const double kRWeight = 0.7647058823529411;   // 195 / 255
const double kGWeight = 1.5294117647058822;   // 390 / 255
const double kBWeight = 0.2549019607843137;   //  65 / 255
const double kRMax = 195.0, kGMax = 390.0, kBMax = 65.0;
const double kLongest = 442.0;                // above the largest distance, about 440.8

// The weighted value is clamped into its range, scaled back, rounded half up and clamped to a
// channel.
int BackToChannel(double value, double maxValue, double factor)
{
    const double clamped = std::clamp(value, 0.0, maxValue);
    const int channel = static_cast<int>(clamped * factor + 0.5);
    return std::clamp(channel, 0, 255);
}

} // namespace

double CTiColorManager::GetRDelta(COLORREF clr) { return GetRValue(clr) * kRWeight; }
double CTiColorManager::GetGDelta(COLORREF clr) { return GetGValue(clr) * kGWeight; }
double CTiColorManager::GetBDelta(COLORREF clr) { return GetBValue(clr) * kBWeight; }

COLORREF CTiColorManager::FromWeighted(double r, double g, double b)
{
    // The factors are 255/195, 255/390 and 255/65, the inverses of the weights, so a weighted red
    // of 195 gives 255.
    return RGB(BackToChannel(r, kRMax, 1.3076923076923077), BackToChannel(g, kGMax, 0.6538461538461539),
               BackToChannel(b, kBMax, 3.923076923076923));
}

double CTiColorManager::ColorWidth(int nLength, int nWidth)
{
    const float kOneBy220 = 0.0045454544f;
    // nLength is capped at 220, so the factor falls from 2.0 at black to about 1.0 at a length of
    // 220 and beyond. For example, length 110 and width 50 give (2 - 0.5) * 50 = 75.
    return (2.0 - std::min(nLength, 220) * kOneBy220) * nWidth;
}

double CTiColorManager::ColorDelta(COLORREF a, COLORREF b)
{
    const double dr = GetRDelta(a) - GetRDelta(b);
    const double dg = GetGDelta(a) - GetGDelta(b);
    const double db = GetBDelta(a) - GetBDelta(b);
    // This is the squared distance; LongColor compares it with the squared width and needs no
    // root.
    return dr * dr + dg * dg + db * db;
}

// Length(x, 0) is x's distance from black, 0 to about 440.8.
double CTiColorManager::Length(COLORREF a, COLORREF b) { return std::sqrt(ColorDelta(a, b)); }

BOOL CTiColorManager::LongColor(COLORREF a, COLORREF b, BOOL bScale, double dWidth)
{
    // Both the length and the width are truncated to int first, so a width of 35.5 counts as 35;
    // the test is strictly greater.
    if (bScale)
        dWidth = ColorWidth(static_cast<int>(Length(a, 0)), static_cast<int>(dWidth));
    return ColorDelta(a, b) > dWidth * dWidth;
}

COLORREF CTiColorManager::AdjustColor(COLORREF a, COLORREF b, double dWidth)
{
    const double d = Length(a, b);
    // Equal colours would divide by zero, so b comes back as it is.
    if (d <= 0.0)
        return b;
    const double w = ColorWidth(static_cast<int>(Length(0, a)), static_cast<int>(dWidth));
    // The result lies at b + (a - b) * f, exactly w from a: d = 100 and w = 35 give f = 0.65. When
    // d is below w, f is negative and the point lies past b; FromWeighted clamps it into range.
    const double f = (d - w) / d;
    return FromWeighted(GetRDelta(b) + (GetRDelta(a) - GetRDelta(b)) * f,
                        GetGDelta(b) + (GetGDelta(a) - GetGDelta(b)) * f,
                        GetBDelta(b) + (GetBDelta(a) - GetBDelta(b)) * f);
}

COLORREF CTiColorManager::MixColor(COLORREF a, COLORREF b, double dWidth)
{
    const double w = ColorWidth(static_cast<int>(Length(a, 0)), static_cast<int>(dWidth));
    const double la = Length(a, 0), lb = Length(b, 0);
    // This chooses whether the line runs from black or from white through b. When b is farther
    // from black than a, white is used unless a is within w of kLongest; otherwise white is used
    // only when a lies within w of black.
    const bool fromWhite = lb > la ? la <= kLongest - w : la <= w;

    double va[3] = {GetRDelta(a), GetGDelta(a), GetBDelta(a)};
    double vb[3] = {GetRDelta(b), GetGDelta(b), GetBDelta(b)};
    const double maxima[3] = {kRMax, kGMax, kBMax};
    // Measuring from white turns each value into its distance from the top, so the same projection
    // about the origin serves both cases.
    if (fromWhite) {
        for (int i = 0; i < 3; ++i) {
            va[i] = maxima[i] - va[i];
            vb[i] = maxima[i] - vb[i];
        }
    }
    // The floor of 0.001 keeps a b that sits on the origin from dividing by zero.
    const double nb = std::max(std::sqrt(vb[0] * vb[0] + vb[1] * vb[1] + vb[2] * vb[2]), 0.001);
    const double dot = va[0] * vb[0] + va[1] * vb[1] + va[2] * vb[2];
    // p is a's distance along b's direction, k is the same expressed as a multiple of vb, and h2
    // is the squared distance from a to the line.
    const double p = dot / nb;
    const double k = dot / (nb * nb);
    double h2 = 0.0;
    for (int i = 0; i < 3; ++i) {
        const double d = va[i] - k * vb[i];
        h2 += d * d;
    }
    // When the line never comes within w of a, take its point nearest to a.
    const double s = w * w > h2 ? std::sqrt(w * w - h2) : 0.0;
    // Of the two points on the line at w from a, this takes the one nearer the origin. For
    // example, p = 100, h2 = 0 and w = 30 give q = 70.
    const double q = p - s;
    double v[3];
    for (int i = 0; i < 3; ++i) {
        // q times b's unit vector, mirrored back when measured from white; a negative q is clamped
        // later by FromWeighted.
        v[i] = q * vb[i] / nb;
        if (fromWhite)
            v[i] = maxima[i] - v[i];
    }
    return FromWeighted(v[0], v[1], v[2]);
}
