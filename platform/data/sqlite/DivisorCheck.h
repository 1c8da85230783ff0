#pragma once

#include "platform/data/sqlite/SqlNode.h"

namespace oracle_bridge {

// Oracle raises ORA-01476 for a division by zero where SQLite gives NULL, and divides whole
// numbers exactly where SQLite drops the fraction: the divisor of every '/' becomes
// KORVA$DIVISOR(divisor), which raises the error for a zero and gives any other number back
// as a real. The divisor is the primary after the '/' (a bracket, a CASE ... END, a
// name or call, a literal or a parameter); a unary sign before it stays outside.
class DivisorCheck {
public:
    static void Apply(SqlNodes& nodes);
};

}  // namespace oracle_bridge
