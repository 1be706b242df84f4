// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testing/testlog.h"

#include "platform/cp1251.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#if defined(Q_OS_WIN)
#include <share.h>
#elif __has_include(<stdio_ext.h>)
#include <stdio_ext.h> // __fpurge (glibc, musl, Solaris)
#define KV_PURGE(f) __fpurge(f)
#elif defined(__APPLE__) || defined(__FreeBSD__) || defined(__NetBSD__) || defined(__OpenBSD__)
#define KV_PURGE(f) fpurge(f)
#endif

namespace testlog {
namespace {

constexpr bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Invisible characters that reorder or hide parts of a name when it is
// shown (a right-to-left override can make "gpj.exe" look like "exe.jpg").
// Listed as well as asked of Qt's tables so that an older Unicode table
// cannot let one through.
constexpr bool isInvisibleFormat(char32_t c)
{
    return c == 0x00AD || c == 0x061C || c == 0x180E || (c >= 0x200B && c <= 0x200F)
        || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF
        || (c >= 0xFFF9 && c <= 0xFFFB) || c == 0xE0001 || (c >= 0xE0020 && c <= 0xE007F);
}

// A character that may not stand in a file name on Windows, macOS or Linux,
// or that would make the name look other than it is.
bool isForbiddenInFileName(char32_t c)
{
    switch (c) {
    case '/':
    case '\\':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
        return true;
    default:
        break;
    }
    // Lone surrogates have no UTF-8 form, so no file system can store them.
    if (isControl(c) || isInvisibleFormat(c) || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)
        || QChar::isNonCharacter(c))
        return true;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// Calls f(c, units) for every character of text, a surrogate pair counting
// as one; a lone surrogate comes as itself.
template <typename F> void forEachCharacter(QStringView text, F &&f)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < text.size()
            && QChar::isLowSurrogate(text[i + 1].unicode())) {
            f(QChar::surrogateToUcs4(u, text[i + 1].unicode()), text.mid(i, 2));
            ++i;
        } else {
            f(char32_t(u), text.mid(i, 1));
        }
    }
}

// Windows opens a device instead of a file for these names, whatever the
// case, whatever extension follows and with blanks before that extension
// ("nul .txt" is NUL too). It also counts the superscripts ¹ ² ³ as digits.
// CLOCK$ was a device in DOS and is refused for good measure.
bool isWindowsDeviceName(QStringView stem)
{
    QStringView base = stem.left(stem.indexOf(u'.'));
    while (!base.isEmpty() && (base.back() == u' ' || base.back() == u'.'))
        base.chop(1);
    if (base.size() < 3 || base.size() > 7)
        return false;

    // Upper case by Unicode's own mapping, so "ı" counts as "I": a name that
    // Windows might take for a device is refused rather than guessed at.
    QString upper;
    for (QChar c : base)
        upper += c.toUpper();

    static const char16_t *const plain[]
        = { u"CON", u"PRN", u"AUX", u"NUL", u"CLOCK$", u"CONIN$", u"CONOUT$" };
    for (const char16_t *name : plain) {
        if (upper == QStringView(name))
            return true;
    }
    if (upper.size() == 4 && (upper.startsWith(u"COM") || upper.startsWith(u"LPT"))) {
        const char16_t last = upper.back().unicode();
        return (last >= u'0' && last <= u'9') || last == u'¹' || last == u'²' || last == u'³';
    }
    return false;
}

} // namespace

bool isNameCharacter(char32_t c)
{
    return cp1251::canEncode(c) && !isControl(c);
}

QString filterName(QStringView name)
{
    QString kept;
    kept.reserve(name.size());
    forEachCharacter(name, [&](char32_t c, QStringView units) {
        if (isNameCharacter(c))
            kept += units;
    });
    return kept;
}

QString fileNameFor(QStringView name)
{
    QString stem;
    stem.reserve(name.size() + 1);
    forEachCharacter(name, [&](char32_t c, QStringView units) {
        if (isForbiddenInFileName(c))
            stem += u'_';
        else
            stem += units;
    });
    if (isWindowsDeviceName(stem))
        stem.prepend(u'_');
    return stem + QStringLiteral(".log");
}

} // namespace testlog

namespace {

// Why a file could not be created or written, in words a tester reads in
// the middle of a sentence: lower case, no full stop.
QString reasonFor(int err)
{
    switch (err) {
    case ENOSPC:
        return QStringLiteral("на диске нет места");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("превышена дисковая квота");
#endif
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав доступа");
    case EISDIR:
        return QStringLiteral("под этим именем уже есть папка");
    case EROFS:
        return QStringLiteral("диск защищён от записи");
    case ENOENT:
        return QStringLiteral("папка не найдена");
    case ENOTDIR:
        return QStringLiteral("часть пути не является папкой");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя файла");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("открыто слишком много файлов");
    case EEXIST:
        return QStringLiteral("файл уже существует");
    case EINVAL:
        return QStringLiteral("недопустимое имя файла");
    case EILSEQ:
        return QStringLiteral("недопустимые символы в имени файла");
    case EFBIG:
        return QStringLiteral("файл стал слишком большим");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("файл занят другой программой");
    case ELOOP:
        return QStringLiteral("слишком много символических ссылок");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("устройство недоступно");
    case ENOMEM:
        return QStringLiteral("недостаточно памяти");
    default:
        break;
    }
#if defined(Q_OS_WIN)
    char buffer[256] = {};
    strerror_s(buffer, sizeof buffer, err);
    QString text = QString::fromLocal8Bit(buffer);
#else
    QString text = QString::fromLocal8Bit(std::strerror(err));
#endif
    if (text.isEmpty())
        return QStringLiteral("ошибка номер %1").arg(err);
    // "No such device" reads better inside a sentence as "no such device";
    // an abbreviation in capitals stays as it is.
    if (text.size() > 1 && text[1].isLower())
        text[0] = text[0].toLower();
    return text;
}

// A file name that create() accepts: one entry of the directory, never a
// path, a drive or an alternate data stream.
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\')
        && !name.contains(u':') && !name.contains(QChar(u'\0'));
}

} // namespace

TestLog::~TestLog()
{
    close();
}

bool TestLog::create(const QString &dir, const QString &fileName)
{
    close();
    m_failed = false;
    m_error.clear();

    // The directory is made absolute on its own and the name joined to it
    // as text, so the name can never be read as a path of its own.
    m_path = QDir(dir.isEmpty() ? QStringLiteral(".") : dir).absolutePath();
    if (!m_path.endsWith(u'/'))
        m_path += u'/';
    m_path += fileName;

    if (!isPlainFileName(fileName)) {
        fail(EINVAL);
        return false;
    }

    errno = 0;
#if defined(Q_OS_WIN)
    m_file = _wfsopen(
        reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(m_path).utf16()), L"wb", _SH_DENYNO);
#else
    m_file = std::fopen(QFile::encodeName(m_path).constData(), "wb");
#endif
    if (!m_file) {
        int err = errno;
        // Windows reports a folder in the way as a denied access.
        if (err == EACCES && QFileInfo(m_path).isDir())
            err = EISDIR;
        fail(err);
        return false;
    }
    return true;
}

void TestLog::writeHeader(QStringView testerName)
{
    // Filtered once more here: whatever the caller passes, the name stays
    // on the first line.
    writeLine(QStringLiteral("Тестируемый(ая): ") + testlog::filterName(testerName));
    writeLine(u"Баллы по вопросам:");
}

void TestLog::writeQuestion(int number)
{
    writeLine(QString::asprintf("Вопрос %d.", number));
}

void TestLog::writeAnswer(const bank::Points &points)
{
    static_assert(bank::PeopleCount == 7);
    writeLine(QString::asprintf("%4d %4d %4d %4d %4d %4d %4d", int(points[0]), int(points[1]), int(points[2]),
        int(points[3]), int(points[4]), int(points[5]), int(points[6])));
}

void TestLog::writeResults(const bank::Points &totals)
{
    static const char *const labels[bank::PeopleCount]
        = { "Ваниар", "Нолдор", "Тэлери", "Синдар", "Нандор", "Авари", "Эллери Ахэ" };
    writeLine(u"Результаты тестирования:");
    for (int p = 0; p < bank::PeopleCount; ++p)
        writeLine(QString::asprintf("%s: %d", labels[p], int(totals[p])));
    writeLine(u"Чем больше баллов набрано в той или иной графе,");
    writeLine(u"тем больше вероятность того, что Вы принадлежите");
    writeLine(u"именно к данному эльфийскому народу.");
}

bool TestLog::flush()
{
    if (!m_file)
        return !m_failed;
    errno = 0;
    if (std::fflush(m_file) != 0)
        fail(errno);
    return !m_failed;
}

bool TestLog::close()
{
    if (!m_file)
        return !m_failed;
    flush();
    if (m_file) {
        errno = 0;
        const int result = std::fclose(m_file);
        m_file = nullptr;
        if (result != 0)
            fail(errno);
    }
    return !m_failed;
}

void TestLog::writeLine(QStringView text)
{
    if (!m_file)
        return;
    QByteArray bytes = cp1251::encode(text);
    bytes += "\r\n";
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), m_file) != std::size_t(bytes.size()))
        fail(errno);
}

// Keeps the first reason and ends all writing: whatever is still buffered
// is dropped, not handed to the system later by fclose, so the file holds
// only what was written before the failure.
void TestLog::fail(int err)
{
    if (!m_failed) {
        m_failed = true;
        m_error = reasonFor(err != 0 ? err : EIO);
    }
    if (m_file) {
#ifdef KV_PURGE
        KV_PURGE(m_file);
#endif
        std::fclose(m_file);
        m_file = nullptr;
    }
}
