// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target for the tester's name on its way into the log: the file
// name made from it (logname::fileNameFor), the filter of the name edit box
// (logname::filterName, logname::cleanName), and the log itself: every input
// also makes, writes and closes a real log in a scratch folder, with a link,
// a hard link, a named pipe, a folder, an empty file or an earlier log
// planted under its name, or a neighbour's thread that links an empty file
// from outside under the name and takes it away again while the log is
// made; and checks that nothing outside that folder changes, that no
// planted file receives a byte, and that the folder holds only the log and
// what it kept. The checks below
// are written out again here, independently of the program's code, so a
// slip in either shows as a crash.
//
// Build and run (clang only):
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
//         -DKVARELIN_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_logname
//   ctest --test-dir build-fuzz -R fuzz_logname            # a short bounded run
//   mkdir -p /tmp/logname-corpus                            # a longer run, new finds kept apart
//   build-fuzz/tests/fuzz/fuzz_logname -dict=tests/fuzz/logname.dict -max_total_time=600 \
//         /tmp/logname-corpus tests/fuzz/corpus
// (KVARELIN_BUILD_TESTS must stay ON, as it is by default; add -fork=4 to use more cores.)
// A crash leaves its input as crash-<hash>; run the target on that file alone to replay it.
// The code page is checked against Qt's ICU converter, so Qt must be built with ICU (Debian's is).
//
// Input: the first byte chooses how the rest is read. Odd: UTF-16 (two bytes
// a unit, little end first), which reaches every code unit including lone
// surrogates; even: UTF-8, which is what a dictionary entry looks like. Its
// upper bits choose what is planted under the log's name.
// The scratch folders are made in /dev/shm where it exists (syncing the log
// to the disk costs nothing there), else in the temporary folder.

#include "log/logname.h"
#include "log/testlog.h"

#include <QByteArray>
#include <QDir>
#include <QSet>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void failure(const char *what, const QString &input, const QString &output)
{
    std::fprintf(stderr, "fuzz_logname: %s\n  input:  %s\n  output: %s\n", what,
        input.toUtf8().toHex(' ').constData(), output.toUtf8().toHex(' ').constData());
    std::abort();
}

#define CHECK(condition, what)                                                                               \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            failure(what, input, output);                                                                    \
    } while (false)

std::vector<char32_t> codePoints(const QString &text)
{
    std::vector<char32_t> out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < text.size()
            && QChar::isLowSurrogate(text[i + 1].unicode())) {
            out.push_back(QChar::surrogateToUcs4(u, text[i + 1].unicode()));
            ++i;
        } else {
            out.push_back(u);
        }
    }
    return out;
}

// May not stand in a log's file name: what Windows, macOS or Linux refuse,
// controls, invisible format characters, line and paragraph separators,
// lone surrogates and non-characters.
bool forbidden(char32_t c)
{
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return true;
    if (c < 0x80 && QStringView(u"/\\:*?\"<>|").contains(QChar(char16_t(c))))
        return true;
    if (c >= 0xD800 && c <= 0xDFFF)
        return true;
    // U+2065 is not assigned yet but lies in the block of invisible
    // operators and isolates, so it is refused with them.
    if (c == 0x00AD || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E)
        || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF)
        return true;
    const auto category = QChar::category(c);
    return category == QChar::Other_Format || category == QChar::Other_Control
        || category == QChar::Separator_Line || category == QChar::Separator_Paragraph
        || QChar::isNonCharacter(c);
}

// Windows takes these for devices: the part before the first dot, trailing
// blanks and dots dropped, in any case; COM and LPT with 0-9 or ¹ ² ³.
bool deviceName(const QString &fileName)
{
    QString base = fileName.section(u'.', 0, 0);
    while (base.endsWith(u' ') || base.endsWith(u'.'))
        base.chop(1);
    const QString upper = base.toUpper();
    for (const char *name : { "CON", "PRN", "AUX", "NUL", "CLOCK$", "CONIN$", "CONOUT$" }) {
        if (upper == QLatin1String(name))
            return true;
    }
    if ((upper.startsWith(u"COM") || upper.startsWith(u"LPT")) && upper.size() == 4)
        return QStringView(u"0123456789¹²³").contains(upper.back());
    return false;
}

// Qt's full upper-case mapping may lengthen a letter ("ŉ" gives "ʼN"), the
// log's own check goes letter by letter; a name counts as a device when
// either says so.
bool deviceNameLetterByLetter(const QString &fileName)
{
    QString upper;
    for (QChar c : fileName.section(u'.', 0, 0))
        upper += c.toUpper();
    return deviceName(upper);
}

void checkFileName(const QString &input)
{
    QString output = logname::fileNameFor(input);

    CHECK(output.endsWith(u".log"), "no .log at the end");
    CHECK(output != u"." && output != u"..", "a directory name");
    CHECK(!output.startsWith(u':'), "a Qt resource path");
    CHECK(!output.contains(u'/') && !output.contains(u'\\'), "a path separator");
    const QString joined = QDir::cleanPath(QStringLiteral("/base/") + output);
    CHECK(joined == QStringLiteral("/base/") + output, "does not stay in the directory");

    const std::vector<char32_t> outChars = codePoints(output);
    for (char32_t c : outChars)
        CHECK(!forbidden(c), "a forbidden character");
    CHECK(!deviceName(output) && !deviceNameLetterByLetter(output), "a device name");

    const QString again = logname::fileNameFor(QStringView(output).chopped(4));
    CHECK(again == output, "applying it twice changes the name");

    const QString plain = input + QStringLiteral(".log");
    bool safe = !deviceName(plain) && !deviceNameLetterByLetter(plain);
    for (char32_t c : codePoints(input))
        safe = safe && !forbidden(c);
    if (safe)
        CHECK(output == plain, "a safe name was changed");
    else
        CHECK(output != plain, "an unsafe name was left as it is");

    // Every character is kept or becomes "_", and only a device name gains
    // one "_" in front.
    const std::vector<char32_t> inChars = codePoints(input);
    CHECK(outChars.size() >= inChars.size() + 4, "characters lost");
    const std::size_t added = outChars.size() - 4 - inChars.size();
    CHECK(added <= 1, "characters added");
    for (std::size_t i = 0; i < inChars.size(); ++i) {
        const char32_t got = outChars[i + added];
        CHECK(got == inChars[i] || (got == U'_' && forbidden(inChars[i])), "a character changed");
    }
}

// The characters code page 1251 has, as ICU decodes its 256 bytes: our own
// table is not asked.
const QSet<char32_t> &codePage()
{
    static const QSet<char32_t> set = [] {
        QSet<char32_t> chars;
        QStringDecoder icu("windows-1251");
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString c = icu.decode(QByteArrayView(&byte, 1));
            if (c.size() != 1)
                std::abort();
            chars.insert(c[0].unicode());
        }
        return chars;
    }();
    return set;
}

bool nameCharacter(char32_t c)
{
    return codePage().contains(c) && c >= 0x20 && c != 0x7F && !(c >= 0x80 && c <= 0x9F);
}

void checkFilter(const QString &input)
{
    QString output = logname::filterName(input);

    std::vector<char32_t> expected;
    for (char32_t c : codePoints(input)) {
        if (nameCharacter(c))
            expected.push_back(c);
    }
    CHECK(codePoints(output) == expected, "not exactly the name characters, in order");
    for (char32_t c : codePoints(output))
        CHECK(logname::isNameCharacter(c), "a kept character that isNameCharacter refuses");
    CHECK(logname::filterName(output) == output, "filtering twice changes the name");

    // What the name box hands on must make a good file name too.
    checkFileName(output);
}

void checkCleanName(const QString &input)
{
    QString output = logname::cleanName(input);
    CHECK(codePoints(output).size() <= std::size_t(logname::MaxNameLength), "longer than 59 characters");
    for (char32_t c : codePoints(output))
        CHECK(nameCharacter(c), "a character the log cannot hold");
    CHECK(logname::cleanName(output) == output, "cleaning twice changes the name");
    // Whatever came before the name, the name's own letters are not cut
    // away by it: a text whose first 59 kept characters are letters of the
    // code page keeps them.
    const QString filtered = logname::filterName(input.normalized(QString::NormalizationForm_C));
    if (!filtered.isEmpty() && codePoints(filtered).size() == std::size_t(filtered.size())
        && filtered.size() >= logname::MaxNameLength && !input.contains(u'\t') && !input.contains(u'\n')
        && !input.contains(u'\r'))
        CHECK(output.size() == logname::MaxNameLength, "cut before it was filtered");
}

// The scratch folders, made once: `work` is where the logs go, `outside`
// holds what a planted link points to and must never change.
struct Scratch {
    std::string root, work, outside, victim, emptyVictim, victimDir, missing;
};

const Scratch &scratch();
void emptyWork();

// Leaves nothing behind when the fuzzer ends.
void removeScratch()
{
    const Scratch &s = scratch();
    emptyWork();
    ::unlink(s.victim.c_str());
    ::unlink(s.emptyVictim.c_str());
    ::rmdir(s.victimDir.c_str());
    ::rmdir(s.outside.c_str());
    ::rmdir(s.work.c_str());
    ::rmdir(s.root.c_str());
}

const Scratch &scratch()
{
    // Never destroyed, so it is still there when removeScratch() runs at exit.
    static const Scratch *const s = new Scratch([] {
        Scratch made;
        std::string base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : QDir::tempPath().toStdString();
        std::string pattern = base + "/fuzz_logname-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        made.root = pattern;
        made.work = made.root + "/work";
        made.outside = made.root + "/outside";
        made.victim = made.outside + "/victim";
        made.emptyVictim = made.outside + "/empty";
        made.victimDir = made.outside + "/folder";
        made.missing = made.outside + "/missing";
        if (::mkdir(made.work.c_str(), 0755) != 0 || ::mkdir(made.outside.c_str(), 0755) != 0
            || ::mkdir(made.victimDir.c_str(), 0755) != 0)
            std::abort();
        FILE *f = std::fopen(made.victim.c_str(), "wb");
        if (!f || std::fputs("someone else's file\n", f) < 0 || std::fclose(f) != 0)
            std::abort();
        f = std::fopen(made.emptyVictim.c_str(), "wb");
        if (!f || std::fclose(f) != 0)
            std::abort();
        if (::chdir(made.work.c_str()) != 0)
            std::abort();
        std::atexit(removeScratch);
        return made;
    }());
    return *s;
}

// Names, kinds, sizes and contents of everything in a folder (one level),
// and how many names each has unless `links` is false.
std::string snapshot(const std::string &folder, bool links = true)
{
    std::vector<std::string> names;
    if (DIR *d = ::opendir(folder.c_str())) {
        while (dirent *e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..")
                names.push_back(n);
        }
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string &n : names) {
        const std::string path = folder + "/" + n;
        struct stat st { };
        ::lstat(path.c_str(), &st);
        out += n + ":" + std::to_string(st.st_mode) + ":" + std::to_string(st.st_size) + ":"
            + (links ? std::to_string(st.st_nlink) : std::string()) + ":" + std::to_string(st.st_ino) + ";";
        if (S_ISREG(st.st_mode)) {
            if (FILE *f = std::fopen(path.c_str(), "rb")) {
                char buffer[256];
                std::size_t got = 0;
                while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
                    out.append(buffer, got);
                std::fclose(f);
            }
        }
        out += "\n";
    }
    return out;
}

void emptyWork()
{
    const std::string &work = scratch().work;
    if (DIR *d = ::opendir(work.c_str())) {
        std::vector<std::string> names;
        while (dirent *e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..")
                names.push_back(n);
        }
        ::closedir(d);
        for (const std::string &n : names) {
            if (::unlink(n.c_str()) != 0 && ::rmdir(n.c_str()) != 0)
                std::abort();
        }
    }
}

enum Planted {
    Nothing,
    FileLink,
    DanglingLink,
    FolderLink,
    Folder,
    Pipe,
    EarlierLog,
    HardLink,
    EmptyFile,
    RacingLink,
    PlantedCount
};

void checkLog(const QString &input, unsigned choice)
{
    const Scratch &s = scratch();
    const QString fileName = logname::fileNameFor(logname::cleanName(input));
    const QByteArray encoded = fileName.toUtf8();
    const std::string name(encoded.constData(), std::size_t(encoded.size()));
    const Planted planted = Planted(choice % PlantedCount);
    QString output = fileName;

    bool plantedOk = true;
    switch (planted) {
    case Nothing:
        break;
    case FileLink:
        plantedOk = ::symlink(s.victim.c_str(), name.c_str()) == 0;
        break;
    case DanglingLink:
        plantedOk = ::symlink(s.missing.c_str(), name.c_str()) == 0;
        break;
    case FolderLink:
        plantedOk = ::symlink(s.victimDir.c_str(), name.c_str()) == 0;
        break;
    case Folder:
        plantedOk = ::mkdir(name.c_str(), 0755) == 0;
        break;
    case Pipe:
        plantedOk = ::mkfifo(name.c_str(), 0644) == 0;
        break;
    case EarlierLog:
        if (FILE *f = std::fopen(name.c_str(), "wb")) {
            plantedOk = std::fputs("earlier run\r\n", f) >= 0;
            std::fclose(f);
        } else {
            plantedOk = false;
        }
        break;
    case HardLink:
        plantedOk = ::link(s.victim.c_str(), name.c_str()) == 0;
        break;
    case EmptyFile:
        plantedOk = ::mknod(name.c_str(), S_IFREG | 0666, 0) == 0 && ::chmod(name.c_str(), 0666) == 0;
        break;
    case RacingLink:
    case PlantedCount:
        break;
    }
    // A name too long for the file system cannot be planted; the log must
    // then fail on its own.
    const bool racing = planted == RacingLink;
    const std::string outsideBefore = snapshot(s.outside, !racing);
    const std::string workBefore = snapshot(s.work);
    struct stat plantedFile { };
    const bool plantedPlain
        = plantedOk && ::lstat(name.c_str(), &plantedFile) == 0 && S_ISREG(plantedFile.st_mode);

    // The neighbour: links the empty outside file under the name, and takes
    // the name away again, for as long as the log is being made (bounded).
    std::atomic<bool> stop { false };
    std::thread neighbour;
    if (racing) {
        neighbour = std::thread([&stop, &s, &name] {
            const std::string staging = name + ".staging";
            for (int i = 0; i < 100000 && !stop; ++i) {
                if (::link(s.emptyVictim.c_str(), staging.c_str()) == 0)
                    ::rename(staging.c_str(), name.c_str());
                ::unlink(name.c_str());
            }
            ::unlink(staging.c_str());
        });
    }

    {
        TestLog log;
        const bool made = log.create(fileName);
        if (racing) {
            stop = true;
            neighbour.join();
        }
        log.writeHeader(input);
        log.writeQuestion(1);
        log.writeAnswer({ 40, 30, 20, 10, 5, -5, -1 });
        const bool flushed = log.flush();
        log.writeResults({ 50, 45, 25, 40, 45, 10, -6 });
        const bool closed = log.close();
        CHECK(made == flushed && flushed == closed, "a log that opened failed to write");
        struct stat empty { };
        CHECK(::stat(s.emptyVictim.c_str(), &empty) == 0 && empty.st_size == 0,
            "the racing link received bytes");

        const bool refusedKind = planted == FileLink || planted == DanglingLink || planted == FolderLink
            || planted == Folder || planted == Pipe;
        if (plantedOk && refusedKind)
            CHECK(!made, "a link, folder or pipe under the log's name was taken");
        if (!made && !racing)
            CHECK(snapshot(s.work) == workBefore, "a refused log changed the folder");
        if (made && !racing) {
            struct stat st { };
            CHECK(::lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1,
                "the log is not a plain file of its own");
            CHECK(!plantedPlain || st.st_ino != plantedFile.st_ino, "a planted file became the log");
            const std::string first = logfile::keptName(name, 1);
            struct stat kept { };
            CHECK(log.keptAs() == (plantedPlain ? QString::fromStdString(first) : QString()),
                "what stood under the name was not kept under the first number");
            CHECK(!plantedPlain
                    || (::lstat(first.c_str(), &kept) == 0 && kept.st_ino == plantedFile.st_ino
                        && kept.st_size == plantedFile.st_size),
                "the planted file was not kept as it was");
        }
        if (racing)
            CHECK(made || log.errorText() == u"под этим именем раз за разом появляется другой файл",
                "a race under the name gave another reason");
    }
    CHECK(snapshot(s.outside, !racing) == outsideBefore, "something outside the folder changed");

    // Only the log and what it kept (under any number, after a race) may be
    // in the folder.
    if (DIR *d = ::opendir(s.work.c_str())) {
        while (dirent *e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..")
                CHECK(n == name || n == logfile::keptName(name, 1)
                        || (racing && logfile::keptNumber(name, n) > 0),
                    "a stray file in the folder");
        }
        ::closedir(d);
    }
    emptyWork();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    QString input;
    if (data[0] & 1) {
        input.resize(qsizetype((size - 1) / 2));
        for (qsizetype i = 0; i < input.size(); ++i)
            input[i] = QChar(char16_t(data[1 + 2 * i] | (data[2 + 2 * i] << 8)));
    } else {
        input = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    }
    checkFileName(input);
    checkFilter(input);
    checkCleanName(input);
    checkLog(input, data[0] >> 1);
    return 0;
}
