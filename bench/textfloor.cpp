// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for any window that shows text: a main window holding one label, at Orlimo's
// default placement (left and top 1000 twips, 6500 x 6500 twips outside), as a plain program
// with nothing of the benchmarks in it, so that it can be timed from outside like Orlimo.
// Usage: startup_textfloor [WIDTHxHEIGHT]: the inner size, which Orlimo's outer size leaves
// inside the window manager's frame (bench/run-firstpaint passes the size Orlimo painted);
// 433x433 without it.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    int width = 433;
    int height = 433;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: startup_textfloor [WIDTHxHEIGHT]\n");
        return 2;
    }
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Project1"));
    window.setCentralWidget(new QLabel(QStringLiteral("Add Numbers"), &window));
    window.move(67, 67);
    window.resize(width, height);
    window.show();
    return application.exec();
}
