#pragma once
// Input texts made safe to echo in a message on a terminal.

#include <string>
#include <string_view>

namespace ventolux {

// The text with every control byte escaped, so that nothing from the input
// can move the cursor, clear the screen or reprogram the terminal: tab, line
// feed and carriage return as \t, \n and \r, the other control characters
// (C0, DEL and C1) and every byte that is not part of well-formed UTF-8 as
// \xHH, and the backslash itself as \\ so that the escapes read back
// unambiguously. Printable ASCII and well-formed UTF-8 stay as they are.
std::string printableText(std::string_view text);

}  // namespace ventolux
