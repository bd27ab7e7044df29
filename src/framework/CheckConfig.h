#pragma once

#include <iosfwd>
#include <string>

#include "framework/DicEntry.h"

namespace tabbyvale {
// `tabbyvale --check-config FILE`: reads FILE in the configuration format and prints the tree
// as JSON on aOut, or the format error on anErr. Returns 0, or 2 when the file cannot be read
// or is not in the format.
int CheckConfigMain(const std::string& aPath, std::ostream& anOut, std::ostream& anErr);

// The tree as JSON text: every entry as {"kind": ..., "value": ...}, dictionaries in insertion
// order.
std::string ConfigTreeJson(const DicDict& aDictionary);
}  // namespace tabbyvale
