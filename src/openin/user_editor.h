// The user's own editor as the first Open In program of a first start (no
// settings file read, or /d): $VISUAL, else $EDITOR, else the default.
#pragma once

#include <string>
#include <vector>

namespace morlanta {

class System;
struct Viewer;

// A variable's value split into words at blanks, tabs and line ends. No shell
// reads it: quotes, "$" and the rest are bytes like any other.
std::vector<std::string> EditorWords(const std::string& value);

// The program $VISUAL names, else the one $EDITOR names: the first word of
// the value, taken when it is an absolute path to a program this user may
// start, or a bare name found as one in an absolute directory of $PATH (an
// empty or relative entry of $PATH is passed over: it would name whatever
// directory a later run starts in). A name with a "/" that is not absolute,
// a program that cannot be found, one whose path is longer than an Open In
// path holds: that variable is passed over. The other words are not kept: an
// Open In program is a path, started with the file as its one argument.
// False when neither variable names a program found.
bool FindUserEditor(System& system, std::string& program);

// At a first start, after the defaults: the user's editor becomes the first
// Open In program, titled as the defaults are ("Text Editor (path)"). The
// settings file keeps it as it keeps every default; a settings file that was
// read is never changed here.
void TakeUserEditor(Viewer& v);

}  // namespace morlanta
