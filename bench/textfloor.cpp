// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for any window that shows text: a main window holding one label, at Orlimo's
// default placement (left and top 1000 twips, 6500 x 6500 twips outside), as a plain program
// with nothing of the benchmarks in it, so that it can be timed from outside like Orlimo.
// Usage: startup_textfloor [WIDTHxHEIGHT] [--maximised]: the inner size, which Orlimo's outer
// size leaves inside the window manager's frame (bench/run-firstpaint passes the size Orlimo
// painted); 433x433 without it; with --maximised the window opens maximised. Each key pressed
// in the window sets the label to the count of presses: the floor of a key's way to the screen.
// The label is drawn at the scale the window's size gives it, as Orlimo draws its drill: its
// font the desktop's times the factor at which the first size fits the window, 1 up to 5 %
// above it. F11 shows the window full screen and back, Ctrl+= and Ctrl+- size it for the next
// zoom step up or down and Ctrl+0 for the first size, as Orlimo's keys do: the floor of each.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::array<double, 9> zoomSteps{1, 1.25, 1.5, 1.75, 2, 2.5, 3, 3.5, 4};

class FloorWindow : public QMainWindow {
    Q_OBJECT
public:
    FloorWindow(QLabel* label, QSize first)
        : m_label(label)
        , m_first(first) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->isAutoRepeat()) {
            return;
        }
        if (event->key() == Qt::Key_F11) {
            setWindowState(windowState() ^ Qt::WindowFullScreen);
        } else if (event->modifiers() & Qt::ControlModifier && event->key() == Qt::Key_Equal) {
            zoomTo(nextStep(+1));
        } else if (event->modifiers() & Qt::ControlModifier && event->key() == Qt::Key_Minus) {
            zoomTo(nextStep(-1));
        } else if (event->modifiers() & Qt::ControlModifier && event->key() == Qt::Key_0) {
            zoomTo(1);
        } else {
            m_label->setText(QString::number(++m_presses));
        }
    }
    void resizeEvent(QResizeEvent* event) override {
        QMainWindow::resizeEvent(event);
        double factor =
            std::min(double(width()) / m_first.width(), double(height()) / m_first.height());
        factor = factor >= 1.05 ? factor : 1;
        if (factor != m_factor) {
            m_factor = factor;
            QFont font = QApplication::font(m_label);
            font.setPointSizeF(font.pointSizeF() * factor);
            m_label->setFont(font);
        }
    }

private:
    double nextStep(int direction) const {
        if (direction > 0) {
            const auto up = std::find_if(zoomSteps.begin(), zoomSteps.end(),
                                         [this](double step) { return step > m_factor + 0.01; });
            return up == zoomSteps.end() ? zoomSteps.back() : *up;
        }
        const auto down = std::find_if(zoomSteps.rbegin(), zoomSteps.rend(),
                                       [this](double step) { return step < m_factor - 0.01; });
        return down == zoomSteps.rend() ? zoomSteps.front() : *down;
    }
    void zoomTo(double step) {
        resize(QSize(static_cast<int>(m_first.width() * step),
                     static_cast<int>(m_first.height() * step)));
    }

    QLabel* m_label;
    QSize m_first;
    double m_factor = 1;
    int m_presses = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    int width = 433;
    int height = 433;
    bool maximised = false;
    for (int at = 1; at < argc; ++at) {
        if (std::strcmp(argv[at], "--maximised") == 0) {
            maximised = true;
        } else if (std::sscanf(argv[at], "%dx%d", &width, &height) != 2) {
            std::fprintf(stderr, "usage: startup_textfloor [WIDTHxHEIGHT] [--maximised]\n");
            return 2;
        }
    }
    auto* label = new QLabel(QStringLiteral("Add Numbers"));
    FloorWindow window(label, QSize(width, height));
    window.setWindowTitle(QStringLiteral("Project1"));
    window.setCentralWidget(label);
    window.move(67, 67);
    window.resize(width, height);
    if (maximised) {
        window.setWindowState(Qt::WindowMaximized);
    }
    window.show();
    return application.exec();
}

#include "textfloor.moc"
