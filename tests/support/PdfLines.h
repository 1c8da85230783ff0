#pragma once

#include <string>

// The text of a PDF file as pdftotext -layout gives it: each printed line one line of text,
// its columns in order, runs of blanks as one space. "<pdftotext failed>" when it cannot be read.
std::string PdfLines(const std::string& path);
