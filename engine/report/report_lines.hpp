#pragma once
// An ordered sequence of text lines kept back to back in one character buffer
// with the end of each line: a report of some fifty lines costs a few
// allocations instead of one per line.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace ventolux {

class ReportLines {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const ReportLines* lines, std::size_t index) : lines_(lines), index_(index) {}
        std::string_view operator*() const { return (*lines_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const const_iterator before = *this;
            ++index_;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.index_ == b.index_; }

    private:
        const ReportLines* lines_ = nullptr;
        std::size_t index_ = 0;
    };

    ReportLines() = default;
    ReportLines(std::initializer_list<std::string_view> lines);

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::string_view operator[](std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(chars_.data() + begin, ends_[i] - begin);
    }
    std::string_view back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

    // A copy of every line, for callers that keep lines as strings.
    std::vector<std::string> toStrings() const;

    // Drops every line and keeps the storage.
    void clear() {
        used_ = 0;
        ends_.clear();
    }
    void reserve(std::size_t characters, std::size_t lines);

    void push_back(std::string_view line);

    // Writing a line in place: room(count) gives space for count characters
    // after what the lines hold without taking it; endLine(end) takes what
    // was written there up to end as the next line.
    char* room(std::size_t count) {
        if (chars_.size() - used_ < count) grow(used_ + count);
        return chars_.data() + used_;
    }
    void endLine(const char* end) {
        used_ = static_cast<std::size_t>(end - chars_.data());
        ends_.push_back(static_cast<std::uint32_t>(used_));
    }

    friend bool operator==(const ReportLines& a, const ReportLines& b) {
        return a.ends_ == b.ends_ && a.text() == b.text();
    }

private:
    std::string_view text() const { return std::string_view(chars_.data(), used_); }
    void grow(std::size_t needed);

    // The lines back to back; characters past used_ are spare room.
    std::string chars_;
    std::size_t used_ = 0;
    std::vector<std::uint32_t> ends_;  // one past the last character of each line
};

}  // namespace ventolux
