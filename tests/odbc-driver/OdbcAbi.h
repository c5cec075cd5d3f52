// OdbcAbi.h - the part of the ODBC 3 call interface that the test driver
// implements, as unixODBC lays it out on i386 Linux. The driver declares it
// itself so that it builds without the driver manager's development headers.
#pragma once

#include <cstdint>

typedef void* SQLHANDLE;
typedef void* SQLPOINTER;
typedef void* SQLHWND;
typedef short SQLRETURN;
typedef short SQLSMALLINT;
typedef unsigned short SQLUSMALLINT;
typedef int SQLINTEGER;
typedef unsigned int SQLUINTEGER;
typedef long SQLLEN;
typedef unsigned long SQLULEN;
typedef unsigned char SQLCHAR;
typedef uint16_t SQLWCHAR;

constexpr SQLRETURN SQL_SUCCESS = 0;
constexpr SQLRETURN SQL_SUCCESS_WITH_INFO = 1;
constexpr SQLRETURN SQL_NO_DATA = 100;
constexpr SQLRETURN SQL_ERROR = -1;
constexpr SQLRETURN SQL_INVALID_HANDLE = -2;
constexpr SQLSMALLINT SQL_HANDLE_ENV = 1;
constexpr SQLSMALLINT SQL_HANDLE_DBC = 2;
constexpr SQLSMALLINT SQL_HANDLE_STMT = 3;
constexpr SQLINTEGER SQL_NTS = -3;
constexpr SQLLEN SQL_NULL_DATA = -1;

// Attributes and their values.
constexpr SQLINTEGER SQL_ATTR_ODBC_VERSION = 200;
constexpr SQLINTEGER SQL_ATTR_AUTOCOMMIT = 102;
constexpr SQLINTEGER SQL_ATTR_ACCESS_MODE = 101;
constexpr SQLINTEGER SQL_ATTR_LOGIN_TIMEOUT = 103;
constexpr SQLINTEGER SQL_ATTR_CURSOR_TYPE = 6;
constexpr SQLINTEGER SQL_ATTR_CONCURRENCY = 7;
constexpr SQLINTEGER SQL_ATTR_QUERY_TIMEOUT = 0;
constexpr SQLULEN SQL_AUTOCOMMIT_OFF = 0;
constexpr SQLULEN SQL_AUTOCOMMIT_ON = 1;
constexpr SQLULEN SQL_CURSOR_FORWARD_ONLY = 0;
constexpr SQLULEN SQL_CONCUR_READ_ONLY = 1;

// Transaction end, statement release, fetch direction.
constexpr SQLSMALLINT SQL_ROLLBACK = 1;
constexpr SQLUSMALLINT SQL_CLOSE = 0;
constexpr SQLUSMALLINT SQL_DROP = 1;
constexpr SQLSMALLINT SQL_FETCH_NEXT = 1;

// SQL data types and C buffer types.
constexpr SQLSMALLINT SQL_INTEGER = 4;
constexpr SQLSMALLINT SQL_DOUBLE = 8;
constexpr SQLSMALLINT SQL_VARCHAR = 12;
constexpr SQLSMALLINT SQL_NULLABLE = 1;
constexpr SQLSMALLINT SQL_C_CHAR = 1;
constexpr SQLSMALLINT SQL_C_WCHAR = -8;
constexpr SQLSMALLINT SQL_C_LONG = 4;
constexpr SQLSMALLINT SQL_C_SLONG = -16;
constexpr SQLSMALLINT SQL_C_DOUBLE = 8;
constexpr SQLSMALLINT SQL_C_DEFAULT = 99;


// Diagnostic fields.
constexpr SQLSMALLINT SQL_DIAG_RETURNCODE = 1;
constexpr SQLSMALLINT SQL_DIAG_NUMBER = 2;
constexpr SQLSMALLINT SQL_DIAG_ROW_COUNT = 3;
constexpr SQLSMALLINT SQL_DIAG_SQLSTATE = 4;
constexpr SQLSMALLINT SQL_DIAG_NATIVE = 5;
constexpr SQLSMALLINT SQL_DIAG_MESSAGE_TEXT = 6;

// SQLGetInfo items the driver answers.
constexpr SQLUSMALLINT SQL_MAX_CONCURRENT_ACTIVITIES = 1;
constexpr SQLUSMALLINT SQL_DRIVER_NAME = 6;
constexpr SQLUSMALLINT SQL_DRIVER_VER = 7;
constexpr SQLUSMALLINT SQL_DATABASE_NAME = 16;
constexpr SQLUSMALLINT SQL_DBMS_NAME = 17;
constexpr SQLUSMALLINT SQL_DBMS_VER = 18;
constexpr SQLUSMALLINT SQL_CURSOR_COMMIT_BEHAVIOR = 23;
constexpr SQLUSMALLINT SQL_CURSOR_ROLLBACK_BEHAVIOR = 24;
constexpr SQLUSMALLINT SQL_DATA_SOURCE_READ_ONLY = 25;
constexpr SQLUSMALLINT SQL_IDENTIFIER_QUOTE_CHAR = 29;
constexpr SQLUSMALLINT SQL_TXN_CAPABLE = 46;
constexpr SQLUSMALLINT SQL_DRIVER_ODBC_VER = 77;
constexpr SQLUSMALLINT SQL_GETDATA_EXTENSIONS = 81;
constexpr SQLUSMALLINT SQL_CB_CLOSE = 1;
constexpr SQLUSMALLINT SQL_TC_ALL = 2;
