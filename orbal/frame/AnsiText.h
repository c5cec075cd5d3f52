// AnsiText.h - narrow-text helpers shared inside Orbal.dll (not exported).
#pragma once

#include <cstddef>
#include <string>

// The length of the longest prefix of text, at most limit bytes, that does not
// split a double-byte character of the ANSI code page.
size_t AnsiCutPoint(const std::string& text, size_t limit);
