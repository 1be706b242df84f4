// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>
#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

class TestCp1251 : public QObject {
    Q_OBJECT
private slots:
    void everyByteMatchesTheSystem();
    void cyrillicRoundTrips();
    void unmappableIsReportedNotHidden_data();
    void unmappableIsReportedNotHidden();
    void fieldNeverOverflows_data();
    void fieldNeverOverflows();
    void readStopsAtZeroOrFieldEnd();
};

namespace {

// The character the system's own code page 1251 converter makes of a byte:
// Windows' (MultiByteToWideChar) on Windows, where Qt has no ICU; ICU's,
// through Qt, elsewhere. Empty with *why set when there is none to ask.
QString systemDecode(char byte, QString *why)
{
#ifdef Q_OS_WIN
    wchar_t out[4] = {};
    const int n = MultiByteToWideChar(1251, 0, &byte, 1, out, 4);
    if (n <= 0) {
        *why = QStringLiteral("MultiByteToWideChar(1251) failed: %1").arg(GetLastError());
        return {};
    }
    return QString::fromWCharArray(out, n);
#else
    QStringDecoder icu("windows-1251");
    if (!icu.isValid()) {
        *why = QStringLiteral("this Qt has no ICU windows-1251 converter to compare with");
        return {};
    }
    return icu.decode(QByteArrayView(&byte, 1));
#endif
}

// The bytes the system's converter makes of a character; empty when it has
// no byte for it.
QByteArray systemEncode(const QString &text)
{
#ifdef Q_OS_WIN
    const std::wstring wide = text.toStdWString();
    char out[8] = {};
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(
        1251, WC_NO_BEST_FIT_CHARS, wide.data(), int(wide.size()), out, sizeof out, nullptr, &usedDefault);
    return n > 0 && !usedDefault ? QByteArray(out, n) : QByteArray();
#else
    QStringEncoder icu("windows-1251");
    const QByteArray out = icu.encode(text);
    return icu.hasError() ? QByteArray() : out;
#endif
}

} // namespace

// Our own table against the system's converter, byte by byte, both ways.
void TestCp1251::everyByteMatchesTheSystem()
{
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        QString why;
        const QString expected = systemDecode(byte, &why);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QCOMPARE(expected.size(), 1);
        QCOMPARE(QChar(cp1251::toUnicode(uchar(b))), expected.at(0));
        QCOMPARE(cp1251::encode(expected), QByteArray(1, byte));
        QCOMPARE(systemEncode(expected), QByteArray(1, byte));
    }
}

void TestCp1251::cyrillicRoundTrips()
{
    QString letters;
    for (char16_t c = u'А'; c <= u'я'; ++c)
        letters += QChar(c);
    letters += u"Ёё";
    QCOMPARE(letters.size(), 66);

    bool ok = false;
    const QByteArray bytes = cp1251::encode(letters, &ok);
    QVERIFY(ok);
    QCOMPARE(bytes.size(), 66);
    QCOMPARE(uchar(bytes.at(0)), uchar(0xC0));
    QCOMPARE(uchar(bytes.at(63)), uchar(0xFF));
    QCOMPARE(uchar(bytes.at(64)), uchar(0xA8));
    QCOMPARE(uchar(bytes.at(65)), uchar(0xB8));
    QCOMPARE(cp1251::decode(bytes), letters);

    char field[100];
    QVERIFY(cp1251::setText(field, letters));
    QCOMPARE(cp1251::text(field), letters);
}

void TestCp1251::unmappableIsReportedNotHidden_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // ICU drops some of these silently or writes 0x1A; we never do either.
    // clang-format off
    QTest::newRow("CJK") << QStringLiteral("a中b") << QByteArray("a?b");
    QTest::newRow("zero width space") << QStringLiteral("a\u200Bb") << QByteArray("a?b");
    QTest::newRow("bidi override") << QStringLiteral("a\u202Eb") << QByteArray("a?b");
    QTest::newRow("byte order mark") << QStringLiteral("\uFEFFab") << QByteArray("?ab");
    QTest::newRow("emoji is one character") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
    QTest::newRow("lone surrogate") << QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") << QByteArray("a?b");
    QTest::newRow("Latin-1 letter") << QStringLiteral("é") << QByteArray("?");
    // clang-format on
}

void TestCp1251::unmappableIsReportedNotHidden()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    bool ok = true;
    const QByteArray out = cp1251::encode(text, &ok);
    QVERIFY(!ok);
    QCOMPARE(out, bytes);
    QVERIFY(!out.contains('\x1A'));

    char field[8];
    QVERIFY(!cp1251::setText(field, text));
    QCOMPARE(QByteArray(field), bytes);
}

void TestCp1251::fieldNeverOverflows_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("fits");
    QTest::newRow("empty") << 0 << true;
    QTest::newRow("one short of the field") << 58 << true;
    QTest::newRow("exactly 59") << 59 << true;
    QTest::newRow("60") << 60 << false;
    QTest::newRow("far too long") << 1000 << false;
}

// A 60-byte field inside a larger buffer: the guard bytes around it must
// survive whatever is written.
void TestCp1251::fieldNeverOverflows()
{
    QFETCH(int, length);
    QFETCH(bool, fits);
    struct {
        char before[4];
        char field[60];
        char after[4];
    } buffer;
    std::memset(&buffer, 'X', sizeof buffer);

    const QString name(length, u'Ж');
    QCOMPARE(cp1251::setText(buffer.field, name), fits);
    QCOMPARE(QByteArray(buffer.before, 4), QByteArray("XXXX"));
    QCOMPARE(QByteArray(buffer.after, 4), QByteArray("XXXX"));
    QCOMPARE(buffer.field[59], '\0');
    QCOMPARE(cp1251::text(buffer.field), name.left(59));
}

void TestCp1251::readStopsAtZeroOrFieldEnd()
{
    char field[4] = { 'a', 'b', '\0', 'c' };
    QCOMPARE(cp1251::text(field), QStringLiteral("ab"));
    char full[3] = { '\xC0', '\xC1', '\xC2' };
    QCOMPARE(cp1251::text(full), QStringLiteral("АБВ"));
}

QTEST_GUILESS_MAIN(TestCp1251)
#include "tst_cp1251.moc"
