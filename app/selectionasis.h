#pragma once
// The selection for commands that carry its values over unchanged (data file
// writers, regrouping) rather than compute with them.

#include <app/mainUnit.h>

namespace vemra {

// getarray on the form's current sheet, except that every number the cell
// grammar reads is taken as it is: values beyond the size that getarray takes,
// infinities and not-a-number included.
bool getarrayasis(const TmainForm& form, TmyarrayP& arr, bool acceptempty);

}  // namespace vemra
