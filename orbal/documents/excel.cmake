# Spreadsheet export: talks to the spreadsheet driver through odbc32 and finds
# it through the ODBC installer (odbccp32).
target_sources(Orbal PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TiSimpleExcel.cpp)
target_link_libraries(Orbal PRIVATE odbccp32)
