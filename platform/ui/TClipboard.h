#pragma once

#include <string>
#include <string_view>

// The system clipboard as text (UTF-8; line breaks are kept as given).
class TClipboard {
public:
    std::string AsText() const;
    void SetAsText(std::string_view text);
};

TClipboard& Clipboard();
