# The SDK that 'cmake --install' lays out, for applications built against
# Orbal from their own source tree:
#   include/        the framework's headers (afxwin.h, ..., afxres.rc) and,
#                   under orbal/, Orbal.h with the library's public headers
#   lib/            import libraries and the framework's entry-point object
#   bin/            OrbalAfx.dll, Orbal.dll and the C++ runtime DLLs
#   lib/cmake/Orbal the package (find_package(Orbal) gives Orbal::Orbal) and
#                   the cross-compiler's toolchain file, mingw-i686.cmake
include(CMakePackageConfigHelpers)

# What an application needs from the framework beyond its headers. Inside
# this build the same settings come from the top-level CMakeLists.txt.
target_compile_definitions(OrbalAfx INTERFACE
  $<INSTALL_INTERFACE:UNICODE;_UNICODE;WINVER=0x0601;_WIN32_WINNT=0x0601;_WIN32_IE=0x0800;__USE_MINGW_ANSI_STDIO=0;_AFXDLL>)
target_compile_features(OrbalAfx INTERFACE cxx_std_17)
# One shared unwinder for every module: exceptions cross the DLLs.
target_link_options(OrbalAfx INTERFACE $<INSTALL_INTERFACE:-shared-libgcc>)
set_target_properties(Orbal PROPERTIES EXPORT_NAME OrbalLibrary)

install(TARGETS OrbalAfx Orbal OrbalAfxMain EXPORT OrbalTargets
  RUNTIME DESTINATION bin
  LIBRARY DESTINATION bin
  ARCHIVE DESTINATION lib
  OBJECTS DESTINATION lib/objects)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/framework/include/ DESTINATION include)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/orbal/ DESTINATION include/orbal
  FILES_MATCHING PATTERN "Orbal.h" PATTERN "Ti*.h"
  PATTERN "TiXmlDocTables.h" EXCLUDE
  PATTERN "resources" EXCLUDE)
foreach(runtime libstdc++-6.dll libgcc_s_dw2-1.dll libwinpthread-1.dll)
  install(FILES ${ORBAL_BIN_DIR}/${runtime} DESTINATION bin)
endforeach()

install(EXPORT OrbalTargets NAMESPACE Orbal:: DESTINATION lib/cmake/Orbal)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/OrbalConfig.cmake.in
  ${CMAKE_BINARY_DIR}/OrbalConfig.cmake INSTALL_DESTINATION lib/cmake/Orbal)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/OrbalConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/OrbalConfig.cmake ${CMAKE_BINARY_DIR}/OrbalConfigVersion.cmake
  ${CMAKE_CURRENT_LIST_DIR}/mingw-i686.cmake DESTINATION lib/cmake/Orbal)
