/*
 * Gives each port step a lower-case name; a value outside the four enumerators gives "?".
 */
#include "platform/print/EPortError.h"

const char* PortStepName(PortStep step)
{
    switch (step) {
    case PortStep::Assign: return "assign";
    case PortStep::Open: return "open";
    case PortStep::Write: return "write";
    case PortStep::Close: return "close";
    }
    return "?";
}
