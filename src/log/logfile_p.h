// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What logfile.cpp asks of each operating system: the three steps of making
// a log, the look at a kept name and the folder read once. logfile_posix.cpp and logfile_win.cpp
// each define System; the build takes one of them.

#include "log/logfile.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace logfile {

// How one step of openNew() ended.
enum class Step {
    Done,
    Taken, // the name (or the target of a move) is taken
    Changed, // the name changed while the step looked at it: try again
    Failed, // `error` tells why
};

// One system error code and what it means for the tester.
struct Meaning {
    long long code;
    Problem problem;
};

struct System {
    // Creates `name` exclusively, locked for the run and open for writing:
    // Taken when anything at all stands under the name.
    static Step create(const std::string &name, File &made, Error &error);

    // Looks at what stands under `name` without opening it for writing: a
    // plain file of the current folder, which no other copy of the program
    // is writing, is held in `held` (for the move that follows). Anything
    // else fails with the kind of thing that is there. Changed may leave in
    // `error` what the name seemed to be: if it seems so at every attempt,
    // that is the reason the start gives.
    static Step lockExisting(const std::string &name, File &held, Error &error);

    // Renames the file `held` stands for from `name` to `target`, never over
    // anything: Taken when `target` exists, Changed when what stands under
    // `name` is no longer `held`.
    static Step moveAside(const std::string &name, const File &held, const std::string &target, Error &error);

    // Whether anything at all stands under `name` (a file, a folder, a
    // link, even one to nowhere, a pipe), seen without following a link and
    // without opening it: Taken when something does, Done when nothing does.
    static Step probe(const std::string &name, Error &error);

    // True when a few descriptors are still free besides the spare ones:
    // enough for the start's own steps and for the next window the run
    // shows. Fails with TooManyFiles when they are not.
    static bool roomToOpen(Error &error);

    // Calls `take` with the name of every entry of the current folder,
    // read once.
    static bool listFolder(const std::function<void(std::string_view)> &take, Error &error);

    // Writes all `size` bytes to the open file `handle` (a descriptor, a
    // HANDLE), going on after a part was written; a write that takes
    // nothing is a full disk. The log's file and the summary's files both
    // write through it.
    static bool writeAll(std::intptr_t handle, const char *data, std::size_t size, Error &error);

    // What stands under a name by a stat's st_mode, when it is not a plain
    // file (POSIX; the Windows half asks the handle itself).
    static Problem kindOfMode(unsigned long mode);

    // An error for `code` (errno, GetLastError()) with its problem.
    static Error errorFor(int code);
    // What every error that making, locking, moving aside, writing,
    // syncing or cutting back the log can give means for the tester.
    static std::span<const Meaning> meanings();
    // The system's own words for `code` into `error`.
    static void describe(int code, Error &error);
    static Error problem(Problem p, int code);

    static std::intptr_t &handle(File &file) { return file.m_handle; }
    static std::intptr_t handle(const File &file) { return file.m_handle; }
};

} // namespace logfile
