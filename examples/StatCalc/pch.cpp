// pch.cpp - the source file that builds the precompiled header.

#include "pch.h"
