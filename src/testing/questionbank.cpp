#include "testing/questionbank.h"

// Placeholder until the real bank lands: question 1 only, repeated.
namespace bank {
namespace {
constexpr Answer q1[] = {
    {"Белый", {40, 30, 20, 10, 5, -5, -1}},
    {"Красный", {20, 25, -10, -15, -5, -10, 5}},
    {"Зеленый", {10, 15, 5, 30, 40, 15, -5}},
    {"Синий", {25, 20, 15, 20, 15, 25, 10}},
};
constexpr std::array<Question, QuestionCount> all = [] {
    std::array<Question, QuestionCount> a{};
    for (auto &q : a)
        q = {"Вопрос N1", "Ваш любимый цвет (max:3)", 3, q1};
    return a;
}();
} // namespace
std::span<const Question, QuestionCount> questions() { return all; }
} // namespace bank
