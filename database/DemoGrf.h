#pragma once

#include <string>
#include <vector>

// The demo's GRF graphics: the files stored in the demo packages, and sample files on disk for
// loading through the package editor.
//
// Stored files, by key: 1-2 company logos (package 1); 3-5 a seal and two packing icons and 6
// a seal written with "~dgr:" in lower case (package 2); 7-8 a file that came in UTF-16 and
// one with a UTF-8 byte-order mark, stored one row of dots a line (package 5); 9 a whole 4 x 6
// inch label at 8 dots a millimetre (250 kB) and, among the large files, 10-11 the same at 12
// dots a millimetre (0.5 MB) and a 4 x 8 inch one at 24 (3 MB) (package 4). Package 3 is empty.
// Every stored text is as the package editor stores it: trimmed, CR LF line ends, no
// byte-order mark.
class DemoGrf {
public:
    struct Package {
        int id;
        std::string description;
    };
    struct File {
        int id;
        int package;
        std::string name;
        std::string text;
    };
    struct Sample {
        std::string fileName;
        std::string bytes;
    };

    static std::vector<Package> Packages();
    // Keys 1 to 9, and 10 and 11 with `largeFiles`.
    static std::vector<File> StoredFiles(bool largeFiles);
    // The files a user can load: plain Windows text with CR LF, blank lines around it; UTF-8
    // with a byte-order mark; UTF-16 little-endian with its mark; "~dgr:" in lower case with
    // LF line ends; and two whole labels of about 0.5 and 3 MB.
    static std::vector<Sample> Samples();
    // Writes Samples() into `folder` (made when missing); raises EInOutError when it cannot.
    static void WriteSamples(const std::string& folder);
};
