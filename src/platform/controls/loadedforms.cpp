// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "loadedforms.h"

#include "form.h"

#include <QApplication>
#include <QThread>
#include <algorithm>

namespace platform {

namespace {

const char* const loadOrderProperty = "orlimoLoadOrder";

// Swallows every event from the moment the program ends until the event loops it ended have
// returned: what was already queued (a click, a close, a timer) must not run after the end.
class EndedProgramFilter : public QObject {
    Q_OBJECT
public:
    explicit EndedProgramFilter(int endedLoopLevel)
        : QObject(QCoreApplication::instance())
        , m_endedLoopLevel(endedLoopLevel) {}

protected:
    bool eventFilter(QObject*, QEvent*) override {
        if (QThread::currentThread()->loopLevel() < m_endedLoopLevel) {
            // Outside the ended loops again: whatever started them (a test, say) goes on.
            QCoreApplication::instance()->removeEventFilter(this);
            deleteLater();
            return false;
        }
        return true;
    }

private:
    int m_endedLoopLevel;
};

} // namespace

void markLoaded(Form& form) {
    static qulonglong nextLoadOrder = 0;
    form.setProperty(loadOrderProperty, nextLoadOrder++);
}

QList<Form*> loadedForms() {
    QList<Form*> forms;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<Form*>(widget);
        if (form && form->property(loadOrderProperty).isValid() && form->isVisible()) {
            forms.append(form);
        }
    }
    std::sort(forms.begin(), forms.end(), [](const Form* a, const Form* b) {
        return a->property(loadOrderProperty).toULongLong() <
               b->property(loadOrderProperty).toULongLong();
    });
    return forms;
}

void endProgram() {
    const int loopLevel = QThread::currentThread()->loopLevel();
    if (loopLevel > 0) {
        QCoreApplication::instance()->installEventFilter(new EndedProgramFilter(loopLevel));
    }
    QCoreApplication::exit(0);
}

} // namespace platform

#include "loadedforms.moc"
