#pragma once

namespace eng {

// Numeric error codes of the engine; 0 is success. The numbers are stable: they appear in console
// messages and logs.
enum Error : int {
    OK = 0,
    FAILED = 1,
    ERR_UNAVAILABLE = 2,
    ERR_FILE_NOT_FOUND = 7,
    ERR_FILE_BAD_PATH = 9,
    ERR_FILE_NO_PERMISSION = 10,
    ERR_FILE_CANT_OPEN = 12,
    ERR_FILE_CANT_WRITE = 13,
    ERR_FILE_CANT_READ = 14,
    ERR_FILE_UNRECOGNIZED = 15,
    ERR_FILE_CORRUPT = 16,
    ERR_FILE_TOO_LARGE = 17,
    ERR_FILE_EOF = 18,
    ERR_INVALID_DATA = 30,
    ERR_INVALID_PARAMETER = 31,
    ERR_ALREADY_EXISTS = 32,
    ERR_DOES_NOT_EXIST = 33,
    ERR_PARSE_ERROR = 43,
    ERR_BUSY = 44,
};

const char* error_name(Error e);

} // namespace eng
