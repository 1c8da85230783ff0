#pragma once

#include <string>

struct sqlite3;

// Believable demo rows for a KORVA database created by KorvaDatabase::Create: five companies
// with Portuguese names (all but one with a bitmap logo), suppliers, supply materials, receipt
// notes with items (fractional quantities among them, and one note number shared by two notes
// of different suppliers), printers with file ports in `portsFolder`, label layouts, materials
// parameters (company 3 has none), station resolutions and GRF packages with GRF images (DemoGrf). At
// `scale` N there are 12N materials and 10N notes of about three items each.
class DemoData {
public:
    static void Fill(sqlite3* db, const std::string& portsFolder, int scale, bool largeGrfFiles = false);
};
