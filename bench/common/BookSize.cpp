/*
 * Holds the "--checks" flag for the whole process: setChecksOnly sets it, checksOnly reads it.
 */
#include "common/BookSize.h"

namespace benchsupport {

namespace {

bool checks = false;

}  // namespace

void setChecksOnly()
{
    checks = true;
}

bool checksOnly()
{
    return checks;
}

}  // namespace benchsupport
