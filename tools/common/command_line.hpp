#pragma once
// The command line of a tool, read one argument at a time: options given as
// "--name VALUE" or "--name=VALUE", flags alone, any number of files, and
// "--" after which every argument is a file.

#include <optional>
#include <string_view>

namespace ventolux {

class CommandLine {
public:
    // argv[0], the program's name, is not an argument.
    CommandLine(int argc, char** argv) : argc_(argc), argv_(argv) {}

    // Steps to the next argument, over the first "--"; false after the last.
    bool next();

    // The current argument as given.
    std::string_view argument() const { return argv_[at_]; }

    // True when the current argument names a file: "-" (standard input), an
    // argument that does not start with '-' (the empty one too), or any
    // argument after "--".
    bool isFile() const;

    // True when the current argument is exactly the flag `name` ("--json").
    bool isFlag(std::string_view name) const { return !onlyFiles_ && argument() == name; }

    // True when the current argument is the option `name`, alone or followed
    // by "=VALUE".
    bool isOption(std::string_view name) const;

    // The current option's name: the argument up to its '=' ("--category").
    std::string_view optionName() const { return argument().substr(0, argument().find('=')); }

    // The value of the current option (isOption holds): what follows its '=',
    // or else the next argument, which next() then steps over. nullopt when
    // the option ends the command line.
    std::optional<std::string_view> value();

private:
    int argc_;
    char** argv_;
    int at_ = 0;
    bool onlyFiles_ = false;
};

}  // namespace ventolux
