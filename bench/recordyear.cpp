// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes a school year of records for the report's benchmark: one file for each learner, as
// the lab's records folder holds them, of DAYS days with CHECKS Checks each, written as the
// window writes them. The figures are drawn from a fixed seed, so every run reads the same
// files. The numbers are 0 to 99, or 0 to LARGEST when it is given (9: nearly every problem a
// fact, as in the practice of facts). Usage: bench_recordyear FOLDER LEARNERS DAYS CHECKS [LARGEST]
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

constexpr std::array<const char*, 5> languages{"English", "Hindi", "Marathi", "Gujarati",
                                               "Gurmukhi"};
constexpr std::array<char, 4> operations{'+', '-', 'x', '/'};

// The day's date in 2026, from its number in the school year (0 is the 5th of January).
std::string dateOf(int day) {
    static constexpr std::array<int, 12> monthDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int left = 4 + day % 360;
    int month = 0;
    while (left >= monthDays[std::size_t(month)]) {
        left -= monthDays[std::size_t(month)];
        ++month;
    }
    char date[32]; // room for any two ints, which the compiler cannot rule out
    std::snprintf(date, sizeof date, "2026-%02d-%02d", month + 1, left + 1);
    return date;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: %s FOLDER LEARNERS DAYS CHECKS [LARGEST]\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const int learners = std::atoi(argv[2]);
    const int days = std::atoi(argv[3]);
    const int checks = std::atoi(argv[4]);
    const int largest = argc == 6 ? std::atoi(argv[5]) : 99;
    for (int learner = 0; learner < learners; ++learner) {
        char name[32];
        std::snprintf(name, sizeof name, "learner%03d", learner + 1);
        const std::string path = folder + '/' + name + ".csv";
        std::FILE* file = std::fopen(path.c_str(), "w");
        if (!file) {
            std::perror(path.c_str());
            return 1;
        }
        std::mt19937 random(static_cast<unsigned>(learner) * 7919u + 17u);
        std::uniform_int_distribution<int> operand(0, largest);
        std::bernoulli_distribution right(0.8);
        // Most Checks take a few seconds; some take minutes, as when a child looks away.
        std::lognormal_distribution<double> tenths(4.0, 0.8);
        const char* language = languages[std::size_t(learner) % languages.size()];
        std::fputs("time,user,language,operation,first,second,answer,correct,right,seconds\n",
                   file);
        for (int day = 0; day < days; ++day) {
            const std::string date = dateOf(day);
            int second = 9 * 3600;
            for (int check = 0; check < checks; ++check) {
                const char operation = operations[std::size_t(check * 4 / checks)];
                const int first = operand(random);
                const int other = operand(random);
                long correct = 0;
                switch (operation) {
                case '+':
                    correct = first + other;
                    break;
                case '-':
                    correct = first - other;
                    break;
                case 'x':
                    correct = long(first) * other;
                    break;
                default:
                    correct = first / (other == 0 ? 1 : other);
                    break;
                }
                const bool isRight = right(random);
                const long time = std::min(36000L, long(tenths(random)));
                second += int(time / 10) + 1;
                std::fprintf(file, "%sT%02d:%02d:%02d+05:30,%s,%s,%c,%d,%d,%ld,%ld,%d,%ld.%ld\n",
                             date.c_str(), second / 3600 % 24, second / 60 % 60, second % 60, name,
                             language, operation, first, other, isRight ? correct : correct + 1,
                             correct, isRight ? 1 : 0, time / 10, time % 10);
            }
        }
        if (std::fclose(file) != 0) {
            std::perror(path.c_str());
            return 1;
        }
    }
    return 0;
}
