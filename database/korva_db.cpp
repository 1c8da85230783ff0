// korva-db: creates the stand-in KORVA database, fills demo data and runs statements on it.

#include "database/KorvaDbCommand.h"

#include <iostream>

int main(int argc, char** argv)
{
    return KorvaDbCommand::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
