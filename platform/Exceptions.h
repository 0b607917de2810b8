// Exception classes of the runtime stand-in. Each carries exactly its message text: what() is the
// text a user or a caller sees, so no class adds prefixes or codes of its own.
#pragma once

#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// Stream failures: short reads and writes, a write to a read-only stream.
class EStreamError : public Exception {
public:
    using Exception::Exception;
};

// Failures of zlib inflation; the message is zlib's own text ("data error", ...).
class EZDecompressionError : public Exception {
public:
    using Exception::Exception;
};

// "Resource %s not found".
class EResNotFound : public Exception {
public:
    using Exception::Exception;
};

// "Argument out of range" from checked list access.
class EArgumentOutOfRangeException : public Exception {
public:
    using Exception::Exception;
};

// "'%s' is not a valid integer value".
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// "Invalid class typecast": a JSON value of the wrong kind.
class EInvalidCast : public Exception {
public:
    using Exception::Exception;
};
