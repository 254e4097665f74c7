/*
 * Hands the command line to runProgram and exits with its result.
 */
#include "host/program.h"

int main(int argc, char *argv[])
{
    return bw::host::runProgram(argc, argv);
}
