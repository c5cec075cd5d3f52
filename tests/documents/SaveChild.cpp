// SaveChild.cpp - the child of the interrupted-save tests: saves one settings
// file again and again, alternating two generations, until it is killed.
//
//   documents_save_child ini|options <folder> <event>
//
// The named event is set once the first save is complete, so the parent
// knows that the file exists before it starts its kill timer.
#include "SaveContent.h"

#include <cwchar>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4)
        return 2;
    const bool ini = std::wcscmp(argv[1], L"ini") == 0;
    const CString folder = argv[2];
    HANDLE ready = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[3]);
    if (ready == nullptr)
        return 3;

    CTiINIFile files[2] = {CTiINIFile(folder + L"\\settings.ini"), CTiINIFile(folder + L"\\settings.ini")};
    savetest::CBulkOptions options[2];
    for (int g = 0; g < 2; ++g) {
        if (ini)
            savetest::FillIni(files[g], g + 1, 300);
        else
            savetest::InitOptions(options[g], folder, g + 1, 1500);
    }
    for (unsigned n = 0;; ++n) {
        const int g = n % 2;
        const bool saved = ini ? files[g].WriteFile() : options[g].Save();
        if (!saved)
            return 4;
        if (n == 0)
            ::SetEvent(ready);
    }
}
