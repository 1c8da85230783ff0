#pragma once

#include "platform/data/sqlite/SqlNode.h"

#include <string>
#include <vector>

namespace oracle_bridge {

// The session statements:
//   SET ROLE name [IDENTIFIED BY password] | SET ROLE NONE  -> a call of KORVA$SET_ROLE(...)
//   ALTER SESSION SET NLS_x = 'value' [NLS_y = 'value']...  -> a call of KORVA$SET_NLS(...) each
// The password is taken as written (passwords are case-sensitive) and checked when the
// statement runs. Raises EDatabaseError for a statement of another form.
class SessionStatements {
public:
    static bool IsSetRole(const SqlNodes& nodes);
    static bool IsAlterSession(const SqlNodes& nodes);
    static std::string TranslateSetRole(const SqlNodes& nodes);
    static std::vector<std::string> TranslateAlterSession(const SqlNodes& nodes);
};

}  // namespace oracle_bridge
