#pragma once

#include "database/DatabaseCredentials.h"

#include <string>

// The stand-in KORVA database: one SQLite file holding the five schemas, the package routines,
// the user and role of the modules, and (on request) believable demo data. Tests of every
// layer make theirs with CreateDemo:
//
//     KorvaDatabase::CreateDemo(dir + "/korva.db");          // demo rows, scale 1
//     TDatabase db("Data_Base");
//     db.Params().Add("SERVER NAME=" + dir + "/korva.db");   // then USER NAME and PASSWORD
//                                                            // of DatabaseCredentials::Shipped()
//
// Every call raises EDatabaseError naming the cause; a call that fails leaves the file as it
// was before it (Create leaves no file).
class KorvaDatabase {
public:
    // A new database file at `path` with the schema, the routines, the user and the role.
    // An existing file is refused, so that no data is ever overwritten.
    static void Create(const std::string& path, const DatabaseCredentials& credentials = DatabaseCredentials::Shipped());
    // Fills a database made by Create with the demo rows at `scale` (1 or more), in one
    // transaction; creates PortsFolder(path) for the printers' file ports. With
    // `largeGrfFiles` the GRF packages also get the demo's two files of 0.5 and 3 MB
    // (DemoGrf), which `korva-db demo` adds and tests leave out unless they need them.
    static void FillDemo(const std::string& path, int scale = 1, bool largeGrfFiles = false);
    // Create, then FillDemo.
    static void CreateDemo(const std::string& path, int scale = 1,
                           const DatabaseCredentials& credentials = DatabaseCredentials::Shipped());
    // "<path>.ports": the folder whose files the demo printers and label ports write to.
    static std::string PortsFolder(const std::string& path);
    // "<path>.grf-samples": the folder of sample GRF files (DemoGrf::Samples) that a user can
    // load into a package; `korva-db demo` fills it.
    static std::string GrfSamplesFolder(const std::string& path);
    // How far the server's SYSDATE is ahead of this machine's clock, in days (negative:
    // behind); 0.125 is three hours.
    static void SetServerClockOffset(const std::string& path, double days);
};
