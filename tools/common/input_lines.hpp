#pragma once
// The profile lines a tool reads: FILE, which must be a regular file, or
// standard input as the shell gives it (a pipe, a terminal, a file), line by
// line through the bounded LineReader, so no input holds more than the
// longest line in memory and every failure is told in the same words by
// every tool: "cannot open "day.txt": it is a named pipe (FIFO), not a file",
// "cannot read standard input after line 12: Input/output error".

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "checked_io.hpp"
#include "input_file.hpp"

namespace ventolux {

class InputLines {
public:
    // Longer lines cannot be profiles a person typed; they are skipped
    // without being held in memory.
    static constexpr std::size_t MAX_LINE_LENGTH = std::size_t{1} << 24;

    enum class Next {
        Line,     // `line` holds line lineNumber() (the first without a byte-order mark)
        TooLong,  // line lineNumber() was longer than MAX_LINE_LENGTH and is skipped
        End,      // no more lines
        Stop,     // the input cannot be read on: failure() says why
    };

    // "" or "-": standard input. False with failure() set when FILE cannot
    // be opened or is not a regular file.
    bool open(std::string_view path);
    Next next(std::string_view& line);

    long lineNumber() const { return lineNumber_; }
    // "standard input" or the file's name in quotes, as messages show it.
    const std::string& name() const { return name_; }
    const std::string& failure() const { return failure_; }

private:
    InputFile file_;
    std::unique_ptr<LineReader> reader_;
    std::string name_;
    std::string failure_;
    long lineNumber_ = 0;
};

}  // namespace ventolux
