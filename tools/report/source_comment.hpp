#pragma once
// The comment ventolux-sounding writes above each profile line, naming where
// the line comes from: "# FILE", "# FILE (line 25)", "# FILE: STATION TIME".
// The report tool carries it to the report of the line it precedes.

#include <string>
#include <string_view>

namespace ventolux {

struct SourceComment {
    std::string text;     // the comment line as written, "# oax.txt: OAX 140616/1900"
    std::string source;   // "oax.txt", "two.txt (line 25)"
    std::string station;  // "OAX", "72558 OAX Omaha"; empty when not named
    std::string time;     // "140616/1900", "00Z 17 Jun 2014"; empty when not named
};

// Reads a comment line in that form into `comment`; false, leaving it as it
// was, for any other line, a comment of other words included: the source
// must name a file as the sounding tool names it, a path without blanks with
// a '.' or a '/' in it, or "-" for standard input ("# two calculations" and
// "# Storm 2 270/20, CAPE 3000." name none). The
// source runs to the
// last ": "; what follows is the station and then the time, which starts at
// the first word that reads as one: "00Z" (an hour in Z), "140616/1900"
// (digits around a slash) or a date written with dashes ("2014-06-17"); with
// no such word a single word is the station and of several the last is the
// time.
bool readSourceComment(std::string_view line, SourceComment& comment);

}  // namespace ventolux
