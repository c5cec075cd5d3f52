// TiXmlDocTables.h - the hash tables of encoding names and named entities
// that CTiXmlDoc looks names up in (generated into TiXmlDocTables.cpp).
#pragma once

// 150 buckets of encoding records: 2 digits length, 5 digits code page, name.
extern const char* const g_xmlEncodingBuckets[150];
// 130 buckets of entity records: 1 digit length, 4 digits code point, folded name.
extern const char* const g_xmlEntityBuckets[130];
