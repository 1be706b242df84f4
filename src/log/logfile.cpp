// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The part of the log's file that is the same on every system: the names,
// the order of the steps that make a log, and the number an earlier log is
// kept under. The system calls are logfile_posix.cpp's or logfile_win.cpp's.

#include "log/logfile.h"
#include "log/logfile_p.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace logfile {

namespace {

// How many times openNew() starts over when the name changes between two of
// its steps (another copy of the program, a clean-up tool, a neighbour).
constexpr int Attempts = 16;
// How many numbers a move aside tries when each one it found free is taken
// by the time the earlier log is moved there.
constexpr int NumberTries = 64;

// The smallest number from 1 on that `used` (sorted) does not hold.
unsigned firstFree(const std::vector<unsigned> &used)
{
    unsigned n = 1;
    for (const unsigned u : used) {
        if (u > n)
            break;
        if (u == n)
            ++n;
    }
    return n;
}

// The numbers already kept under `name`, from one reading of the folder.
bool usedNumbers(const std::string &name, std::vector<unsigned> &used, Error &error)
{
    const auto take = [&name, &used](std::string_view entry) {
        if (const unsigned n = keptNumber(name, entry))
            used.push_back(n);
    };
    if (!System::listFolder(take, error))
        return false;
    std::sort(used.begin(), used.end());
    return true;
}

// Into `found`, a number above `base` (a taken number, or 0) that is free
// while the number before it is taken; 0 when every number probed up to
// MaxKept, MaxKept itself included, is taken. Found by looking at single
// names rather than by reading the folder, so that the start does not slow
// down with the number of kept logs: base + 1, base + 2, base + 4, … until
// one is free (the last look capped at MaxKept), then the span between the
// last taken and that free number halved until they are neighbours. About
// 2 log2 K looks for K kept logs. Kept logs numbered from 1 without a gap
// give the number after the last of them, so the numbers keep the order in
// which the logs were kept; a gap a deleted log left may stay unfilled.
Step freeNumberAfter(const std::string &name, unsigned base, unsigned &found, Error &error)
{
    found = 0;
    unsigned taken = base;
    unsigned vacant = 0;
    for (unsigned step = 1; vacant == 0; step *= 2) {
        if (taken >= MaxKept)
            return Step::Done;
        const unsigned n = std::min(base + step, MaxKept);
        const Step seen = System::probe(keptName(name, n), error);
        if (seen == Step::Failed)
            return seen;
        (seen == Step::Taken ? taken : vacant) = n;
    }
    while (vacant - taken > 1) {
        const unsigned n = taken + (vacant - taken) / 2;
        const Step seen = System::probe(keptName(name, n), error);
        if (seen == Step::Failed)
            return seen;
        (seen == Step::Taken ? taken : vacant) = n;
    }
    found = vacant;
    return Step::Done;
}

// Tries to move what stands under `name` to the kept name with number `n`;
// `aside` receives that name once the move is done.
Step moveTo(const std::string &name, const File &held, unsigned n, std::string &aside, Error &error)
{
    std::string target = keptName(name, n);
    const Step step = System::moveAside(name, held, target, error);
    if (step == Step::Done)
        aside = std::move(target);
    return step;
}

// Step 3: what stood under the name keeps its bytes under a free number
// after the kept ones (freeNumberAfter). A number taken by the time of the
// move (another start keeping its own earlier log) sends the search on from
// there. Only when MaxKept is taken is the folder read, once, for a gap
// lower down; without one, no number is left.
Step moveAside(const std::string &name, const File &held, std::string &aside, Error &error)
{
    unsigned base = 0;
    std::vector<unsigned> used;
    bool listed = false;
    for (int tries = 0; tries < NumberTries; ++tries) {
        unsigned n = 0;
        if (!listed) {
            if (freeNumberAfter(name, base, n, error) == Step::Failed)
                return Step::Failed;
            if (n == 0) {
                if (!usedNumbers(name, used, error))
                    return Step::Failed;
                listed = true;
            }
        }
        if (listed) {
            n = firstFree(used);
            if (n > MaxKept) {
                error = System::problem(Problem::NoKeptNumber, 0);
                return Step::Failed;
            }
        }
        const Step step = moveTo(name, held, n, aside, error);
        if (step != Step::Taken)
            return step;
        if (listed)
            used.insert(std::upper_bound(used.begin(), used.end(), n), n);
        base = n;
    }
    return Step::Changed;
}

File failed(Error &error)
{
    // Without a descriptor left the window system could not even show the
    // box that says so.
    if (error.problem == Problem::TooManyFiles)
        releaseSpareDescriptors();
    return {};
}

} // namespace

Error System::errorFor(int code)
{
    Error error;
    error.code = code;
    error.problem = Problem::Other;
    for (const Meaning &m : meanings()) {
        if (m.code == code) {
            error.problem = m.problem;
            break;
        }
    }
    describe(code, error);
    return error;
}

Error System::problem(Problem p, int code)
{
    Error error = code != 0 ? errorFor(code) : Error {};
    error.problem = p;
    return error;
}

std::string keptName(std::string_view name, unsigned n)
{
    const std::size_t dot = std::min(name.rfind('.'), name.size());
    std::string kept(name.substr(0, dot));
    kept += '.';
    kept += std::to_string(n);
    kept += name.substr(dot);
    return kept;
}

unsigned keptNumber(std::string_view name, std::string_view entry)
{
    const std::size_t dot = std::min(name.rfind('.'), name.size());
    const std::string_view stem = name.substr(0, dot);
    const std::string_view extension = name.substr(dot);
    if (entry.size() < name.size() + 2 || entry.substr(0, stem.size()) != stem || entry[stem.size()] != '.'
        || entry.substr(entry.size() - extension.size()) != extension)
        return 0;
    const std::string_view digits = entry.substr(stem.size() + 1, entry.size() - name.size() - 1);
    if (digits.empty() || digits.size() > 9 || digits[0] == '0')
        return 0;
    unsigned n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + unsigned(c - '0');
    }
    return n;
}

Error systemError(int code)
{
    return System::errorFor(code);
}

bool isPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".."
        && name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

File::File(File &&other) noexcept
    : m_handle(std::exchange(other.m_handle, -1))
{
}

File &File::operator=(File &&other) noexcept
{
    if (this != &other) {
        Error ignored;
        close(ignored);
        m_handle = std::exchange(other.m_handle, -1);
    }
    return *this;
}

File::~File()
{
    Error ignored;
    close(ignored);
}

File File::openNew(std::string_view name, Error &error, std::string *kept)
{
    ignoreWriteSignals();
    error = {};
    if (kept)
        kept->clear();
    if (!isPlainName(name)) {
        error = System::problem(Problem::BadName, 0);
        return {};
    }
    if (!System::roomToOpen(error))
        return failed(error);
    const std::string n(name);
    std::string aside;
    // What the look at the name saw there when it found it changed: the
    // same at every attempt is what stands there (a link to nowhere that
    // the system follows), not a race.
    Problem seen = Problem::None;
    int seenEveryTime = 0;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        // 1. Open or create: the log is always a file made here and now.
        File made;
        const Step created = System::create(n, made, error);
        if (created == Step::Done) {
            if (kept)
                *kept = aside;
            return made;
        }
        if (created == Step::Failed)
            return failed(error);
        if (created == Step::Changed)
            continue;
        // 2. Check the kind and lock: what stands under the name is looked
        // at, never opened for writing.
        File held;
        error = {};
        const Step looked = System::lockExisting(n, held, error);
        if (looked == Step::Changed) {
            seenEveryTime
                = attempt == seenEveryTime && (attempt == 0 || error.problem == seen) ? attempt + 1 : 0;
            seen = error.problem;
            continue;
        }
        if (looked != Step::Done)
            return failed(error);
        // 3. Keep it, moved aside; then the name is free for step 1.
        if (moveAside(n, held, aside, error) == Step::Failed)
            return failed(error);
    }
    if (seenEveryTime != Attempts || seen == Problem::None)
        error = System::problem(Problem::NameKeepsChanging, 0);
    return {};
}

void prepareProcess()
{
    ignoreWriteSignals();
    keepSpareDescriptors();
}

} // namespace logfile
