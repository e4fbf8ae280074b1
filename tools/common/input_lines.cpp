/*
 * Hands out numbered lines from a file or standard input and words the failures. open() picks the
 * source and makes a fresh LineReader; it must have succeeded before next(), which uses the reader
 * unchecked. next() translates the reader's status, counting lines on the way.
 */
#include "input_lines.hpp"

#include <unistd.h>

#include <cstring>

#include "tool_messages.hpp"

namespace ventolux {

bool InputLines::open(std::string_view path) {
    lineNumber_ = 0;
    failure_.clear();
    if (path.empty() || path == "-") {
        name_ = fileInMessage(path);
        reader_ = std::make_unique<LineReader>(STDIN_FILENO, MAX_LINE_LENGTH);
        return true;
    }
    name_ = "\"" + fileInMessage(path) + "\"";
    // A string_view need not end in a zero byte, so a copy supplies the C string.
    if (!file_.open(std::string(path).c_str())) {
        failure_ = "cannot open " + name_ + ": " + file_.failure();
        return false;
    }
    reader_ = std::make_unique<LineReader>(file_.fd(), MAX_LINE_LENGTH);
    return true;
}

InputLines::Next InputLines::next(std::string_view& line) {
    const LineReader::Status status = reader_->next(line);
    switch (status) {
        case LineReader::Status::End: return Next::End;
        case LineReader::Status::Error:
            failure_ = "cannot read " + name_;
            // Still the number of the last line delivered or skipped; a failure before any line
            // leaves the place out.
            if (lineNumber_ > 0) failure_ += " after line " + std::to_string(lineNumber_);
            failure_ += std::string(": ") + std::strerror(reader_->error());
            return Next::Stop;
        case LineReader::Status::NotText:
            // In the sounding readers' words.
            failure_ = "cannot read " + name_ + ": line " + std::to_string(lineNumber_ + 1) +
                       ": a NUL byte: this is not a text file";
            return Next::Stop;
        case LineReader::Status::TooLong: ++lineNumber_; return Next::TooLong;
        case LineReader::Status::Line:
            // A byte-order mark, which editors and spreadsheets put before a
            // UTF-8 text, is not part of the first line.
            if (++lineNumber_ == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
            return Next::Line;
    }
    return Next::End;
}

}  // namespace ventolux
