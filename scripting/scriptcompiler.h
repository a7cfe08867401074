#pragma once
// The compiler of the script language: parses the tokens, resolves every name
// to a slot, a constant or a routine, and builds the node tree. Throws
// Tcompileerror at the first fault.

#include <memory>

#include "scriptlexer.h"
#include "scriptnodes.h"

namespace vemra::script {

// Deeper nesting of expressions or statements is refused.
constexpr int maxnesting = 1000;

std::unique_ptr<Tprogram> compileprogram(const Tscriptengine& engine, const QString& source);

}  // namespace vemra::script
