#pragma once

#include <QString>

namespace books {

struct MwStRow;

// How every list of VAT codes shows a code: the code, two blanks, its description, and the rate
// and "(inkl.)" or "(exkl.)" where the description does not say them, so that U81 and U81N are
// told apart at a glance. The code comes first, so typing it still finds the entry.
//     "U81N  Umsatzsteuer Normalsatz 8.1 % (exkl.)"   (the template's description as it stands)
//     "AU81  8.1 % (inkl.)"                            (a description that only repeats the code)
QString VatCodeLabel(const MwStRow& code);

}  // namespace books
