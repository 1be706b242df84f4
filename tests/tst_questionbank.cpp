// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/cp1251.h"
#include "testing/questionbank.h"
#include "testing/testdata.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

using bank::PeopleCount;
using bank::Points;

namespace {

constexpr int maxima[bank::QuestionCount] = {
    3,
    4,
    3,
    3,
    2,
    2,
    2,
    2,
    1,
    2,
    3,
    1,
    2,
    2,
    2,
    2,
    2,
    2,
    2,
    2,
    3,
    4,
    1,
    3,
    4,
    2,
    3,
    3,
    4,
    3,
    2,
    2,
    2,
    2,
    2,
    1,
    2,
    3,
    2,
    3,
    2,
    2,
    2,
    2,
    2,
    2,
    2,
    4,
    2,
    2,
};
constexpr int answerCounts[bank::QuestionCount] = {
    10,
    7,
    7,
    8,
    6,
    8,
    6,
    6,
    6,
    8,
    10,
    5,
    8,
    9,
    8,
    8,
    7,
    7,
    9,
    7,
    7,
    8,
    9,
    11,
    13,
    7,
    8,
    9,
    12,
    8,
    7,
    9,
    6,
    8,
    8,
    4,
    5,
    7,
    7,
    10,
    9,
    9,
    9,
    9,
    9,
    9,
    9,
    12,
    7,
    7,
};

// Every value of the score table with the number of its occurrences.
const std::map<int, int> valueCounts = {
    { -150, 1 },
    { -100, 6 },
    { -80, 7 },
    { -60, 4 },
    { -50, 8 },
    { -45, 1 },
    { -40, 10 },
    { -35, 8 },
    { -30, 23 },
    { -25, 47 },
    { -20, 79 },
    { -15, 141 },
    { -10, 235 },
    { -8, 3 },
    { -5, 189 },
    { -2, 1 },
    { -1, 6 },
    { 0, 97 },
    { 1, 34 },
    { 2, 14 },
    { 3, 3 },
    { 5, 365 },
    { 8, 7 },
    { 10, 452 },
    { 12, 12 },
    { 15, 351 },
    { 18, 2 },
    { 20, 247 },
    { 25, 178 },
    { 30, 148 },
    { 35, 45 },
    { 40, 70 },
    { 45, 8 },
    { 50, 10 },
    { 80, 1 },
    { 100, 1 },
};

const char *const peopleNames[PeopleCount]
    = { "Vaniar", "Noldor", "Teleri", "Sindar", "Nandor", "Avari", "Elleri" };

// A tester who favours one people must see it ahead of every other people by
// at least this share of its own total.
constexpr double favouredMargin = 0.25;

const bank::Question &question(int number)
{
    return bank::questions()[number - 1];
}

QString suffixOf(int number)
{
    return QStringLiteral("%1(max:%2)").arg(number == 50 ? "\n" : " ").arg(question(number).maxChoices);
}

QString letterName(int number, int answer)
{
    return QStringLiteral("%1%2").arg(number).arg(QChar('A' + answer));
}

// The answers ticked by a tester who favours `people`: per question the
// answers with the largest positive values for it, up to the maximum, the
// earlier letter first among equal values.
std::vector<int> favouredAnswers(const bank::Question &q, int people)
{
    std::vector<int> order(q.answers.size());
    for (std::size_t a = 0; a < order.size(); ++a)
        order[a] = int(a);
    std::stable_sort(order.begin(), order.end(),
        [&](int x, int y) { return q.answers[x].points[people] > q.answers[y].points[people]; });
    std::vector<int> chosen;
    for (int a : order) {
        if (int(chosen.size()) == q.maxChoices || q.answers[a].points[people] <= 0)
            break;
        chosen.push_back(a);
    }
    return chosen;
}

Points favouredRun(int people)
{
    Points totals = {};
    for (const bank::Question &q : bank::questions())
        for (int a : favouredAnswers(q, people))
            for (int p = 0; p < PeopleCount; ++p)
                totals[p] += q.answers[a].points[p];
    return totals;
}

// The lowest and highest totals reachable under the maxima, per people.
std::pair<int, int> reachable(int people)
{
    int lowest = 0, highest = 0;
    for (const bank::Question &q : bank::questions()) {
        std::vector<int> column;
        for (const bank::Answer &a : q.answers)
            column.push_back(a.points[people]);
        std::sort(column.begin(), column.end());
        for (int k = 0; k < q.maxChoices && column[k] < 0; ++k)
            lowest += column[k];
        for (int k = 0; k < q.maxChoices && column[column.size() - 1 - k] > 0; ++k)
            highest += column[column.size() - 1 - k];
    }
    return { lowest, highest };
}

// The recognition model: a tester of one people answers each question in
// character with probability `share` and at random otherwise. In character
// means ticking the k answers with the highest value for that people after
// normal noise (sigma 15 points) is added to every value; at random means k
// random answers; k is uniform in 1..maximum either way. Our own generator
// (splitmix64, Box-Muller) gives the same runs on every platform and
// compiler, and the same as tools/bank/recognition.py.
class RunGenerator {
public:
    explicit RunGenerator(std::uint64_t start)
        : state(start)
    {
    }
    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return int(next() % std::uint64_t(n)); }
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double normal()
    {
        const double u1 = 1.0 - uniform();
        const double u2 = uniform();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * 3.14159265358979323846 * u2);
    }

private:
    std::uint64_t state;
};

constexpr int recognitionRuns = 2000;
constexpr double recognitionNoise = 15.0;
constexpr std::uint64_t recognitionStart = 0x4B7661726C696Eull;

struct Recognition {
    int recognised = 0;
    std::array<int, PeopleCount> winners = {};
};

Recognition recognition(int people, double share, std::uint64_t start)
{
    RunGenerator gen(start);
    Recognition result;
    std::vector<std::pair<double, int>> noisy;
    std::vector<int> order;
    for (int run = 0; run < recognitionRuns; ++run) {
        Points totals = {};
        for (const bank::Question &q : bank::questions()) {
            const bool inCharacter = gen.uniform() < share;
            const int k = 1 + gen.below(q.maxChoices);
            const int n = int(q.answers.size());
            order.resize(n);
            if (inCharacter) {
                noisy.clear();
                for (int a = 0; a < n; ++a)
                    noisy.emplace_back(q.answers[a].points[people] + recognitionNoise * gen.normal(), a);
                std::sort(noisy.begin(), noisy.end(), [](const auto &x, const auto &y) {
                    return x.first != y.first ? x.first > y.first : x.second < y.second;
                });
                for (int i = 0; i < n; ++i)
                    order[i] = noisy[i].second;
            } else {
                for (int i = 0; i < n; ++i)
                    order[i] = i;
                for (int i = 0; i < k; ++i)
                    std::swap(order[i], order[i + gen.below(n - i)]);
            }
            for (int i = 0; i < k; ++i)
                for (int p = 0; p < PeopleCount; ++p)
                    totals[p] += q.answers[order[i]].points[p];
        }
        ++result.winners[std::max_element(totals.begin(), totals.end()) - totals.begin()];
        bool ahead = true;
        for (int p = 0; p < PeopleCount; ++p)
            ahead = ahead && (p == people || totals[people] > totals[p]);
        result.recognised += ahead;
    }
    return result;
}

QString vectorText(const Points &v)
{
    QStringList parts;
    for (int x : v)
        parts << QString::number(x);
    return parts.join(", ");
}

// Every Russian word of the bank's texts, without the "(max:M)" suffixes and the question numbers.
QStringList bankWords()
{
    static const QRegularExpression word(QStringLiteral("[А-Яа-яЁё]+(?:-[А-Яа-яЁё]+)*"));
    QStringList texts;
    for (int n = 1; n <= bank::QuestionCount; ++n) {
        const QString text = QString::fromUtf8(question(n).text);
        texts << QString::fromUtf8(question(n).caption) << text.left(text.size() - suffixOf(n).size());
        for (const bank::Answer &a : question(n).answers)
            texts << QString::fromUtf8(a.text);
    }
    QStringList words;
    for (const QString &text : texts)
        for (const QRegularExpressionMatch &m : word.globalMatch(text))
            words << m.captured();
    words.removeDuplicates();
    return words;
}

// Runs hunspell with the Russian dictionary and our list of the legends'
// names over the words and returns those it does not know.
QStringList unknownWords(const QStringList &words, QString *error)
{
    const QString names = QFINDTESTDATA("data/legend-words.txt");
    if (names.isEmpty()) {
        *error = "tests/data/legend-words.txt not found";
        return {};
    }
    QProcess hunspell;
    hunspell.start("hunspell", { "-d", "ru_RU", "-i", "UTF-8", "-p", names, "-l" });
    if (!hunspell.waitForStarted()) {
        *error
            = "hunspell could not be started (install hunspell and hunspell-ru): " + hunspell.errorString();
        return {};
    }
    hunspell.write((words.join('\n') + '\n').toUtf8());
    hunspell.closeWriteChannel();
    if (!hunspell.waitForFinished(30000) || hunspell.exitStatus() != QProcess::NormalExit
        || hunspell.exitCode() != 0) {
        *error = "hunspell failed: " + QString::fromUtf8(hunspell.readAllStandardError());
        return {};
    }
    const QString stderrText = QString::fromUtf8(hunspell.readAllStandardError()).trimmed();
    if (!stderrText.isEmpty()) {
        *error = "hunspell complained: " + stderrText;
        return {};
    }
    QStringList unknown = QString::fromUtf8(hunspell.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    unknown.removeDuplicates();
    return unknown;
}

} // namespace

class TestQuestionBank : public QObject {
    Q_OBJECT
private slots:
    void structure_data();
    void structure();
    void fillsTheRecord_data();
    void fillsTheRecord();
    void firstQuestionIsTheWorkedExample();
    void notableRows_data();
    void notableRows();
    void extremesStandWhereTheyBelong();
    void valuesOfTheTable();
    void columnSums_data();
    void columnSums();
    void elleriColumnIsTheMostNegative();
    void reachableTotals_data();
    void reachableTotals();
    void favouredPeopleComesFirst_data();
    void favouredPeopleComesFirst();
    void recognisesEveryPeople_data();
    void recognisesEveryPeople();
    void answersStandWhereTheLegendsPutThem_data();
    void answersStandWhereTheLegendsPutThem();
    void textsReadAsMended_data();
    void textsReadAsMended();
    void textsUseOnlyPlainLettersAndSigns();
    void spellCheckerCatchesMisspellings();
    void everyWordIsSpelledRight();
};

void TestQuestionBank::structure_data()
{
    QTest::addColumn<int>("number");
    for (int n = 1; n <= bank::QuestionCount; ++n)
        QTest::addRow("question %d", n) << n;
}

void TestQuestionBank::structure()
{
    QFETCH(int, number);
    const bank::Question &q = question(number);
    const QString text = QString::fromUtf8(q.text);

    QCOMPARE(QString::fromUtf8(q.caption), QStringLiteral("Вопрос N%1").arg(number));
    QCOMPARE(q.maxChoices, maxima[number - 1]);
    QVERIFY2(text.endsWith(suffixOf(number)), qPrintable(text));
    QVERIFY(!text.endsWith(" " + suffixOf(number)) && !text.endsWith("\n" + suffixOf(number)));
    QCOMPARE(int(q.answers.size()), answerCounts[number - 1]);
    QVERIFY(int(q.answers.size()) > q.maxChoices);
    QVERIFY2(text.size() <= 68, qPrintable(text));

    // Line feeds: one before the last word in question 48, the suffix's own in question 50, none elsewhere.
    const QString body = text.left(text.size() - suffixOf(number).size());
    if (number == 48) {
        QCOMPARE(body.count('\n'), 1);
        const QString lastWord = body.mid(body.indexOf('\n') + 1);
        QVERIFY2(!lastWord.isEmpty() && !lastWord.contains(' '), qPrintable(lastWord));
        QVERIFY(!body.at(body.indexOf('\n') - 1).isSpace());
    } else {
        QVERIFY2(!body.contains('\n'), qPrintable(body));
    }
    QVERIFY(!body.isEmpty() && !body.front().isSpace() && !body.back().isSpace());

    for (std::size_t a = 0; a < q.answers.size(); ++a) {
        const QString answer = QString::fromUtf8(q.answers[a].text);
        const QString where = letterName(number, int(a)) + ": " + answer;
        QVERIFY2(!answer.isEmpty() && answer.size() <= 53, qPrintable(where));
        QVERIFY2(!answer.contains('\n') && answer.trimmed() == answer, qPrintable(where));
    }
}

void TestQuestionBank::fillsTheRecord_data()
{
    structure_data();
}

// Every text survives the trip into the code-page-1251 fields whole, and the
// unused answers are written empty over whatever was there.
void TestQuestionBank::fillsTheRecord()
{
    QFETCH(int, number);
    const bank::Question &source = question(number);

    TQuestion q;
    std::memset(&q, 'x', sizeof q);
    fillQuestion(q, number);

    const auto fits = [](const char *utf8, std::size_t fieldSize) {
        bool ok = false;
        const QByteArray bytes = cp1251::encode(QString::fromUtf8(utf8), &ok);
        return ok && std::size_t(bytes.size()) <= fieldSize - 1;
    };
    QVERIFY(fits(source.caption, sizeof q.Caption));
    QVERIFY2(fits(source.text, sizeof q.Question), source.text);
    QCOMPARE(cp1251::text(q.Caption), QString::fromUtf8(source.caption));
    QCOMPARE(cp1251::text(q.Question), QString::fromUtf8(source.text));
    QCOMPARE(q.MaxChoices, source.maxChoices);
    for (int k = 0; k < MaxAnswers; ++k) {
        if (k < int(source.answers.size())) {
            QVERIFY2(fits(source.answers[k].text, sizeof q.Choices[k]), source.answers[k].text);
            QCOMPARE(cp1251::text(q.Choices[k]), QString::fromUtf8(source.answers[k].text));
        } else {
            QCOMPARE(q.Choices[k][0], '\0');
        }
    }
}

void TestQuestionBank::firstQuestionIsTheWorkedExample()
{
    struct Row {
        const char *text;
        Points points;
    };
    const Row expected[] = {
        { "Белый", { 40, 30, 20, 10, 5, -5, -1 } },
        { "Красный", { 20, 25, -10, -15, -5, -10, 5 } },
        { "Зеленый", { 10, 15, 5, 30, 40, 15, -5 } },
        { "Синий", { 25, 20, 15, 20, 15, 25, 10 } },
        { "Серый", { -15, -20, 10, 25, 20, 30, 15 } },
        { "Изумрудный", { 5, -5, 40, 5, 0, 10, -10 } },
        { "Черный", { -20, -10, -15, 5, 1, 20, 25 } },
        { "Желтый", { 5, 10, -20, -25, 5, -30, 15 } },
        { "Оранжевый", { 0, 5, -20, -10, 5, -25, -10 } },
        { "Голубой", { 35, 10, 20, 5, 5, 30, 5 } },
    };
    const bank::Question &q = question(1);
    QCOMPARE(QString::fromUtf8(q.caption), QStringLiteral("Вопрос N1"));
    QCOMPARE(QString::fromUtf8(q.text), QStringLiteral("Ваш любимый цвет (max:3)"));
    QCOMPARE(q.maxChoices, 3);
    QCOMPARE(q.answers.size(), std::size(expected));
    for (std::size_t a = 0; a < std::size(expected); ++a) {
        QCOMPARE(QString::fromUtf8(q.answers[a].text), QString::fromUtf8(expected[a].text));
        QCOMPARE(vectorText(q.answers[a].points), vectorText(expected[a].points));
    }
}

void TestQuestionBank::notableRows_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("points");
    const struct {
        int number;
        char letter;
        const char *points;
    } rows[] = {
        { 13, 'G', "-100, -150, -20, -40, -5, 0, 100" },
        { 14, 'D', "-10, -80, 10, 5, 15, 1, 15" },
        { 14, 'E', "-20, 15, -80, -25, 10, 0, 15" },
        { 14, 'F', "-80, 25, -15, -10, 1, 5, 25" },
        { 14, 'G', "40, 0, 15, 10, 5, -10, -100" },
        { 14, 'I', "-100, 15, -25, 5, 0, 5, 20" },
        { 24, 'D', "20, 30, 5, 10, -10, -15, -100" },
        { 28, 'A', "10, 5, -100, 25, 30, 0, 5" },
        { 44, 'D', "20, 40, 10, 5, 0, -5, -100" },
        { 16, 'H', "50, 20, 35, -10, -15, -80, -60" },
        { 8, 'A', "15, 10, 5, 40, 50, 25, 10" },
        { 35, 'A', "-15, 40, -40, -20, -25, -10, 10" },
        { 45, 'B', "30, 15, 25, 30, 35, 30, 35" },
    };
    for (const auto &r : rows)
        QTest::addRow("%d%c", r.number, r.letter) << r.number << (r.letter - 'A') << QString(r.points);
}

void TestQuestionBank::notableRows()
{
    QFETCH(int, number);
    QFETCH(int, answer);
    QFETCH(QString, points);
    QVERIFY(answer < int(question(number).answers.size()));
    QCOMPARE(vectorText(question(number).answers[answer].points), points);
}

// The rarest values sit only in the answers that are meant to carry them.
void TestQuestionBank::extremesStandWhereTheyBelong()
{
    QStringList minus150, plus100, minus100, plus80;
    for (int n = 1; n <= bank::QuestionCount; ++n) {
        for (std::size_t a = 0; a < question(n).answers.size(); ++a) {
            const Points &v = question(n).answers[a].points;
            for (int p = 0; p < PeopleCount; ++p) {
                const QString cell = letterName(n, int(a)) + "/" + peopleNames[p];
                if (v[p] == -150)
                    minus150 << cell;
                if (v[p] == 100)
                    plus100 << cell;
                if (v[p] == -100)
                    minus100 << cell;
                if (v[p] == 80)
                    plus80 << cell;
            }
        }
    }
    QCOMPARE(minus150, QStringList { "13G/Noldor" });
    QCOMPARE(plus100, QStringList { "13G/Elleri" });
    QCOMPARE(plus80, QStringList { "15H/Elleri" });
    QCOMPARE(minus100,
        QStringList({ "13G/Vaniar", "14G/Elleri", "14I/Vaniar", "24D/Elleri", "28A/Teleri", "44D/Elleri" }));
}

void TestQuestionBank::valuesOfTheTable()
{
    std::map<int, int> counts;
    int vectors = 0, values = 0, multiplesOfFive = 0, zeros = 0;
    for (const bank::Question &q : bank::questions()) {
        for (const bank::Answer &a : q.answers) {
            ++vectors;
            for (int v : a.points) {
                ++counts[v];
                ++values;
                multiplesOfFive += v % 5 == 0;
                zeros += v == 0;
            }
        }
    }
    QCOMPARE(vectors, 402);
    QCOMPARE(values, 2814);
    QCOMPARE(multiplesOfFive, 2732);
    QCOMPARE(zeros, 97);
    QCOMPARE(int(counts.size()), 36);
    for (const auto &[value, count] : valueCounts) {
        QVERIFY2(counts[value] == count,
            qPrintable(
                QStringLiteral("%1 occurs %2 times, not %3").arg(value).arg(counts[value]).arg(count)));
    }
    QCOMPARE(int(counts.size()), 36); // no value outside the table
}

void TestQuestionBank::columnSums_data()
{
    QTest::addColumn<int>("people");
    QTest::addColumn<int>("sum");
    const int sums[PeopleCount] = { 2880, 3151, 3256, 3613, 2928, 3372, 400 };
    for (int p = 0; p < PeopleCount; ++p)
        QTest::newRow(peopleNames[p]) << p << sums[p];
}

void TestQuestionBank::columnSums()
{
    QFETCH(int, people);
    QFETCH(int, sum);
    int total = 0;
    for (const bank::Question &q : bank::questions())
        for (const bank::Answer &a : q.answers)
            total += a.points[people];
    QCOMPARE(total, sum);
}

void TestQuestionBank::elleriColumnIsTheMostNegative()
{
    int deep = 0, deepElleri = 0, negative = 0, negativeElleri = 0;
    for (const bank::Question &q : bank::questions()) {
        for (const bank::Answer &a : q.answers) {
            for (int p = 0; p < PeopleCount; ++p) {
                deep += a.points[p] <= -50;
                negative += a.points[p] < 0;
            }
            deepElleri += a.points[bank::Elleri] <= -50;
            negativeElleri += a.points[bank::Elleri] < 0;
        }
    }
    QCOMPARE(deep, 26);
    QCOMPARE(deepElleri, 12);
    QCOMPARE(negative, 769);
    QCOMPARE(negativeElleri, 169);
}

void TestQuestionBank::reachableTotals_data()
{
    QTest::addColumn<int>("people");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    const int lowest[PeopleCount] = { -1615, -1503, -1204, -916, -975, -991, -2281 };
    const int highest[PeopleCount] = { 2985, 3035, 2767, 2677, 2573, 2750, 2597 };
    for (int p = 0; p < PeopleCount; ++p)
        QTest::newRow(peopleNames[p]) << p << lowest[p] << highest[p];
}

void TestQuestionBank::reachableTotals()
{
    QFETCH(int, people);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    const auto [low, high] = reachable(people);
    QCOMPARE(low, lowest);
    QCOMPARE(high, highest);
}

void TestQuestionBank::favouredPeopleComesFirst_data()
{
    QTest::addColumn<int>("people");
    for (int p = 0; p < PeopleCount; ++p)
        QTest::newRow(peopleNames[p]) << p;
}

// The test tells the peoples apart: always ticking what one people likes
// most puts that people on top, well clear of the runner-up.
void TestQuestionBank::favouredPeopleComesFirst()
{
    QFETCH(int, people);
    const Points totals = favouredRun(people);
    QCOMPARE(totals[people], reachable(people).second);
    for (int p = 0; p < PeopleCount; ++p) {
        if (p == people)
            continue;
        QVERIFY2(totals[people] - totals[p] >= favouredMargin * totals[people],
            qPrintable(QStringLiteral("%1 run: %2 against %3 for %4 (totals %5)")
                           .arg(peopleNames[people])
                           .arg(totals[people])
                           .arg(totals[p])
                           .arg(peopleNames[p], vectorText(totals))));
    }
}

void TestQuestionBank::recognisesEveryPeople_data()
{
    QTest::addColumn<int>("people");
    QTest::addColumn<int>("shareIndex");
    QTest::addColumn<double>("floor");
    const double shares[] = { 0.3, 0.5, 0.7 };
    const double targets[] = { 75.0, 90.0, 97.0 };
    for (int s = 0; s < 3; ++s) {
        for (int p = 0; p < PeopleCount; ++p) {
            double floor = targets[s];
            // The Elleri column sums to 400 against 2,880 to 3,613 for the
            // others, so a run answered at random leaves the Elleri far
            // behind, and only what they tick in character can bring them
            // back; their highest total (2,597) caps what their own answers
            // give them, and most of what they like, the Avari, the Sindar
            // or the Noldor like too. At p = 0.3 they win about 46.5 % of the
            // runs, held here so that a change which loses ground shows.
            // More is to be had only by values that go against their marks:
            // the same balancer reached 54 % where it might put values
            // against them (tools/bank/README.md has the cost of each step
            // of meaning), and tools/bank/studies/headroom.py, which ignores
            // the marks altogether, 77 %.
            if (p == bank::Elleri && s == 0)
                floor = 46.5;
            QTest::addRow("%s at %.1f", peopleNames[p], shares[s]) << p << s << floor;
        }
    }
}

// A tester who answers only part of the questions in character, and the rest
// on a whim, still comes out as the people they are.
void TestQuestionBank::recognisesEveryPeople()
{
    QFETCH(int, people);
    QFETCH(int, shareIndex);
    QFETCH(double, floor);
    const double share = (3 + 2 * shareIndex) / 10.0;
    const Recognition r = recognition(people, share, recognitionStart + 0x100 * shareIndex + people);
    QStringList winners;
    for (int p = 0; p < PeopleCount; ++p)
        winners << QStringLiteral("%1 %2").arg(peopleNames[p]).arg(r.winners[p]);
    const double percent = 100.0 * r.recognised / recognitionRuns;
    // The counts themselves, which tests/scripts/recognition_models.py
    // compares with those of tools/bank/recognition.py.
    qInfo("%s at p = %.1f: %d of %d runs recognised (%.2f %%); won: %s", peopleNames[people], share,
        r.recognised, recognitionRuns, percent, qPrintable(winners.join(", ")));
    QVERIFY2(percent >= floor, qPrintable(QStringLiteral("%1 %, below %2 %").arg(percent).arg(floor)));
}

void TestQuestionBank::answersStandWhereTheLegendsPutThem_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    const struct {
        int number;
        char letter;
        int top;
        int bottom;
    } rows[] = {
        // Ashen hair: the silver-grey kin of Thingol and Olwe; the golden Vaniar least.
        { 6, 'G', bank::Sindar, bank::Vaniar },
        // "Rather yes", elves the highest race: the Eldar's pride, not the humble Nandor's.
        { 9, 'B', bank::Sindar, bank::Elleri },
        // Read in the original: the loremasters.
        { 23, 'G', bank::Noldor, bank::Avari },
        // Not read and never will, the Black Book: the loyal refusal; the Elleri's own chronicle.
        { 24, 'G', bank::Vaniar, bank::Elleri },
        // Gollum: only the Wood-elves who guarded him knew him.
        { 25, 'L', bank::Nandor, bank::Vaniar },
        // The spear: Aeglos of Gil-galad; not the Avari's.
        { 30, 'C', bank::Noldor, bank::Avari },
        // Feanor's madness: said by his victims, never by his own people.
        { 35, 'F', bank::Teleri, bank::Noldor },
        // The Noldor proud: Thingol's people resented it.
        { 42, 'C', bank::Sindar, bank::Noldor },
        // The Sindar recluses: the Noldor barred from Doriath.
        { 43, 'F', bank::Noldor, bank::Sindar },
        // Faithful to the stars: the Avari's own word.
        { 46, 'H', bank::Avari, bank::Vaniar },
        // The Nandor simple: their Sindar lords; never themselves.
        { 47, 'C', bank::Sindar, bank::Nandor },
        // The Nandor singers: the Teleri, the Singers, are their kin.
        { 47, 'E', bank::Teleri, bank::Elleri },
    };
    for (const auto &r : rows)
        QTest::addRow("%d%c", r.number, r.letter) << r.number << (r.letter - 'A') << r.top << r.bottom;
}

// Answers whose people a reader of the legends knows: that people strictly
// on top of the answer's vector, and the one farthest from it strictly at
// the bottom.
void TestQuestionBank::answersStandWhereTheLegendsPutThem()
{
    QFETCH(int, number);
    QFETCH(int, answer);
    QFETCH(int, top);
    QFETCH(int, bottom);
    const Points &v = question(number).answers[answer].points;
    for (int p = 0; p < PeopleCount; ++p) {
        if (p != top)
            QVERIFY2(v[top] > v[p],
                qPrintable(QStringLiteral("%1 not above the %2: %3")
                               .arg(peopleNames[top], peopleNames[p], vectorText(v))));
        if (p != bottom)
            QVERIFY2(v[bottom] < v[p],
                qPrintable(QStringLiteral("%1 not below the %2: %3")
                               .arg(peopleNames[bottom], peopleNames[p], vectorText(v))));
    }
}

void TestQuestionBank::textsReadAsMended_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    const struct {
        int number;
        char letter; // 0 for the question text
        const char *text;
    } rows[] = {
        // Up to three answers: flaws, not one flaw.
        { 11, 0, "Главные недостатки Вашего характера (max:3)" },
        // Answers to "how should humans be treated": "как" and "с чем".
        { 20, 'E', "Как к ученикам" },
        { 20, 'F', "Сторониться их" },
        // An open stem ends in an ellipsis.
        { 35, 0, "Резня в Альквалондэ — это… (max:2)" },
        // The people's whole name, as the results and the windows give it.
        { 44, 0, "Какое слово лучше всего подходит Эллери Ахэ? (max:2)" },
        // Direct speech in quotes, as answer E quotes its own.
        { 48, 0, "Вам при всех сказали: «Вы не похожи на эльфа». Ваша\nреакция (max:4)" },
        { 48, 'E', "Отвечу: «А Вы не похожи на человека»" },
        // A question the first-person answers answer.
        { 50, 0, "Если результат теста Вас не устроит, что Вы сделаете?\n(max:2)" },
        // The two answers the program changed from the printed test.
        { 40, 'C', "Сжечь портрет Мелькора" },
        { 50, 'A', "Решу, что программа работает неправильно" },
    };
    for (const auto &r : rows)
        QTest::addRow("%d%c", r.number, r.letter ? r.letter : '?')
            << r.number << (r.letter ? r.letter - 'A' : -1) << QString::fromUtf8(r.text);
}

void TestQuestionBank::textsReadAsMended()
{
    QFETCH(int, number);
    QFETCH(int, answer);
    QFETCH(QString, text);
    const bank::Question &q = question(number);
    QVERIFY(answer < int(q.answers.size()));
    QCOMPARE(QString::fromUtf8(answer < 0 ? q.text : q.answers[answer].text), text);
}

// Letters of code page 1251 only, and "е" for "ё" throughout, as in the printed test.
void TestQuestionBank::textsUseOnlyPlainLettersAndSigns()
{
    static const QRegularExpression allowed(QStringLiteral("^[ -~\nА-Яа-я«»—–…]*$"));
    for (int n = 1; n <= bank::QuestionCount; ++n) {
        QStringList texts = { QString::fromUtf8(question(n).caption), QString::fromUtf8(question(n).text) };
        for (const bank::Answer &a : question(n).answers)
            texts << QString::fromUtf8(a.text);
        for (const QString &text : texts) {
            QVERIFY2(allowed.match(text).hasMatch(),
                qPrintable(QStringLiteral("question %1: %2").arg(n).arg(text)));
            // Code page 1251 has the ellipsis as one character.
            QVERIFY2(!text.contains(QStringLiteral("...")),
                qPrintable(QStringLiteral("question %1 has three dots: %2").arg(n).arg(text)));
        }
    }
}

// Guards the check below against a setup that would accept anything.
void TestQuestionBank::spellCheckerCatchesMisspellings()
{
#ifdef Q_OS_WIN
    QSKIP("needs hunspell with its Russian dictionary, Debian packages; the texts are the same compiled-in "
          "bytes on every system, so the Linux run checks them for Windows too");
#endif
    QString error;
    const QStringList unknown = unknownWords({ "Ваниар", "Мелькора", "эльфы", "Ваниарр", "эльфыы" }, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(unknown, QStringList({ "Ваниарр", "эльфыы" }));
}

void TestQuestionBank::everyWordIsSpelledRight()
{
#ifdef Q_OS_WIN
    QSKIP("needs hunspell with its Russian dictionary, Debian packages; the texts are the same compiled-in "
          "bytes on every system, so the Linux run checks them for Windows too");
#endif
    const QStringList words = bankWords();
    QVERIFY(words.size() > 500);
    QString error;
    const QStringList unknown = unknownWords(words, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(unknown.isEmpty(), qPrintable("unknown words: " + unknown.join(", ")));
}

QTEST_GUILESS_MAIN(TestQuestionBank)
#include "tst_questionbank.moc"
