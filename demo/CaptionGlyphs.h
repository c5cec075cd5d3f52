// CaptionGlyphs.h - the image strips of the showcase's caption buttons, drawn
// at run time so that they follow the caption colour.
#pragma once

#include <afxwin.h>

// The glyphs a caption button can carry.
enum class CaptionGlyph
{
    Close,
    Minimise,
    Theme,
};

// The size of one caption button image.
const CSize kCaptionButtonSize(26, 20);

// A strip of three images (normal, hot, pressed) of the glyph in white on
// magenta, with the hot and pressed faces in shades of clrCaption (red for
// the close button). The caller deletes the bitmap.
HBITMAP MakeCaptionStrip(CaptionGlyph glyph, COLORREF clrCaption);
