#pragma once

#include <string>
#include <string_view>

enum class TextEncoding { Utf8, Windows1252 };

// One port, file or print job written as text: Open, any number of writes, Close. Texts are
// given in UTF-8 and written in the output's encoding (characters outside Windows-1252 become
// '?' there); WriteLine adds the output's line end. Each step that fails raises EPortError
// naming that step. Close also releases the output after a failed write; closing an output
// that is not open does nothing. The destructor closes an output still open, ignoring
// failures. An output is used from one thread at a time.
class TextOutput {
public:
    virtual ~TextOutput();
    TextOutput(const TextOutput&) = delete;
    TextOutput& operator=(const TextOutput&) = delete;

    // Opening an output that is open closes it first.
    void Open();
    void Write(std::string_view utf8);
    void WriteLine(std::string_view utf8);
    // Bytes as they are, with no conversion; raises EPortError (Write) when not open.
    void WriteBytes(std::string_view bytes);
    void Close();
    bool IsOpen() const { return open_; }

    const std::string& Name() const { return name_; }
    TextEncoding Encoding() const { return encoding_; }
    const std::string& LineEnd() const { return lineEnd_; }

protected:
    TextOutput(std::string name, TextEncoding encoding, std::string lineEnd);

    // The device's own steps; each raises EPortError for its step. DoClose runs only on an
    // open output and, whatever it raises, leaves it closed.
    virtual void DoOpen() = 0;
    virtual void DoWrite(std::string_view bytes) = 0;
    virtual void DoClose() = 0;

    // For destructors of derived classes, which must close while their parts still exist.
    void CloseQuietly() noexcept;

private:
    std::string name_;
    TextEncoding encoding_;
    std::string lineEnd_;
    bool open_ = false;
};
