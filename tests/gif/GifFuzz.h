// GifFuzz.h - how long the GIF fuzz loop runs, set by the test program's arguments.
#pragma once

// Seconds the mutation loop runs (60 unless the command line or environment says otherwise).
extern int g_nFuzzSeconds;
