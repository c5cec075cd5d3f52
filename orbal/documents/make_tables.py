#!/usr/bin/env python3
"""Generates TiXmlDocTables.cpp: the encoding-name table and the named-entity
table of CTiXmlDoc, both as hash buckets of text records.

Run from this folder:  python3 make_tables.py > TiXmlDocTables.cpp
The entity names come from the HTML 4.01 entity sets of Debian's w3c-sgml-lib.
"""
import re

ENT_DIR = "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-html401-19991224/"
ENT_FILES = ["HTMLlat1.ent", "HTMLsymbol.ent", "HTMLspecial.ent"]

# code page: names. EUC-JP is decoded by 20932 and EUC-CN and EUC-KR by 936
# and 949, as the platform may lack 51932, 51936 and 51949; cp500 is EBCDIC
# code page 500. The table is open to every name of a code page the platform
# has; names of code pages it lacks stay, and a document in one is reported
# as unsupported when it is read.
ENCODINGS = """
37: ebcdic-cp-us, cp037, ibm037, csibm037, ebcdic-cp-ca, ebcdic-cp-wt, ebcdic-cp-nl; 420: x-ebcdic-arabic; 437: 437, ibm437, cspc8, cp437, codepage437;
708: asmo-708; 720: dos-720; 737: ibm737, cp737; 775: ibm775, cp775, cspc775baltic; 500: cp500, ibm500, ebcdic-cp-be, ebcdic-cp-ch, csibm500; 850: ibm850, cp850, 850, cspc850multilingual; 852: ibm852, cp852, 852, cspcp852; 855: ibm855, cp855, 855, csibm855;
857: ibm857, cp857, 857, csibm857; 860: ibm860, cp860, 860, csibm860; 861: ibm861, cp861, 861, cp-is, csibm861; 862: dos-862, ibm862, cp862, 862, cspc862latinhebrew; 863: ibm863, cp863, 863, csibm863;
864: ibm864, cp864, csibm864; 865: ibm865, cp865, 865, csibm865; 866: ibm866, cp866, 866, csibm866; 869: ibm869, cp869, 869, cp-gr, csibm869; 870: cp870;
874: tis-620, dos-874, windows-874, iso-8859-11, cp874; 875: x-ebcdic-greekmodern;
932: x-sjis, shift-jis, csshiftjis, x-ms-cp932, shift_jis, ms_kanji, cswindows31j, cp932, ms932, windows-31j, sjis;
936: cn-gb, gbk, csgb2312, gb_2312-80, gb231280, gb2312-80, gb2312, csiso58gb231280, csgb231280, chinese, iso-ir-58,
  cp936, ms936, windows-936, x-gbk, gb_2312, euc-cn, x-euc-cn;
949: ksc_5601, korean, iso-ir-149, csksc56011987, ksc5601, ks_c_5601-1987, ks_c_5601-1989, ks_c_5601, ks_c_5601_1987, euc-kr, cseuckr, cp949, windows-949;
950: cn-big5, big5, x-x-big5, csbig5, cp950; 1026: cp1026; 1140: x-ebcdic-cp-us-euro;
1142: x-ebcdic-denmarknorway-euro;
1143: x-ebcdic-france, x-ebcdic-germany-euro, x-ebcdic-finlandsweden-euro;
1144: x-ebcdic-italy-euro; 1145: x-ebcdic-spain-euro; 1146: x-ebcdic-uk-euro;
1147: x-ebcdic-france-euro; 1148: x-ebcdic-international-euro; 1149: x-ebcdic-icelandic-euro;
1200: utf-16, unicode, utf-16le; 1201: unicodefffe, utf-16be; 1250: windows-1250, x-cp1250, cp1250;
1251: windows-1251, x-cp1251, cp1251; 1252: us, iso-ir-6, windows-1252, x-ansi, cp1252; 1253: windows-1253, cp1253;
1254: windows-1254, cp1254; 1255: windows-1255, iso_8859-8-i, cp1255; 1256: cp1256, windows-1256;
1257: windows-1257, cp1257; 1258: windows-1258, cp1258; 1361: johab; 10000: macintosh, macroman, x-mac-roman, csmacintosh, mac; 10001: x-mac-japanese;
10002: x-mac-chinesetrad; 10003: x-mac-korean; 10004: x-mac-arabic, macarabic; 10005: x-mac-hebrew, machebrew;
10006: x-mac-greek, macgreek; 10007: x-mac-cyrillic, maccyrillic;
10017: x-mac-ukrainian, macukrainian; 10008: x-mac-chinesesimp; 10029: x-mac-ce, maccentraleurope, x-mac-centraleurroman;
10079: x-mac-icelandic, maciceland; 10081: x-mac-turkish, macturkish; 20000: x-chinese-cns; 20002: x-chinese-eten;
20105: x-ia5; 20106: x-ia5-german; 20107: x-ia5-swedish; 20108: x-ia5-norwegian;
20127: ansi_x3.4-1968, ansi_x3.4-1986, iso646-us, ibm367, iso-ir-6us, iso_646.irv:1991, us-ascii, ascii, cp367, csascii;
20273: x-ebcdic-germany; 20277: x-ebcdic-denmarknorway; 20278: x-ebcdic-finlandsweden;
20280: x-ebcdic-italy; 20284: x-ebcdic-spain; 20285: x-ebcdic-uk;
20290: x-ebcdic-japanesekatakana; 20423: x-ebcdic-greek; 20424: x-ebcdic-hebrew;
20833: x-ebcdic-koreanextended; 20838: x-ebcdic-thai; 20866: koi, koi8r, koi8, koi8-r, cskoi8r;
20873: x-ebcdic-icelandic; 20880: x-ebcdic-cyrillicrussian; 20905: x-ebcdic-turkish;
21025: x-ebcdic-cyrillicserbianbulgarian; 21866: koi8-ru, koi8-u;
28591: l1, ibm819, iso-ir-100, iso8859-1, cp819, iso-8859-1, iso_8859-1:1987, latin1, iso_8859-1;
28592: l2, iso-ir-101, iso8859-2, csisolatin2, iso-8859-2, iso_8859-2:1987, latin2, iso_8859-2;
28593: l3, iso-ir-109, iso-8859-3, csiso, iso_8859-3:1988, latin3, iso_8859-3;
28594: l4, iso-ir-110, csisolatin4, iso-8859-4, iso_8859-4:1988, latin4, iso_8859-4;
28595: l5, iso-ir-144, csisolatin5, iso-8859-5, cyrillic, iso_8859-5:1988, csisolatincyrillic, iso_8859-5;
28596: ecma-114, arabic, csisolatinarabic, iso-ir-127, iso-8859-6, iso_8859-6:1987, iso_8859-6;
28597: ecma-118, iso-ir-126, greek, elot_928, iso-8859-7, csisolatingreek, iso_8859-7:1987, greek8, iso_8859-7;
28598: hebrew, iso-ir-138, visual, csisolatinhebrew, iso-8859-8, iso_8859-8:1988, iso_8859-8;
28599: iso_8859-9, iso-ir-148, iso-8859-9, iso_8859-9:1989, latin5;
28603: iso-8859-13, iso8859-13, iso885913;
28605: l9, iso_8859-15, latin9, iso-8859-15, iso8859-15, iso885915, latin-9, csisolatin9; 29001: x-europa; 38598: iso-8859-8-i, logical;
50220: iso-2022-jp; 50221: _iso-2022-jp, csiso2022jp; 50222: _iso-2022-jp$sio;
50225: csiso2022kr, iso-2022-kr; 50930: x-ebcdic-japaneseandkana;
50933: x-ebcdic-japaneseanduscanada, x-ebcdic-koreanandkoreanextended;
50935: x-ebcdic-simplifiedchinese; 50937: x-ebcdic-traditionalchinese;
50939: x-ebcdic-japaneseandjapaneselatin;
20932: x-euc, extended_unix_code_packed_format_for_japanese, cseucpkdfmtjapanese, euc-jp, x-euc-jp;
52936: hz-gb-2312; 54936: gb18030; 57002: x-iscii-de;
57003: x-iscii-be; 57004: x-iscii-ta; 57005: x-iscii-te; 57006: x-iscii-as; 57007: x-iscii-or;
57008: x-iscii-ka; 57009: x-iscii-ma; 57010: x-iscii-gu; 57011: x-iscii-pa;
65000: unicode-1-1-utf-7, x-unicode-2-0-utf-7, csunicode11utf7, utf-7;
65001: unicode-1-1-utf-8, unicode-2-0-utf-8, x-unicode-2-0-utf-8, utf-8, utf8
"""


def bucket_of(name, size):
    return sum(ord(c) for c in name) % size


def encoding_buckets():
    buckets = [""] * 150
    count = 0
    for group in re.split(r";\s*(?=\d+:)", " ".join(ENCODINGS.split())):
        page, names = group.split(":", 1)
        for name in names.split(","):
            name = name.strip().lower()
            assert len(name) < 100
            buckets[bucket_of(name, 150)] += "%02d%05d%s" % (len(name), int(page), name)
            count += 1
    return buckets


def entity_buckets():
    entities = []
    for file in ENT_FILES:
        text = open(ENT_DIR + file, encoding="latin-1").read()
        for name, value in re.findall(r'<!ENTITY\s+([A-Za-z0-9]+)\s+CDATA\s+"&#(\d+);"', text):
            entities.append((name, int(value)))
    entities.append(("apos", 39))
    assert len(entities) == 253, len(entities)
    # Names that differ only in case share one folded key; the form with
    # capitals is stored first, the small form after it.
    entities.sort(key=lambda e: (e[0].lower(), e[0] == e[0].lower()))
    buckets = [""] * 130
    for name, value in entities:
        folded = name.lower()
        assert len(folded) <= 9 and value <= 9999
        buckets[bucket_of(folded, 130)] += "%d%04d%s" % (len(folded), value, folded)
    return buckets


def emit(name, buckets):
    print("const char* const %s[%d] = {" % (name, len(buckets)))
    for b in buckets:
        print('    "%s",' % b)
    print("};")


print("// TiXmlDocTables.cpp - generated by make_tables.py; do not edit.")
print("//")
print("// Encoding names: records of two digits name length, five digits code page,")
print("// the lower-case name; bucket = sum of the name's code units modulo 150.")
print("// Entities: records of one digit name length, four digits code point, the")
print("// name folded to lower case; bucket = sum of the folded name modulo 130.")
print('#include "TiXmlDocTables.h"')
print()
emit("g_xmlEncodingBuckets", encoding_buckets())
print()
emit("g_xmlEntityBuckets", entity_buckets())
