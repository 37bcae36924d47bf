/*
 * Creates the shared program record on the first call; later calls return the same one.
 */
#include "catalog/program.h"

Program& program()
{
    static Program instance;
    return instance;
}
