// XmlTestSupport.h - helpers shared by the XML engine's tests: a dump of a
// document as seen through navigation, and temporary files.
#pragma once

#include <Orbal.h>

#include <string>

namespace xmltest {

// Walks every element through FindElem/IntoElem/OutOfElem and writes name,
// attributes and (for leaves) data, one line per element, indented by depth.
// The walk is iterative and the output bounded, so a broken index shows as a
// wrong dump, never as a hang.
inline std::wstring Dump(CTiXmlDoc& doc, size_t limit = 1 << 20)
{
    std::wstring out;
    doc.ResetPos();
    int depth = 0;
    for (;;) {
        if (out.size() > limit)
            return out + L"...";
        if (doc.FindElem()) {
            out.append(depth * 2, L' ');
            out += static_cast<LPCTSTR>(doc.GetTagName());
            for (int a = 0;; ++a) {
                const CString name = doc.GetAttribName(a);
                if (name.IsEmpty())
                    break;
                out += L" ";
                out += static_cast<LPCTSTR>(name);
                out += L"=";
                out += static_cast<LPCTSTR>(doc.GetAttrib(name));
            }
            out += L" [";
            out += static_cast<LPCTSTR>(doc.GetData());
            out += L"]\n";
            doc.IntoElem();
            ++depth;
            continue;
        }
        if (depth == 0 || !doc.OutOfElem())
            return out;
        --depth;
    }
}

// A file name in the temporary folder, removed when the object goes.
class TempFile
{
public:
    explicit TempFile(LPCTSTR name)
    {
        TCHAR folder[MAX_PATH];
        ::GetTempPathW(MAX_PATH, folder);
        m_path = folder;
        m_path += L"orbal_xml_";
        m_path += name;
    }
    ~TempFile() { ::DeleteFileW(m_path.c_str()); }
    LPCTSTR Path() const { return m_path.c_str(); }

    void WriteBytes(const std::string& bytes) const
    {
        HANDLE file = ::CreateFileW(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        ::CloseHandle(file);
    }
    std::string ReadBytes() const
    {
        std::string bytes;
        HANDLE file = ::CreateFileW(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return bytes;
        char buffer[4096];
        DWORD got = 0;
        while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
            bytes.append(buffer, got);
        ::CloseHandle(file);
        return bytes;
    }

private:
    std::wstring m_path;
};

} // namespace xmltest
