#!/usr/bin/env python3
"""Reference values for draw_tests, worked out independently of the C++ code.

Prints the packed HLS values of a few colours and the 58 slots of the colour
theme for the classic Windows system colours, following the published recipe.
Single-precision steps are emulated by rounding every float operation to
float32 (exact: double holds every float sum, product and quotient before the
final rounding).
"""
import math
import struct


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


ONE_BY_510 = f32(0.0019607844)
ONE_BY_360 = f32(0.0027777778)
ONE_BY_255 = f32(0.003921569)
ONE_BY_60 = f32(0.016666668)
ONE_BY_220 = f32(0.0045454544)


def r_(c): return c & 0xFF
def g_(c): return (c >> 8) & 0xFF
def b_(c): return (c >> 16) & 0xFF
def rgb(r, g, b): return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16)


def rgb2hls(c):
    r, g, b = r_(c), g_(c), b_(c)
    mx, mn = max(r, g, b), min(r, g, b)
    s_ = f32(mx + mn)
    d = f32(mx - mn)
    l = f32(s_ * ONE_BY_510)
    s = h = 0.0
    if mx != mn:
        s = f32(d / s_) if l <= 0.5 else f32(d / f32(510.0 - s_))
        rc, gc, bc = f32((mx - r) / d), f32((mx - g) / d), f32((mx - b) / d)
        if r == mx:
            h = f32(f32(f32(bc + 6.0) - gc) * 60.0)
        if g == mx:
            h = f32(f32(f32(rc + 2.0) - bc) * 60.0)
        if b == mx:
            h = f32(f32(f32(gc + 4.0) - rc) * 60.0)
        if h > 360.0:
            h = f32(h - 360.0)
    return rgb(int(f32(f32(h * 255.0) * ONE_BY_360)), int(f32(l * 255.0)), int(f32(s * 255.0)))


def channel(m1, m2, x):
    if x > 360.0:
        x = f32(x - 360.0)
    if x < 0.0:
        x = f32(x + 360.0)
    if x < 60.0:
        return f32(m1 + f32(f32(f32(m2 - m1) * x) * ONE_BY_60))
    if x < 180.0:
        return m2
    if x < 240.0:
        return f32(m1 + f32(f32(f32(m2 - m1) * f32(240.0 - x)) * ONE_BY_60))
    return m1


def hls2rgb(hls):
    hb, lb, sb = r_(hls), g_(hls), b_(hls)
    h = f32(f32(hb * 360) * ONE_BY_255)
    l = f32(lb * ONE_BY_255)
    s = f32(sb * ONE_BY_255)
    if s == 0.0:
        return rgb(lb, lb, lb)
    m2 = f32(l * f32(1.0 + s)) if l <= 0.5 else f32(f32(l + s) - f32(l * s))
    m1 = f32(f32(2.0 * l) - m2)
    return rgb(int(f32(channel(m1, m2, f32(h + 120.0)) * 255.0)), int(f32(channel(m1, m2, h) * 255.0)),
               int(f32(channel(m1, m2, f32(h - 120.0)) * 255.0)))


def tdiv(a, b):
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


def move(v, p):
    if p > 0:
        return v + tdiv((255 - v) * p, 100)
    if p < 0:
        return tdiv((p + 100) * v, 100)
    return v


def hls_transform(c, pl, ps):
    hls = rgb2hls(c)
    return hls2rgb(rgb(r_(hls), move(g_(hls), pl), move(b_(hls), ps)))


def light_color(a, b, n):
    scale = 100 if n < 100 else 1000
    f = lambda x, y: (x * n + scale // 2 + y * (scale - n)) // scale
    return rgb(f(r_(a), r_(b)), f(g_(a), g_(b)), f(b_(a), b_(b)))


W = (0.7647058823529411, 1.5294117647058822, 0.2549019607843137)
MAXW = (195.0, 390.0, 65.0)
BACK = (1.3076923076923077, 0.6538461538461539, 3.923076923076923)


def weighted(c):
    return [r_(c) * W[0], g_(c) * W[1], b_(c) * W[2]]


def delta(a, b):
    return sum((x - y) ** 2 for x, y in zip(weighted(a), weighted(b)))


def length(a, b):
    return math.sqrt(delta(a, b))


def color_width(n, w):
    return (2.0 - f32(min(n, 220) * ONE_BY_220)) * w


def from_weighted(v):
    out = []
    for x, m, k in zip(v, MAXW, BACK):
        x = min(max(x, 0.0), m)
        out.append(min(max(int(x * k + 0.5), 0), 255))
    return rgb(*out)


def long_color(a, b, width):
    width = color_width(int(length(a, 0)), int(width))
    return delta(a, b) > width * width


def adjust_color(a, b, width):
    d = length(a, b)
    w = color_width(int(length(0, a)), int(width))
    f = (d - w) / d
    va, vb = weighted(a), weighted(b)
    return from_weighted([y + (x - y) * f for x, y in zip(va, vb)])


def mix_color(a, b, width):
    w = color_width(int(length(a, 0)), int(width))
    la, lb = length(a, 0), length(b, 0)
    white = la <= 442.0 - w if lb > la else la <= w
    va, vb = weighted(a), weighted(b)
    if white:
        va = [m - x for m, x in zip(MAXW, va)]
        vb = [m - x for m, x in zip(MAXW, vb)]
    nb = max(math.sqrt(sum(x * x for x in vb)), 0.001)
    dot = sum(x * y for x, y in zip(va, vb))
    p = dot / nb
    k = dot / (nb * nb)
    h2 = sum((x - k * y) ** 2 for x, y in zip(va, vb))
    s = math.sqrt(w * w - h2) if w * w > h2 else 0.0
    q = p - s
    v = [q * y / nb for y in vb]
    if white:
        v = [m - x for m, x in zip(MAXW, v)]
    return from_weighted(v)


def theme(sys_colors):
    c = [0xFFFFFFFF] * 58
    c[0:29] = sys_colors
    F = hls_transform(c[15], 12, 0)
    S = c[16]
    base = {30: F, 31: S, 32: S, 33: S, 34: F, 35: S, 36: S, 37: hls_transform(F, 36, 0), 38: S, 39: F,
            40: c[5], 41: F, 42: F, 43: c[5], 44: c[13], 45: c[5], 46: c[8], 47: c[7], 48: c[18], 49: c[14],
            50: c[18], 51: c[17], 52: S, 53: F, 54: S, 55: c[13], 56: c[13], 57: c[13]}
    for k, v in base.items():
        c[k] = v
    for slot, a, b, wgt in [(39, 5, 15, 165), (43, 13, 5, 30), (44, 13, 5, 50), (40, 15, 5, 143), (51, 17, 5, 70),
                            (35, 16, 5, 75), (36, 16, 5, 70), (54, 48, 16, 20), (52, 16, 5, 90), (38, 15, 16, 90)]:
        c[slot] = light_color(c[a], c[b], wgt)
    if long_color(c[15], c[39], 35.0):
        c[39] = adjust_color(c[15], c[39], 35.0)
    for slot, a, b, wd in [(43, 39, 43, 50), (55, 39, 13, 100), (44, 39, 44, 30), (51, 40, 51, 80),
                           (57, 44, 57, 100), (35, 39, 35, 85), (36, 39, 36, 50), (54, 49, 54, 100),
                           (52, 39, 52, 80), (46, 40, 46, 180), (47, 43, 47, 180), (48, 39, 48, 180),
                           (49, 44, 49, 180)]:
        if not long_color(c[a], c[b], wd):
            c[slot] = mix_color(c[a], c[b], wd)
    c[51] = 0x828282
    m = lambda f: (f(c[39]) * 50 // 100 + f(c[5]) * 40 // 100 + f(c[13]) * 10 // 100) & 0xFF
    c[45] = rgb(m(r_), m(g_), m(b_))
    mx = max(r_(c[15]), g_(c[15]), b_(c[15]))
    if mx == 0:
        c[42] = 0x232323
    else:
        t = mx + min(255 - mx, 35)
        c[42] = rgb(t * r_(c[15]) // mx, t * g_(c[15]) // mx, t * b_(c[15]) // mx)
    if c[15] == 0:
        c[50] = 0x7F7F7F
    else:
        ms = max(r_(c[16]), g_(c[16]), b_(c[16]))
        if ms == 0:
            c[50] = 0
        else:
            t = max(ms - 43, 0)
            c[50] = rgb(t * r_(c[16]) // ms, t * g_(c[16]) // ms, t * b_(c[16]) // ms)
    c[32] = rgb(int(r_(c[43]) * 0.75), int(g_(c[43]) * 0.75), int(b_(c[43]) * 0.75))
    c[22] = rgb(min(r_(c[15]) + 15, 255), min(g_(c[15]) + 15, 255), min(b_(c[15]) + 15, 255))
    c[53] = c[39]
    return c


# The classic Windows (Windows 2000 standard scheme) system colours, 0 to 28.
CLASSIC = [0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000, 0x000000, 0xFFFFFF,
           0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4, 0x808080, 0x808080, 0x000000, 0xC8D0D4,
           0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000, 0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0]

if __name__ == '__main__':
    for col in [0x0000FF, 0x00FF00, 0xFF0000, 0x808080, 0xC8D0D4, 0x6A240A, 0x123456, 0xFFFFFF, 0x000000]:
        h = rgb2hls(col)
        print('hls 0x%06X -> 0x%06X -> 0x%06X' % (col, h, hls2rgb(h)))
    for col, pl, ps in [(0xC8D0D4, -20, 0), (0xC8D0D4, 12, 0), (0x6A240A, 50, -30), (0x3399FF, -100, 0),
                        (0x3399FF, 100, 0), (0x123456, 0, 0)]:
        print('transform 0x%06X %d %d -> 0x%06X' % (col, pl, ps, hls_transform(col, pl, ps)))
    for name, table in [('classic', CLASSIC), ('black face', CLASSIC[:15] + [0] + CLASSIC[16:])]:
        print(name)
        t = theme(table)
        for i in range(0, 58, 8):
            print('   ', ', '.join('0x%06X' % v if v != 0xFFFFFFFF else '0xFFFFFFFF' for v in t[i:i + 8]) + ',')
