// TiFileFunctions.h - files and folders: the application's folder, special
// folders, file status, size and times, file and folder lists, directory trees
// and the recycle bin.
//
// Free functions: tiGetAppPath, tiGetSpecialFolderLocation, tiGetFileStatus,
// tiGetFileSize, tiSetFileTime, tiGetFileList, tiGetFolderList,
// tiCreateDirectory, tiRemoveDirectory, tiRecycleFile.
//
// They report failure by their result only (0, 0xFFFFFFFF or an empty list).
#pragma once

#include <afx.h>

#include <string>
#include <vector>

// Drive and directory (with a trailing "\") of the module file of instance, or
// of the application when instance is null.
AFX_EXT_API CString WINAPI tiGetAppPath(HINSTANCE instance = nullptr);
// The file-system path of a shell special folder (a CSIDL number); empty when
// the folder has no path.
AFX_EXT_API CString WINAPI tiGetSpecialFolderLocation(int folderId, HWND owner = nullptr);
// Whether the file or folder exists (its status can be read).
AFX_EXT_API BOOL WINAPI tiGetFileStatus(LPCTSTR path);
// The size of the file in bytes, also beyond 4 GiB; 0xFFFFFFFF when its
// status cannot be read.
AFX_EXT_API ULONGLONG WINAPI tiGetFileSize(LPCTSTR path);
// Sets the creation, last-access and last-write times of a file or folder
// (to the second); 0 when its status cannot be read or written.
AFX_EXT_API BOOL WINAPI tiSetFileTime(LPCTSTR path, const FILETIME& creation, const FILETIME& lastAccess,
                                      const FILETIME& lastWrite);
// Appends the full paths of the files in folder that match pattern (not
// recursive; a relative folder is taken from the current directory), sorts
// the whole list by UTF-16 code units and returns its size.
AFX_EXT_API int WINAPI tiGetFileList(LPCTSTR folder, LPCTSTR pattern, std::vector<std::wstring>& list);
// Appends the names of the subfolders of folder that match pattern, sorts the
// whole list by UTF-16 code units and returns its size.
AFX_EXT_API int WINAPI tiGetFolderList(LPCTSTR folder, LPCTSTR pattern, std::vector<std::wstring>& list);
// Creates every missing folder along path ("\" or "/" separators); 1 when path
// exists as a folder afterwards.
AFX_EXT_API BOOL WINAPI tiCreateDirectory(LPCTSTR path);
// Deletes everything inside path, and path itself when removeSelf is non-zero;
// 1 when everything went. Refused with 0: a path whose normalised form (any
// of the "\\?\", "\\.\" and "\\?\UNC\" prefixes, "/" for "\", "." and ".."
// segments, trailing separators) the platform names a volume root, a mount
// point or a share root, and a path that is missing, unreachable or not a
// folder. Junctions, symbolic links and mount points inside are removed as
// links, never followed (a link named by path itself is removed when
// removeSelf is non-zero, and refused with 0 otherwise).
AFX_EXT_API BOOL WINAPI tiRemoveDirectory(LPCTSTR path, BOOL removeSelf = TRUE);
// Deletes path through the shell without any dialog: to the recycle bin, or
// for good when permanently is non-zero. 1 on success.
AFX_EXT_API BOOL WINAPI tiRecycleFile(LPCTSTR path, BOOL permanently = FALSE);
