// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs two start-up programs alternately (A B A B ...), each from its start to the frame line
// it prints, and reports the medians of the times, of the peak resident sets, and of the pair
// ratios A/B. One untimed pair first warms the file cache for both. Lines "phase NAME CLOCK" a
// program prints before its frame are reported as medians from the spawn too, to show where
// the time goes.
#include "pairfigures.h"
#include "procstatus.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double milliseconds = 0;
    long peakKilobytes = 0;
    std::vector<std::pair<std::string, double>> phases; // name, milliseconds from the spawn
};

// Starts the program and reads its frame line; the time runs from just before the spawn to the
// clock reading the child took at its frame, so reading the pipe adds nothing.
Run runOnce(const char* program) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    // The platform plugins' warnings are the same in every run and say nothing about speed.
    if (!std::getenv("BENCH_SHOW_STDERR")) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    char* arguments[] = {const_cast<char*>(program), nullptr};
    const std::int64_t started = bench::monotonicNanoseconds();
    pid_t child = 0;
    if (posix_spawn(&child, program, &actions, nullptr, arguments, environ) != 0) {
        std::perror(program);
        std::exit(2);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    ssize_t count = 0;
    while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        output.append(buffer, static_cast<std::size_t>(count));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::int64_t frameAt = 0;
    long peak = 0;
    const std::size_t line = output.find("frame ");
    if (line == std::string::npos ||
        std::sscanf(output.c_str() + line, "frame %" SCNd64 " %ld", &frameAt, &peak) != 2) {
        std::fprintf(stderr, "%s printed no frame line (exit status %d):\n%s\n", program, status,
                     output.c_str());
        std::exit(2);
    }
    Run run{static_cast<double>(frameAt - started) / 1e6, peak, {}};
    std::istringstream lines(output);
    std::string word, name;
    std::int64_t at = 0;
    while (lines >> word) {
        if (word == "phase" && lines >> name >> at) {
            run.phases.emplace_back(name, static_cast<double>(at - started) / 1e6);
        }
    }
    return run;
}

// The medians of each phase over the runs, in the order the program reached them.
void printPhases(const char* label, const std::vector<Run>& runs) {
    std::map<std::string, std::vector<double>> byName;
    for (const Run& run : runs) {
        for (const auto& [name, milliseconds] : run.phases) {
            byName[name].push_back(milliseconds);
        }
    }
    if (runs.empty() || runs.front().phases.empty()) {
        return;
    }
    std::printf("phases %s (median ms from spawn):", label);
    for (const auto& [name, milliseconds] : runs.front().phases) {
        (void)milliseconds;
        std::printf("  %s %.2f", name.c_str(), bench::median(byName[name]));
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PAIRS PROGRAM_A PROGRAM_B\n", argv[0]);
        return 2;
    }
    const int pairs = std::atoi(argv[1]);
    const char* programA = argv[2];
    const char* programB = argv[3];
    runOnce(programA);
    runOnce(programB);
    bench::PairFigures figures;
    std::vector<Run> runsA, runsB;
    for (int pair = 0; pair < pairs; ++pair) {
        const Run a = runOnce(programA);
        const Run b = runOnce(programB);
        runsA.push_back(a);
        runsB.push_back(b);
        figures.add(a, b);
    }
    std::printf("pairs %d\n", pairs);
    figures.print("time_ms     A %.2f  B %.2f  median ratio A/B %.3f  (ratio min %.3f max %.3f)\n",
                  "peak_rss_kB A %.0f  B %.0f  median ratio A/B %.3f  (ratio min %.3f max %.3f)\n");
    printPhases("A", runsA);
    printPhases("B", runsB);
    return 0;
}
