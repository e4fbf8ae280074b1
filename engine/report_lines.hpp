#pragma once
// An ordered sequence of text lines kept back to back in one character buffer
// with the end of each line: a report of some fifty lines costs two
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
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const ReportLines* lines, std::size_t index) : lines_(lines), index_(index) {}
        std::string_view operator*() const { return (*lines_)[index_]; }
        std::string_view operator[](difference_type n) const { return (*lines_)[index_ + static_cast<std::size_t>(n)]; }
        const_iterator& operator++() { return *this += 1; }
        const_iterator operator++(int) {
            const const_iterator before = *this;
            ++*this;
            return before;
        }
        const_iterator& operator--() { return *this -= 1; }
        const_iterator operator--(int) {
            const const_iterator before = *this;
            --*this;
            return before;
        }
        const_iterator& operator+=(difference_type n) {
            index_ = static_cast<std::size_t>(static_cast<difference_type>(index_) + n);
            return *this;
        }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.index_ == b.index_; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.index_ <=> b.index_; }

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
    std::string_view front() const { return (*this)[0]; }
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

    // Writing: characters go to the end of the open line, endLine() closes it.
    // room gives space for count characters after the open line without
    // taking it; commit(end) takes what was written there up to end.
    char* room(std::size_t count) {
        if (chars_.size() - used_ < count) grow(count);
        return chars_.data() + used_;
    }
    void commit(const char* end) { used_ = static_cast<std::size_t>(end - chars_.data()); }
    // Room for count characters, taken at once.
    char* extend(std::size_t count) {
        char* at = room(count);
        used_ += count;
        return at;
    }
    std::size_t openLineSize() const { return used_ - (ends_.empty() ? 0 : ends_.back()); }
    std::string_view openLine() const {
        const std::size_t size = openLineSize();
        return std::string_view(chars_.data() + used_ - size, size);
    }
    void endLine() { ends_.push_back(static_cast<std::uint32_t>(used_)); }
    void push_back(std::string_view line);

    friend bool operator==(const ReportLines& a, const ReportLines& b);

private:
    void grow(std::size_t count);

    // The lines back to back; characters past used_ are spare room.
    std::string chars_;
    std::size_t used_ = 0;
    std::vector<std::uint32_t> ends_;  // one past the last character of each line
};

}  // namespace ventolux
