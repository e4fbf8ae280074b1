/*
 * Walks argv with one index that both next() and value() advance, so a value taken from the
 * following argument is not read again as a file or option.
 */
#include "command_line.hpp"

namespace ventolux {

bool CommandLine::next() {
    if (++at_ >= argc_) return false;
    // Once onlyFiles_ is set, a second "--" is an ordinary file name.
    if (!onlyFiles_ && argument() == "--") {
        onlyFiles_ = true;
        return ++at_ < argc_;
    }
    return true;
}

bool CommandLine::isFile() const {
    const std::string_view arg = argument();
    return onlyFiles_ || arg == "-" || arg.empty() || arg.front() != '-';
}

bool CommandLine::isOption(std::string_view name) const {
    if (onlyFiles_) return false;
    const std::string_view arg = argument();
    // The '=' test keeps "--sizes" from matching "--size".
    return arg == name || (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=');
}

std::optional<std::string_view> CommandLine::value() {
    const std::string_view arg = argument();
    const std::size_t equals = arg.find('=');
    if (equals != std::string_view::npos) return arg.substr(equals + 1);
    if (at_ + 1 >= argc_) return std::nullopt;
    return std::string_view(argv_[++at_]);
}

}  // namespace ventolux
