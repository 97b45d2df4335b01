#pragma once
// A content file that cannot be used, as "FILE: FIELD: what is wrong". Each
// kind of file has its own error, so a message never calls a vehicle file a
// level file; the start-up catches them all as content errors.
#include <stdexcept>

namespace levels {

class ContentFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LevelFileError : public ContentFileError {
public:
    using ContentFileError::ContentFileError;
};

class VehicleFileError : public ContentFileError {
public:
    using ContentFileError::ContentFileError;
};

} // namespace levels
