// SaveContent.h - the settings that the interrupted-save and full-disk tests
// write: two generations of an INI file and of an options file, each large
// enough that one save takes a while, and the child program's name.
#pragma once

#include <Orbal.h>

namespace savetest {

// The child program that saves in a loop until it is killed (SaveChild.cpp);
// it lives beside the test program.
constexpr LPCTSTR kChildProgram = L"documents_save_child.exe";

// Fills ini with generation's sections, each of twelve items.
inline void FillIni(CTiINIFile& ini, int generation, int sections)
{
    ini.Reset();
    for (int s = 0; s < sections; ++s) {
        CString section;
        section.Format(L"Section%04d", s);
        for (int i = 0; i < 12; ++i) {
            CString item, value;
            item.Format(L"item%02d", i);
            value.Format(L"generation %d, section %d, item %d: the quick brown fox jumps over the lazy dog", generation,
                         s, i);
            ini.SetValue(section, item, value);
        }
    }
}

// Options whose own part holds rows stamped with a generation.
class CBulkOptions : public CTiOptionBase
{
public:
    int m_generation = 0;
    int m_rows = 0;

protected:
    void SaveHook(CTiXmlDocEx& xml) override
    {
        xml.AddElem(L"Bulk");
        xml.AddAttrib(L"Generation", m_generation);
        for (int r = 0; r < m_rows; ++r) {
            CString row;
            row.Format(L"generation %d, row %d: the quick brown fox jumps over the lazy dog", m_generation, r);
            xml.AddChildElem(L"Row", TiXmlStr(row));
        }
    }
    void LoadHook(CTiXmlDocEx& xml) override
    {
        m_generation = 0;
        if (xml.FindElem(L"Bulk"))
            m_generation = _wtoi(xml.GetAttrib(L"Generation"));
    }
};

// Options of generation with rows rows, kept in folder as Bulk.xml.
inline void InitOptions(CBulkOptions& options, LPCTSTR folder, int generation, int rows)
{
    options.m_nUseAppPath = 1;
    options.InitData(folder, L"Bulk");
    options.m_generation = generation;
    options.m_rows = rows;
    options.m_nDelay = 1000 * generation;
}

} // namespace savetest
