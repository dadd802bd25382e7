/*
 * Turns an error code into the spelling of its enumerator for readable messages. The results are
 * string literals, so callers may keep the pointer and must not free it.
 */
#include "engine/core/Error.h"

namespace eng {

const char* error_name(Error e) {
    // There is no default label, which lets compilers that check enum switches warn when a new
    // code lacks a case.
    switch (e) {
    case OK:
        return "OK";
    case FAILED:
        return "FAILED";
    case ERR_UNAVAILABLE:
        return "ERR_UNAVAILABLE";
    case ERR_FILE_NOT_FOUND:
        return "ERR_FILE_NOT_FOUND";
    case ERR_FILE_BAD_PATH:
        return "ERR_FILE_BAD_PATH";
    case ERR_FILE_NO_PERMISSION:
        return "ERR_FILE_NO_PERMISSION";
    case ERR_FILE_CANT_OPEN:
        return "ERR_FILE_CANT_OPEN";
    case ERR_FILE_CANT_WRITE:
        return "ERR_FILE_CANT_WRITE";
    case ERR_FILE_CANT_READ:
        return "ERR_FILE_CANT_READ";
    case ERR_FILE_UNRECOGNIZED:
        return "ERR_FILE_UNRECOGNIZED";
    case ERR_FILE_CORRUPT:
        return "ERR_FILE_CORRUPT";
    case ERR_FILE_TOO_LARGE:
        return "ERR_FILE_TOO_LARGE";
    case ERR_FILE_EOF:
        return "ERR_FILE_EOF";
    case ERR_INVALID_DATA:
        return "ERR_INVALID_DATA";
    case ERR_INVALID_PARAMETER:
        return "ERR_INVALID_PARAMETER";
    case ERR_ALREADY_EXISTS:
        return "ERR_ALREADY_EXISTS";
    case ERR_DOES_NOT_EXIST:
        return "ERR_DOES_NOT_EXIST";
    case ERR_PARSE_ERROR:
        return "ERR_PARSE_ERROR";
    case ERR_BUSY:
        return "ERR_BUSY";
    }
    // Reached by numbers without an enumerator, such as 5 cast to Error, so the result is never
    // null.
    return "UNKNOWN_ERROR";
}

} // namespace eng
