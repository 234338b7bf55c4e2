// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for any window that shows text: a main window holding one label, at Orlimo's
// default placement (left and top 1000 twips, 6500 x 6500 twips outside), as a plain program
// with nothing of the benchmarks in it, so that it can be timed from outside like Orlimo.
// Usage: startup_textfloor [WIDTHxHEIGHT]: the inner size, which Orlimo's outer size leaves
// inside the window manager's frame (bench/run-firstpaint passes the size Orlimo painted);
// 433x433 without it. Each key pressed in the window sets the label to the count of presses:
// the floor of a key's way to the screen.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <cstdio>

namespace {

class FloorWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit FloorWindow(QLabel* label)
        : m_label(label) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!event->isAutoRepeat()) {
            m_label->setText(QString::number(++m_presses));
        }
    }

private:
    QLabel* m_label;
    int m_presses = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    int width = 433;
    int height = 433;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: startup_textfloor [WIDTHxHEIGHT]\n");
        return 2;
    }
    auto* label = new QLabel(QStringLiteral("Add Numbers"));
    FloorWindow window(label);
    window.setWindowTitle(QStringLiteral("Project1"));
    window.setCentralWidget(label);
    window.move(67, 67);
    window.resize(width, height);
    window.show();
    return application.exec();
}

#include "textfloor.moc"
