// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "log/logreader.h"

#include "log/logformat.h"

#include "platform/cp1251.h"

#include <QByteArray>

#include <cstring>
#include <type_traits>

namespace logreader {
namespace {

// The fixed texts of the log (logformat.h) as code-page-1251 bytes, made
// once: the lines are compared as bytes, and only the name is ever decoded.
struct Texts {
    QByteArray tester = cp1251::encode(logformat::testerLabel());
    QByteArray points = cp1251::encode(logformat::pointsLine());
    QByteArray results = cp1251::encode(logformat::resultsLine());
    std::array<QByteArray, logformat::PeopleCount> totals;
    std::array<QByteArray, 3> closing;
    std::array<QByteArray, logformat::QuestionCount> questions;
    std::array<QByteArray, logformat::QuestionCount> wholeQuestions; // with their CR LF

    Texts()
    {
        for (int p = 0; p < logformat::PeopleCount; ++p)
            totals[p] = cp1251::encode(logformat::totalLabel(p));
        for (std::size_t i = 0; i < closing.size(); ++i)
            closing[i] = cp1251::encode(logformat::closingLines()[i]);
        for (int q = 1; q <= logformat::QuestionCount; ++q)
            questions[q - 1] = cp1251::encode(logformat::questionLine(q));
        for (std::size_t q = 0; q < questions.size(); ++q)
            wholeQuestions[q] = questions[q] + logformat::LineEnd;
    }

    const QByteArray &questionLine(int number) const { return questions[std::size_t(number - 1)]; }
};

const Texts &texts()
{
    static const Texts t;
    return t;
}

// Equal bytes, compared without an order.
bool same(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), std::size_t(a.size())) == 0;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A number as "%d" writes a signed 32-bit value: a minus sign or none, no
// leading zero, no "-0". Returns how many bytes it took, or 0.
qsizetype readNumber(QByteArrayView s, std::int64_t &value)
{
    qsizetype i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (negative)
        ++i;
    const qsizetype first = i;
    std::int64_t v = 0;
    while (i < s.size() && isDigit(s[i])) {
        v = v * 10 + (s[i] - '0');
        if (v > 2147483648LL)
            return 0;
        ++i;
    }
    const qsizetype digits = i - first;
    if (digits == 0 || (digits > 1 && s[first] == '0') || (negative && v == 0)
        || (!negative && v > 2147483647LL))
        return 0;
    value = negative ? -v : v;
    return i;
}

// The length of an answer line whose seven values each fit in four
// columns, as nearly every one does: its fields then stand at fixed places.
constexpr qsizetype PlainAnswerSize = 5 * logformat::PeopleCount - 1;

// One field of four columns of such a line: blanks, then a number as "%d"
// writes it filling the rest. Read from its right end, where the last
// digit must be.
bool readField(const char *field, std::int64_t &value)
{
    if (!isDigit(field[3]))
        return false;
    int v = field[3] - '0';
    int i = 2;
    for (int scale = 10; i >= 0 && isDigit(field[i]); --i, scale *= 10)
        v += (field[i] - '0') * scale;
    if (i < 2 && field[i + 1] == '0')
        return false; // a leading zero
    const bool negative = i >= 0 && field[i] == '-';
    if (negative) {
        if (v == 0)
            return false;
        --i;
    }
    for (; i >= 0; --i) {
        if (field[i] != ' ')
            return false;
    }
    value = negative ? -v : v;
    return true;
}

// The answer lines read last, by a hash of their bytes: a log's answer
// lines are the bank's, a few hundred different ones however many logs
// are read, so nearly every line is one read before. Only whole answer
// lines of PlainAnswerSize are kept, with their values, each of which fits
// in four columns. One per thread, empty at its start: readLog() may run
// on several.
struct AnswerCache {
    static constexpr std::size_t SlotCount = 4096;
    // A line's bytes as four words and the two bytes left.
    struct Key {
        std::uint64_t words[4];
        std::uint16_t tail;

        bool operator==(const Key &) const = default;
    };
    struct Slot {
        Key key;
        bool used;
        std::int16_t points[logformat::PeopleCount];
    };
    Slot kept[SlotCount];

    static Key keyOf(const char *line)
    {
        Key key {};
        std::memcpy(key.words, line, sizeof key.words);
        std::memcpy(&key.tail, line + sizeof key.words, sizeof key.tail);
        return key;
    }
    Slot &slotFor(const Key &key)
    {
        std::uint64_t h = key.words[0] * 0x9E3779B97F4A7C15ull ^ key.words[1] * 0xC2B2AE3D27D4EB4Full
            ^ key.words[2] * 0x165667B19E3779F9ull ^ key.words[3] * 0xD6E8FEB86659FD93ull
            ^ key.tail * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
        return kept[(h >> 32) % SlotCount];
    }
};
static_assert(PlainAnswerSize == sizeof(AnswerCache::Key::words) + sizeof(AnswerCache::Key::tail));

AnswerCache &answerCache()
{
    // Nothing in it to destroy: a thread's own object with a destructor
    // crashes at the thread's end in a MinGW-w64 build, whose thread
    // storage is freed before such destructors run.
    static_assert(std::is_trivially_destructible_v<AnswerCache>);
    thread_local AnswerCache cache;
    return cache;
}

// An answer line: "%4d %4d %4d %4d %4d %4d %4d", seven values right-aligned
// in four columns with one blank between the fields.
bool readAnswer(QByteArrayView line, Totals &points, AnswerCache &cache)
{
    // A value wider than its four columns makes the line longer; a line of
    // this length has every field in its place, or is no answer line.
    if (line.size() == PlainAnswerSize) {
        const char *s = line.data();
        const AnswerCache::Key key = AnswerCache::keyOf(s);
        AnswerCache::Slot &slot = cache.slotFor(key);
        if (slot.used && slot.key == key) {
            for (int p = 0; p < logformat::PeopleCount; ++p)
                points[p] = slot.points[p];
            return true;
        }
        for (int p = 0; p < logformat::PeopleCount; ++p) {
            if ((p > 0 && s[5 * p - 1] != ' ') || !readField(s + 5 * p, points[p]))
                return false;
        }
        slot.key = key;
        for (int p = 0; p < logformat::PeopleCount; ++p)
            slot.points[p] = std::int16_t(points[p]);
        slot.used = true;
        return true;
    }
    if (line.size() < PlainAnswerSize)
        return false;
    qsizetype pos = 0;
    for (int p = 0; p < logformat::PeopleCount; ++p) {
        qsizetype blanks = 0;
        while (pos < line.size() && line[pos] == ' ') {
            ++blanks;
            ++pos;
        }
        const qsizetype used = readNumber(line.sliced(pos), points[p]);
        if (used == 0)
            return false;
        pos += used;
        const qsizetype pad = used < 4 ? 4 - used : 0;
        if (blanks != (p > 0 ? 1 : 0) + pad)
            return false;
    }
    return pos == line.size();
}

// What the start of an answer line may hold.
bool couldBeAnswer(QByteArrayView tail)
{
    for (char c : tail) {
        if (c != ' ' && c != '-' && !isDigit(c))
            return false;
    }
    return true;
}

bool startsTotal(QByteArrayView tail, const QByteArray &label)
{
    if (tail.size() <= label.size())
        return QByteArrayView(label).startsWith(tail);
    if (!tail.startsWith(label))
        return false;
    for (char c : tail.sliced(label.size())) {
        if (c != '-' && !isDigit(c))
            return false;
    }
    return true;
}

QString notOurs(const QString &why)
{
    return QStringLiteral("не протокол Кварелина: ") + why;
}

QString lineNotOurs(int number)
{
    return notOurs(QStringLiteral("строка %1 не такая, какие пишет программа").arg(number));
}

enum class Part { Tester, Points, Questions, Totals, Closing, End };

QString notTester()
{
    return notOurs(QStringLiteral("он начинается не со строки «Тестируемый(ая): …»"));
}

QString linesAfterEnd()
{
    return notOurs(QStringLiteral("после последней строки протокола есть ещё строки"));
}

// One log being read, line by line, in the order the program writes it.
// Each step returns why the log is not one of ours, or an empty text.
struct Reader {
    const Texts &t = texts();
    AnswerCache &answers = answerCache();
    Run run;
    Part part = Part::Tester;
    int index = 0; // within the totals or the closing lines
    Totals logged {};
    Totals question {}; // the points of the question being read, not yet counted
    bool inQuestion = false;
    bool questionWhole = true;

    QString takeLine(QByteArrayView line, int lineNumber);
    bool takeKnownAnswer(const char *line);
    qsizetype takeNextQuestion(QByteArrayView rest);
    // The question before counted, the next one begun.
    void startQuestion()
    {
        for (int p = 0; p < logformat::PeopleCount; ++p)
            run.totals[p] += question[p];
        question = {};
        ++run.questions;
        inQuestion = true;
    }
    QString takeQuestionsLine(QByteArrayView line, int lineNumber);
    QString takeCutLine(QByteArrayView tail, int lineNumber);
    Run finish();
};

// A whole line (its CR LF taken off) where the part read so far has got to.
QString Reader::takeLine(QByteArrayView line, int lineNumber)
{
    switch (part) {
    case Part::Tester:
        if (!line.startsWith(t.tester))
            return notTester();
        run.name = cp1251::decode(line.sliced(t.tester.size()));
        part = Part::Points;
        break;
    case Part::Points:
        if (line != QByteArrayView(t.points))
            return notOurs(QStringLiteral("вторая строка не «Баллы по вопросам:»"));
        part = Part::Questions;
        break;
    case Part::Questions:
        return takeQuestionsLine(line, lineNumber);
    case Part::Totals:
        if (!line.startsWith(t.totals[index])
            || readNumber(line.sliced(t.totals[index].size()), logged[index])
                != line.size() - t.totals[index].size())
            return lineNotOurs(lineNumber);
        if (++index == logformat::PeopleCount) {
            part = Part::Closing;
            index = 0;
        }
        break;
    case Part::Closing:
        if (line != QByteArrayView(t.closing[index]))
            return lineNotOurs(lineNumber);
        if (++index == int(t.closing.size()))
            part = Part::End;
        break;
    case Part::End:
        return linesAfterEnd();
    }
    return QString();
}

// An answer line of the question being read, of PlainAnswerSize bytes,
// when it is one read before: what takeLine() does with it, without a look
// at any byte more. False, with nothing done, for any other line.
bool Reader::takeKnownAnswer(const char *line)
{
    if (part != Part::Questions || !inQuestion)
        return false;
    const AnswerCache::Key key = AnswerCache::keyOf(line);
    const AnswerCache::Slot &slot = answers.slotFor(key);
    if (!slot.used || !(slot.key == key))
        return false;
    for (int p = 0; p < logformat::PeopleCount; ++p)
        question[p] += slot.points[p];
    return true;
}

// The next question's line with its CR LF at the start of `rest`: what
// takeLine() does with it (it is no answer line, and holds no line end of
// its own). Returns the bytes it took, or 0 with nothing done.
qsizetype Reader::takeNextQuestion(QByteArrayView rest)
{
    if (part != Part::Questions || run.questions >= logformat::QuestionCount)
        return 0;
    const QByteArray &whole = t.wholeQuestions[std::size_t(run.questions)];
    if (rest.size() < whole.size() || !same(rest.first(whole.size()), whole))
        return 0;
    startQuestion();
    return whole.size();
}

// Among the questions: an answer line of the question being read, the next
// question's line, or the line that starts the totals.
QString Reader::takeQuestionsLine(QByteArrayView line, int lineNumber)
{
    Totals points;
    if (inQuestion && readAnswer(line, points, answers)) {
        for (int p = 0; p < logformat::PeopleCount; ++p)
            question[p] += points[p];
    } else if (run.questions < logformat::QuestionCount && same(line, t.questionLine(run.questions + 1))) {
        startQuestion();
    } else if (same(line, t.results)) {
        part = Part::Totals;
        index = 0;
    } else {
        return lineNotOurs(lineNumber);
    }
    return QString();
}

// A last line without its line end is what a run cut short in the middle
// of a write leaves. It must still be the start of a line the log could
// hold there; a cut answer line means its question was not whole.
QString Reader::takeCutLine(QByteArrayView tail, int lineNumber)
{
    if (tail.endsWith('\r'))
        tail.chop(1);
    bool fits = false;
    switch (part) {
    case Part::Tester:
        if (QByteArrayView(t.tester).startsWith(tail) || tail.startsWith(t.tester))
            return QStringLiteral("протокол оборван в первой строке, имени в нём нет");
        return notTester();
    case Part::Points:
        fits = QByteArrayView(t.points).startsWith(tail);
        break;
    case Part::Questions:
        if (inQuestion && couldBeAnswer(tail)) {
            fits = true;
            questionWhole = false;
        } else {
            fits = (run.questions < logformat::QuestionCount
                       && QByteArrayView(t.questionLine(run.questions + 1)).startsWith(tail))
                || QByteArrayView(t.results).startsWith(tail);
        }
        break;
    case Part::Totals:
        fits = startsTotal(tail, t.totals[index]);
        break;
    case Part::Closing:
        fits = QByteArrayView(t.closing[index]).startsWith(tail);
        break;
    case Part::End:
        break;
    }
    if (!fits)
        return part == Part::End ? linesAfterEnd() : lineNotOurs(lineNumber);
    return QString();
}

// The run as far as the log got: the last question counted if whole.
Run Reader::finish()
{
    if (questionWhole) {
        for (int p = 0; p < logformat::PeopleCount; ++p)
            run.totals[p] += question[p];
    } else {
        --run.questions;
    }
    if (part == Part::End) {
        run.logged = logged;
        run.outcome = run.questions == logformat::QuestionCount ? Outcome::Completed : Outcome::Aborted;
    } else {
        run.outcome = Outcome::Cut;
    }
    return std::move(run);
}

} // namespace

Reading readLog(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return { std::nullopt, QStringLiteral("файл пуст") };

    Reader reader;
    int lineNumber = 0;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        // Nearly every line is an answer line read before: such a line
        // holds no line end of its own, so its CR LF ends it.
        constexpr qsizetype Whole = PlainAnswerSize + 2;
        if (bytes.size() - pos >= Whole && bytes[pos + Whole - 2] == '\r' && bytes[pos + Whole - 1] == '\n'
            && reader.takeKnownAnswer(bytes.data() + pos)) {
            ++lineNumber;
            pos += Whole;
            continue;
        }
        if (const qsizetype taken = reader.takeNextQuestion(bytes.sliced(pos))) {
            ++lineNumber;
            pos += taken;
            continue;
        }
        const void *found = std::memchr(bytes.data() + pos, '\n', std::size_t(bytes.size() - pos));
        if (found == nullptr)
            break; // the last line was cut: see takeCutLine()
        const qsizetype end = static_cast<const char *>(found) - bytes.data();
        ++lineNumber;
        QByteArrayView line = bytes.sliced(pos, end - pos);
        pos = end + 1;
        if (!line.endsWith('\r')) {
            if (lineNumber == 1 && !line.startsWith(reader.t.tester))
                return { std::nullopt, notTester() };
            return { std::nullopt,
                notOurs(QStringLiteral("строка %1 кончается не на CR LF").arg(lineNumber)) };
        }
        line.chop(1);
        if (QString problem = reader.takeLine(line, lineNumber); !problem.isEmpty())
            return { std::nullopt, std::move(problem) };
    }
    const QByteArrayView tail = bytes.sliced(pos);
    if (!tail.isEmpty()) {
        if (QString problem = reader.takeCutLine(tail, lineNumber + 1); !problem.isEmpty())
            return { std::nullopt, std::move(problem) };
    }
    return { reader.finish(), QString() };
}

} // namespace logreader
