/*
 * Keeps the open state for every output and calls the derived Do steps only when that state allows
 * them; Write converts to the output's encoding and WriteBytes checks the state.
 */
#include "platform/print/TextOutput.h"

#include "platform/core/CodePage.h"
#include "platform/print/EPortError.h"

TextOutput::TextOutput(std::string name, TextEncoding encoding, std::string lineEnd)
    : name_(std::move(name)), encoding_(encoding), lineEnd_(std::move(lineEnd))
{
}

TextOutput::~TextOutput() = default;

void TextOutput::Open()
{
    if (open_) Close();
    DoOpen();
    // Set only after DoOpen returns, so an open that raises leaves the output closed.
    open_ = true;
}

void TextOutput::Write(std::string_view utf8)
{
    if (encoding_ == TextEncoding::Windows1252) {
        WriteBytes(Utf8ToCp1252(utf8));
    } else {
        WriteBytes(utf8);
    }
}

void TextOutput::WriteLine(std::string_view utf8)
{
    std::string line(utf8);
    line += lineEnd_;
    Write(line);
}

void TextOutput::WriteBytes(std::string_view bytes)
{
    if (!open_) throw EPortError(PortStep::Write, "The output " + name_ + " is not open");
    // The open check comes before the empty check, so even an empty write to a closed output
    // raises.
    if (!bytes.empty()) DoWrite(bytes);
}

void TextOutput::Close()
{
    if (!open_) return;
    // Cleared before DoClose, so a DoClose that raises still leaves the output closed.
    open_ = false;
    DoClose();
}

void TextOutput::CloseQuietly() noexcept
{
    try {
        Close();
    } catch (...) {
        // A destructor has no one to tell.
    }
}
