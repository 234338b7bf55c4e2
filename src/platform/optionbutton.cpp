#include "platform/optionbutton.h"

#include <QAccessibleWidget>
#include <QApplication>

namespace platform {

namespace {

// What assistive technology can do with an option: its toggle selects the option as a click
// does, raising Click. The toolkit's own toggle flips the state behind the program's back, so a
// learner using a screen reader could never change the language or the operation.
class AccessibleOptionButton : public QAccessibleWidget {
public:
    explicit AccessibleOptionButton(OptionButton* option)
        : QAccessibleWidget(option, QAccessible::RadioButton) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = option()->isChecked();
        return state;
    }
    QStringList actionNames() const override {
        return QStringList{toggleAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& actionName) override {
        if (actionName == toggleAction() || actionName == pressAction()) {
            option()->QAbstractButton::click(); // not the Click signal of the same name
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

private:
    OptionButton* option() const { return static_cast<OptionButton*>(widget()); }
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    if (className == QLatin1String(OptionButton::staticMetaObject.className())) {
        return new AccessibleOptionButton(static_cast<OptionButton*>(object));
    }
    return nullptr;
}

} // namespace

OptionButton::OptionButton(QWidget* parent)
    : QRadioButton(parent) {
    static const bool accessible = (QAccessible::installFactory(accessibleFor), true);
    (void)accessible;
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_becomesSelected) {
            m_becomesSelected = false;
            emit click();
        }
    });
}

void OptionButton::captionChanged() {
    setFont(captionFont(QApplication::font(this)));
    setText(displayText());
    setAccessibleName(spokenText());
}

void OptionButton::nextCheckState() {
    // Runs for every activation just before the state flips, so it knows whether this one
    // selects the option or repeats a selection already made.
    m_becomesSelected = !isChecked();
    QRadioButton::nextCheckState();
}

} // namespace platform
