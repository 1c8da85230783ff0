#pragma once

// What the session's user may not do, as the user-rights query answers it: each flag is true
// (the action is denied) exactly when its column reads 1 as an integer; 0, NULL and every
// other value allow it.
struct TDireitosUsuario {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Runs the user-rights query on "Data_Base" through a query made for the call and freed on
// every path. A failing query (a missing package function) raises its error.
TDireitosUsuario LeDireitosUsuario();
