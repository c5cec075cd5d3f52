// syscmd_child.cpp - the child program of the system-command tests:
//   syscmd_child sleep <ms>          sleeps, to be ended from outside
//   syscmd_child touch <file> <text> writes the text into the file
//   syscmd_child exec <command text> prints "calling", runs the text through
//                                    CTiSysCmd::ExecCommand, prints "returned <n>"
#include <Orbal.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv)
{
    if (argc >= 3 && std::wcscmp(argv[1], L"sleep") == 0) {
        ::Sleep(static_cast<DWORD>(_wtoi(argv[2])));
        return 0;
    }
    if (argc >= 4 && std::wcscmp(argv[1], L"touch") == 0) {
        FILE* file = _wfopen(argv[2], L"wb");
        if (file == nullptr)
            return 2;
        std::fprintf(file, "%ls", argv[3]);
        std::fclose(file);
        return 0;
    }
    if (argc >= 3 && std::wcscmp(argv[1], L"exec") == 0) {
        std::printf("calling\n");
        std::fflush(stdout);
        CTiSysCmd command;
        const int result = command.ExecCommand(argv[2]);
        std::printf("returned %d\n", result);
        std::fflush(stdout);
        return result ? 0 : 3;
    }
    return 1;
}
