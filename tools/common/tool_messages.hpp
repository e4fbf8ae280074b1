#pragma once
// The messages the command-line tools write on standard error: one line each,
// "ventolux-report: cannot open "day.txt": No such file or directory".

#include <string>
#include <string_view>

namespace ventolux {

// Writes "TOOL: MESSAGE" and a line end on standard error with every control
// byte of the message escaped (printableText), so that nothing it quotes from
// the input or the command line (a file name with a line feed or an ESC, a
// field text) can break the line or reach the terminal. Nothing is left to do
// when standard error itself cannot be written.
void tellUser(std::string_view tool, std::string_view message);

// The usage error of a tool: its message, a blank line and the usage text;
// the exit status 2.
int usageError(std::string_view tool, std::string_view message, std::string_view usage);

// A file as a message names it: "standard input" for "-" or no name,
// otherwise the name as given (tellUser escapes it with the rest).
std::string fileInMessage(std::string_view path);

}  // namespace ventolux
