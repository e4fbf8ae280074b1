/*
 * Assembles each message in full before handing it to writeAll(), whose result is dropped.
 */
#include "tool_messages.hpp"

#include <unistd.h>

#include "checked_io.hpp"
#include "printable_text.hpp"

namespace ventolux {

void tellUser(std::string_view tool, std::string_view message) {
    std::string line(tool);
    line += ": ";
    line += printableText(message);
    line += '\n';
    (void)writeAll(STDERR_FILENO, line);
}

// The usage text is written unescaped because its line feeds must survive; the message alone goes
// through printableText().
int usageError(std::string_view tool, std::string_view message, std::string_view usage) {
    tellUser(tool, message);
    (void)writeAll(STDERR_FILENO, std::string("\n") + std::string(usage));
    return 2;
}

std::string fileInMessage(std::string_view path) {
    if (path.empty() || path == "-") return "standard input";
    return std::string(path);
}

}  // namespace ventolux
