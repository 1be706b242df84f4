// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/terminal.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace terminal {
namespace {

// The locale's encoding when it is neither UTF-8 nor plain ASCII (under the
// C locale the terminal is UTF-8 almost everywhere today); empty otherwise.
const QByteArray &localeEncoding()
{
    static const QByteArray encoding = [] {
        // The command line is answered before Qt sets the locale up.
        std::setlocale(LC_CTYPE, "");
        const QByteArray codeset = QByteArray(::nl_langinfo(CODESET)).toUpper();
        if (codeset.isEmpty() || codeset == "UTF-8" || codeset == "UTF8" || codeset == "ANSI_X3.4-1968"
            || codeset == "ASCII" || codeset == "US-ASCII")
            return QByteArray();
        return QStringDecoder(codeset.constData()).isValid() ? codeset : QByteArray();
    }();
    return encoding;
}

QByteArray encoded(const QString &text)
{
    const QByteArray &encoding = localeEncoding();
    if (encoding.isEmpty())
        return text.toUtf8();
    QStringEncoder encoder(encoding.constData());
    QByteArray bytes = encoder.encode(text);
    // A character the code page lacks comes out as SUB (0x1A), which a
    // terminal takes for a control; the text never holds a real one.
    bytes.replace('\x1a', '?');
    return bytes;
}

bool isUtf8(std::string_view bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoding happens only when its result is taken as a string.
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return !decoder.hasError();
}

} // namespace

bool write(Stream stream, const QString &text, int &code)
{
    // A closed pipe makes write() fail with EPIPE instead of ending the
    // program.
    std::signal(SIGPIPE, SIG_IGN);
    const QByteArray bytes = encoded(text);
    const int fd = stream == Stream::Out ? STDOUT_FILENO : STDERR_FILENO;
    const char *data = bytes.constData();
    std::size_t size = std::size_t(bytes.size());
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            code = written < 0 ? errno : ENOSPC;
            return false;
        }
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

bool isClosedPipe(int code)
{
    return code == EPIPE;
}

int outputWidth()
{
    if (!::isatty(STDOUT_FILENO))
        return 0;
    struct winsize size { };
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    if (const char *columns = std::getenv("COLUMNS")) {
        char *end = nullptr;
        const long n = std::strtol(columns, &end, 10);
        if (end != columns && *end == '\0' && n > 0 && n < 100000)
            return int(n);
    }
    return 80;
}

// A terminal waits for the program wherever it is started from.
QString helpLine()
{
    return {};
}

QString nameText(std::string_view native)
{
    const QByteArrayView bytes(native.data(), qsizetype(native.size()));
    if (isUtf8(native) || localeEncoding().isEmpty())
        return QString::fromUtf8(bytes);
    return QStringDecoder(localeEncoding().constData()).decode(bytes);
}

std::vector<Argument> arguments(int argc, char *argv[])
{
    std::vector<Argument> list;
    list.reserve(std::size_t(argc));
    for (int i = 0; i < argc; ++i)
        list.push_back({ nameText(argv[i]), argv[i] });
    return list;
}

} // namespace terminal
