#pragma once

#include <string>
#include <string_view>
#include <vector>

// Reads statement texts the way the parameter parser must: quoted texts ('...' with ''
// inside), quoted identifiers ("..." with "" inside), line comments (-- to the next line
// feed) and block comments (/* ... */) are skipped whole.
class SqlScanner {
public:
    // The distinct `:name` markers in order of first appearance, compared regardless of the
    // case of a to z, each as first written. A name is made of letters, digits, '_', '$', '#'
    // and non-ASCII characters; `:=` and `::` are no markers.
    static std::vector<std::string> ParamNames(std::string_view sql);
    // Whether the text holds nothing but blanks, line breaks and comments.
    static bool IsBlank(std::string_view sql);
};
