/*
 * Declares the platform's exception hierarchy. The base Exception holds a UTF-8 message and
 * returns it from what(). EAbort adds its own constructors; each other subclass inherits the
 * message constructor and overrides only ClassName. EDBEngineError derives from EDatabaseError,
 * and every other class here derives directly from Exception.
 */
#pragma once

#include <exception>
#include <string>

// The platform's exception classes. Every one derives from std::exception, so a host that
// knows nothing of these classes can still catch what leaves an export. Messages are UTF-8.
class Exception : public std::exception {
public:
    // The message is taken by value and moved in, so passing a temporary costs no extra copy.
    explicit Exception(std::string message) : message_(std::move(message)) {}
    ~Exception() override = default;

    // The pointer stays valid only while the exception lives and until SetMessage replaces the
    // message.
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }
    // what() and Message() both read message_, so a new message shows through either.
    void SetMessage(std::string message) { message_ = std::move(message); }

    // The class name as the platform reports it ("Exception", "EDatabaseError", ...).
    virtual const char* ClassName() const noexcept { return "Exception"; }

private:
    std::string message_;
};

// The silent abort: dispatchers drop it without showing anything.
class EAbort : public Exception {
public:
    // The fixed text is used when an abort is raised without a message of its own.
    EAbort() : Exception("Operation aborted") {}
    explicit EAbort(std::string message) : Exception(std::move(message)) {}
    const char* ClassName() const noexcept override { return "EAbort"; }
};

// A handler for EDatabaseError also catches EDBEngineError, the only class here derived from
// another subclass.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
    // ClassName is virtual, so a handler holding an Exception& gets the most derived class's name.
    const char* ClassName() const noexcept override { return "EDatabaseError"; }
};

class EDBEngineError : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
    const char* ClassName() const noexcept override { return "EDBEngineError"; }
};

// The date functions raise this for bad dates, bad text and values outside the calendar range, and
// the code page conversions raise it when no converter can be opened.
class EConvertError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EConvertError"; }
};

class EVariantError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EVariantError"; }
};

class EInOutError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EInOutError"; }
};

class EFOpenError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EFOpenError"; }
};

class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EInvalidOperation"; }
};

class EListError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EListError"; }
};

class EOutOfResources : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EOutOfResources"; }
};

class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EInvalidGraphic"; }
};

class EPrinter : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EPrinter"; }
};

class EThread : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EThread"; }
};

class EHTTPProtocolError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EHTTPProtocolError"; }
};

class ESocketError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "ESocketError"; }
};

// Raises the silent abort.
[[noreturn]] void Abort();
